#pragma once

// A copy of the document for undo and redo. An edit changes the working
// document only; replacing the document (New, Open, Initial Setting, a read,
// an import) also changes its file image, file name and state, and undoing
// it must bring all of that back, so the modified test keeps its meaning.

#include <optional>
#include <string>

#include "engine/document/model.h"

namespace halvoric {

struct DocumentState {
    // What the editors change.
    RadioDataRec RadioData;
    ChannelArray ChannelData;
    std::string FreqRangeText;
    double FreqLowMHz = 0;
    double FreqHighMHz = 0;

    // What a load or a read replaces besides.
    struct FilePart {
        RadioDataRec FileData;
        ChannelArray FileChannelData;
        std::string CurFileName;
        std::string PrevFileName;
        bool IsNewDoc = true;
        std::string DataVersionStr;
        std::string ModelName;
        DiskStamp OnDisk;
        bool operator==(const FilePart&) const = default;
    };
    std::optional<FilePart> file;

    bool sameWorking(const DocumentState& o) const {
        return RadioData == o.RadioData && ChannelData.rec == o.ChannelData.rec &&
               FreqRangeText == o.FreqRangeText && FreqLowMHz == o.FreqLowMHz &&
               FreqHighMHz == o.FreqHighMHz;
    }
    // Equal but for where the person is looking: the band (with its range
    // text), each band's group and each group's current channel. Choosing
    // these is not an edit, as the modified test does not count them either.
    bool sameContent(const DocumentState& o) const {
        RadioDataRec mine = RadioData;
        mine.CurBand = o.RadioData.CurBand;
        mine.CurGroup = o.RadioData.CurGroup;
        mine.CurChannel = o.RadioData.CurChannel;
        return mine == o.RadioData && ChannelData.rec == o.ChannelData.rec;
    }
};

// withFile: also the file part.
DocumentState CaptureState(const Document& doc, bool withFile);
// Puts back what the state holds (the file part only when it has one).
void RestoreState(Document& doc, const DocumentState& state);

}  // namespace halvoric
