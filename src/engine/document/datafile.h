#pragma once

// The data file (1 390-byte record) and its channel file (".fre", 42-byte
// channel records), the file image and the modified test.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/model.h"

namespace halvoric {

struct Context;

inline constexpr std::size_t kDataFileSize = 1390;
inline constexpr std::size_t kChannelRecordSize = 42;

// Byte forms, exactly as on file.
std::array<uint8_t, kDataFileSize> EncodeRadioData(const RadioDataRec& r);
RadioDataRec DecodeRadioData(const uint8_t* bytes);  // kDataFileSize bytes
std::array<uint8_t, kChannelRecordSize> EncodeChannelRec(const ChannelRec& c);
ChannelRec DecodeChannelRec(const uint8_t* bytes);  // kChannelRecordSize bytes

// Outcome of a data file load, for callers without windows.
enum class LoadResult {
    Ok,
    FileError,            // cannot be opened or read, or contents outside the model
    UnknownVersion,       // version text malformed
    IncompatibleVersion,  // version not paired with V100
    WrongSize,            // not 1390 bytes
};

// Same path with the last three characters replaced by "fre" in their case
// ("X.DAT" with "X.FRE"); "" when shorter.
std::string ChannelFileName(const std::string& dataPath);
// The name ends in ".dat", in any case.
bool HasDataFileExtension(const std::string& path);

void CopyToFileImage(Context& ctx);
void CopyFromFileImage(Context& ctx);

// Loads ctx.doc.CurFileName with every check, as the last whole save of the
// pair left it (pair_save.h); shows its own messages through the prompter
// (and, for an incompatible version, the Yes/No question that may start the
// matching program). On success the document and its file image hold the
// file, IsNewDoc is false and OnDisk remembers what was read; on failure the
// working document is unchanged.
LoadResult OpenDataFile(Context& ctx);
// Writes ctx.doc.CurFileName and its channel file as one (pair_save.h): after
// a crash at any point, and whatever other programs do with the pair, it loads
// as the old or the new document. "file error." (with the reason when known)
// and nothing changed on failure. AskWhenChanged: when another program changed
// the pair since OnDisk, the user is asked first; No leaves it, quietly.
enum class SaveCheck { None, AskWhenChanged };
bool SaveDataFile(Context& ctx, SaveCheck check = SaveCheck::None);
// Template load: no version or size check, no messages; on failure the file
// image is refreshed from the unchanged document.
bool LoadTemplateFile(Context& ctx, const std::string& path);

// Reads the channels counted in FileData.ChCount into FileChannelData.
bool ReadChannelFile(Document& doc, const std::string& dataPath);
// Writes the used slots of FileChannelData.
bool WriteChannelFile(const Document& doc, const std::string& dataPath);

// True when every value that the model uses to index its arrays is in range:
// CurBand 0..1, CurGroup 1..13, every ChCount 0..40. Other values are kept as
// they are, even those the editors cannot show.
bool FitsModel(const RadioDataRec& r);

bool IsSameAsFile(const Document& doc);
inline bool IsModified(const Document& doc) {
    return !IsSameAsFile(doc);
}
bool IsVersionText(const std::string& text);

// One difference found by the modified test's rules between two documents
// (working pair of a against working pair of b); used by "diff".
struct Difference {
    std::string where;  // "band 0 group 3 channel 12", "EmgCh band 1", "Opt", ...
    std::string field;
    std::string a;
    std::string b;
};
std::vector<Difference> CompareDocuments(const Document& a, const Document& b);

}  // namespace halvoric
