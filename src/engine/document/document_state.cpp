#include "engine/document/document_state.h"

namespace halvoric {

DocumentState CaptureState(const Document& doc, bool withFile) {
    DocumentState s;
    s.RadioData = doc.RadioData;
    s.ChannelData = doc.ChannelData;
    s.FreqRangeText = doc.FreqRangeText;
    s.FreqLowMHz = doc.FreqLowMHz;
    s.FreqHighMHz = doc.FreqHighMHz;
    if (withFile) {
        s.file = DocumentState::FilePart{doc.FileData,     doc.FileChannelData, doc.CurFileName,
                                         doc.PrevFileName, doc.IsNewDoc,        doc.DataVersionStr,
                                         doc.ModelName,    doc.OnDisk};
    }
    return s;
}

void RestoreState(Document& doc, const DocumentState& s) {
    doc.RadioData = s.RadioData;
    doc.ChannelData = s.ChannelData;
    doc.FreqRangeText = s.FreqRangeText;
    doc.FreqLowMHz = s.FreqLowMHz;
    doc.FreqHighMHz = s.FreqHighMHz;
    if (s.file) {
        doc.FileData = s.file->FileData;
        doc.FileChannelData = s.file->FileChannelData;
        doc.CurFileName = s.file->CurFileName;
        doc.PrevFileName = s.file->PrevFileName;
        doc.IsNewDoc = s.file->IsNewDoc;
        doc.DataVersionStr = s.file->DataVersionStr;
        doc.ModelName = s.file->ModelName;
        doc.OnDisk = s.file->OnDisk;
    }
}

}  // namespace halvoric
