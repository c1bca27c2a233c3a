/*
 * Loads and saves a document as two files: a fixed-size data record and a channel file named from
 * it, which holds only the counted channel records in band, group and slot order. FileData and
 * FileChannelData hold the image written to disk, while RadioData and ChannelData hold the working
 * copy, and CopyToFileImage and CopyFromFileImage move data between them. Opening reads both
 * files, checks the version text, compatibility, exact size and model limits, and only then copies
 * the image into the working copy. Saving copies the working data into the image, encodes both
 * files, writes them through SaveFilePair, and restores the previous image when the save fails.
 */
#include "engine/document/datafile.h"

#include <cctype>

#include "engine/document/context.h"
#include "engine/document/file_io.h"
#include "engine/document/helpers.h"
#include "engine/document/pair_save.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"
#include "engine/text/texts_files.h"

namespace halvoric {

namespace {

// A negative count is treated as 0, and one above kSlots as kSlots.
int UsedSlots(const RadioDataRec& r, int band, int group) {
    return std::clamp<int>(r.ChCount(band, group), 0, kSlots);
}

// Gives the number of channel records the channel file must hold for r's counts.
std::size_t CountedRecords(const RadioDataRec& r) {
    std::size_t n = 0;
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            n += static_cast<std::size_t>(UsedSlots(r, band, group));
        }
    }
    return n;
}

// Channel file order: band 0 then band 1, groups 1..12, used slots in order.
template <typename F>
void ForEachUsedSlot(const RadioDataRec& r, F&& f) {
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            const int count = UsedSlots(r, band, group);
            for (int slot = 1; slot <= count; ++slot) {
                f(band, slot, group);
            }
        }
    }
}

// The channels counted in r, read from the channel file into a copy of base;
// nothing when the file holds fewer records than counted. Without counted
// channels no file is needed.
std::optional<ChannelArray> ReadChannels(const RadioDataRec& r, const ChannelArray& base,
                                         const std::optional<FileHead>& file) {
    const std::size_t needed = CountedRecords(r) * kChannelRecordSize;
    if (needed == 0) {
        return base;
    }
    if (!file || file->bytes.size() < needed) {
        return std::nullopt;
    }
    ChannelArray out = base;
    const uint8_t* p = file->bytes.data();
    ForEachUsedSlot(r, [&](int band, int slot, int group) {
        out(band, slot, group) = DecodeChannelRec(p);
        p += kChannelRecordSize;
    });
    return out;
}

// The channel file of a data file, as far as any could be needed; nothing
// without a channel file name.
std::optional<FileHead> ReadChannelHead(const std::string& dataPath) {
    const std::string path = ChannelFileName(dataPath);
    return path.empty() ? std::nullopt : ReadFileHead(path, kPairReadLimit);
}

// Writes the counted slots only, in the same walk order that ReadChannels expects.
std::vector<uint8_t> EncodeChannels(const RadioDataRec& r, const ChannelArray& ch) {
    std::vector<uint8_t> out;
    out.reserve(CountedRecords(r) * kChannelRecordSize);
    ForEachUsedSlot(r, [&](int band, int slot, int group) {
        const auto rec = EncodeChannelRec(ch(band, slot, group));
        out.insert(out.end(), rec.begin(), rec.end());
    });
    return out;
}

struct LoadedFile {
    RadioDataRec data;
    ChannelArray channels;
};

// The record and channels of a data file, checked against the model.
std::optional<LoadedFile> ReadDataAndChannels(const Document& doc,
                                              const std::optional<FileHead>& channels,
                                              const std::optional<FileHead>& head) {
    if (!head || head->bytes.size() < kDataFileSize) {
        return std::nullopt;
    }
    LoadedFile f;
    f.data = DecodeRadioData(head->bytes.data());
    if (!FitsModel(f.data)) {
        return std::nullopt;
    }
    auto read = ReadChannels(f.data, doc.FileChannelData, channels);
    if (!read) {
        return std::nullopt;
    }
    f.channels = *read;
    return f;
}

// Does nothing without a prompter, so loads and saves can run without a user interface.
void Show(Context& ctx, const std::string& text, Icon icon = Icon::None) {
    if (ctx.prompter != nullptr) {
        ctx.prompter->show(text, icon);
    }
}

void ShowFileError(Context& ctx, const FileProblem& problem = {}) {
    Show(ctx, FileErrorMessage(problem, ctx.lang()));
}

// A Yes answer means overwrite the copy that changed on disk.
bool AskOverwriteChange(Context& ctx) {
    const std::string text =
        FillText(texts::MsgChangedOnDisk(ctx.lang()), FileNameOf(ctx.doc.CurFileName));
    return ctx.prompter->ask({text, Buttons::YesNo, Icon::Warning}) == Answer::Yes;
}

void ShowSetAside(Context& ctx, const std::vector<std::string>& names) {
    if (names.empty()) {
        return;
    }
    std::string list;
    for (const std::string& name : names) {
        // The names are joined with CRLF, one per line.
        list += (list.empty() ? "" : "\r\n") + name;
    }
    Show(ctx, FillText(texts::MsgUnconfirmedSetAside(ctx.lang()), ctx.doc.CurFileName, list),
         Icon::Warning);
}

}  // namespace

// Requires CurBand in [0, kBands), every CurGroup in 1..kEmergencyGroup and every count in
// 0..kSlots.
bool FitsModel(const RadioDataRec& r) {
    if (r.CurBand < 0 || r.CurBand >= kBands) {
        return false;
    }
    for (int16_t g : r.CurGroup) {
        if (g < 1 || g > kEmergencyGroup) {
            return false;
        }
    }
    for (int16_t n : r.ChCount.w) {
        if (n < 0 || n > kSlots) {
            return false;
        }
    }
    return true;
}

// The last three characters are replaced by "fre", each keeping the case of the character it
// replaces: "a.Dat" becomes "a.Fre" and "A.DAT" becomes "A.FRE". The extension itself is not
// checked, so callers compare the result with dataPath.
std::string ChannelFileName(const std::string& dataPath) {
    if (dataPath.size() < 3) {
        return {};
    }
    std::string name = dataPath.substr(0, dataPath.size() - 3) + "fre";
    for (std::size_t i = name.size() - 3; i < name.size(); ++i) {
        if (std::isupper(static_cast<unsigned char>(dataPath[i]))) {
            name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
        }
    }
    return name;
}

// The comparison ignores case, so ".DAT" and ".Dat" both match.
bool HasDataFileExtension(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    for (char& ch : ext) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return ext == ".dat";
}

// The identity fields come from the model name, each followed by a NUL. Only counted slots are
// copied, so slots beyond the counts keep their old contents in FileChannelData.
void CopyToFileImage(Context& ctx) {
    Document& doc = ctx.doc;
    auto& id = doc.RadioData.Ident;
    id.IdModel = std::string(doc.ModelName) + '\0';
    id.IdBandSel = GetBandSel(doc.FreqRangeText, doc.ModelName);
    id.IdTypeCode = GetTypeCode(doc.ModelName);
    id.IdModel6 = std::string(doc.ModelName) + '\0';
    doc.RadioData.DataVersion = "V100";
    doc.FileData = doc.RadioData;
    ForEachUsedSlot(doc.RadioData, [&](int band, int slot, int group) {
        doc.FileChannelData(band, slot, group) = doc.ChannelData(band, slot, group);
    });
}

// The model name is cut at its first NUL, and the frequency range is derived again from CurBand
// before the caption listeners are told of the change.
void CopyFromFileImage(Context& ctx) {
    Document& doc = ctx.doc;
    doc.RadioData = doc.FileData;
    doc.DataVersionStr = doc.RadioData.DataVersion.str();
    doc.ModelName = TrimAtNul(doc.RadioData.Ident.IdModel.str());
    doc.FreqRangeText = GetFreqRangeText(doc.RadioData.CurBand);
    ParseFreqRange(doc);
    ForEachUsedSlot(doc.RadioData, [&](int band, int slot, int group) {
        doc.ChannelData(band, slot, group) = doc.FileChannelData(band, slot, group);
    });
    doc.notify([](DocumentListener& l) { l.captionChanged(); });
}

// True for "V" followed by three characters that IsNumeric accepts, once the text is cut at its
// first NUL; "V100" passes.
bool IsVersionText(const std::string& text) {
    const std::string v = TrimAtNul(text);
    return v.size() == 4 && v[0] == 'V' && IsNumeric(v.substr(1));
}

// Each check returns its own LoadResult after showing a message, in this order: read, version
// text, compatibility, exact size, then decode. The document is changed only after every check
// passes.
LoadResult OpenDataFile(Context& ctx) {
    Document& doc = ctx.doc;
    const std::string& path = doc.CurFileName;
    const PairRead read = ReadFilePair(path, ChannelFileName(path));
    const auto& head = read.data;
    if (!head) {
        ShowFileError(ctx, read.problem);
        return LoadResult::FileError;
    }
    // The min keeps the slice inside a header shorter than four bytes.
    const std::string version(head->bytes.begin(),
                              head->bytes.begin() + std::min<std::size_t>(4, head->bytes.size()));
    if (!IsVersionText(version)) {
        Show(ctx, texts::MsgUnknownDataVersion.str(ctx.lang()));
        return LoadResult::UnknownVersion;
    }
    if (!ctx.versions.IsCompatibleVersion(kSoftwareVersion, version)) {
        if (ctx.prompter != nullptr) {
            const std::string question = ctx.versions.BuildIncompatibleMessage(
                kSoftwareVersion, version, VersionOrigin::DataFile, ctx.lang());
            if (ctx.prompter->ask({question, Buttons::YesNo, Icon::None}) == Answer::Yes) {
                ctx.versions.StartMatchingVersion(version, *ctx.prompter, ctx.lang(), ctx.launcher,
                                                  ctx.paths.programFileName);
            }
        }
        return LoadResult::IncompatibleVersion;
    }
    // Compares the file's own size, not the bytes read, so the size must match exactly.
    if (head->size != kDataFileSize) {
        Show(ctx, texts::MsgVersionNotFound.str(ctx.lang()));
        return LoadResult::WrongSize;
    }
    auto loaded = ReadDataAndChannels(doc, read.channels, head);
    if (!loaded) {
        // The channel file's own problem is shown only when that file could not be read at all;
        // short or invalid contents give the general message.
        ShowFileError(ctx, read.channels ? FileProblem{} : read.channelProblem);
        return LoadResult::FileError;
    }
    doc.FileData = loaded->data;
    doc.FileData.DataVersion = "V100";
    doc.FileChannelData = loaded->channels;
    CopyFromFileImage(ctx);
    doc.IsNewDoc = false;
    // The fingerprint kept here is what a later save compares against to notice a change on disk.
    doc.OnDisk = {path, read.fingerprint};
    using Leftover = PairRead::Leftover;
    if (read.leftover != Leftover::None) {
        const TextEntry& said = read.leftover == Leftover::Unconfirmed
                                    ? texts::MsgUnconfirmedOldLoaded
                                : read.leftover == Leftover::Stale ? texts::MsgStaleSaveLoaded
                                                                   : texts::MsgDamagedMarkerLoaded;
        Show(ctx, FillText(said(ctx.lang()), path), Icon::Warning);
    }
    return LoadResult::Ok;
}

bool SaveDataFile(Context& ctx, SaveCheck check) {
    Document& doc = ctx.doc;
    const std::string dataPath = doc.CurFileName;
    const std::string channelPath = ChannelFileName(dataPath);
    // Until both files are in place the old image stays the reference, so a
    // failed save still counts as modified.
    const RadioDataRec oldData = doc.FileData;
    const ChannelArray oldChannels = doc.FileChannelData;
    CopyToFileImage(ctx);

    PairSaveResult result;
    if (!channelPath.empty() && channelPath != dataPath) {
        // The change check runs only when it was asked for, when a prompter exists and when the
        // file is saved to the path it was loaded from. Saving under a new name skips it. No save
        // is attempted without a separate channel file name.
        std::optional<uint64_t> expected;
        if (check == SaveCheck::AskWhenChanged && ctx.prompter != nullptr &&
            doc.OnDisk.path == dataPath) {
            expected = doc.OnDisk.fingerprint;
        }
        const auto record = EncodeRadioData(doc.FileData);
        const std::vector<uint8_t> data(record.begin(), record.end());
        const std::vector<uint8_t> channels = EncodeChannels(doc.FileData, doc.FileChannelData);
        result = SaveFilePair(dataPath, data, channelPath, channels, expected);
        // Asked again should it change once more while the user decides.
        while (result.changedOnDisk && AskOverwriteChange(ctx)) {
            expected = result.fingerprint;
            result = SaveFilePair(dataPath, data, channelPath, channels, expected);
        }
    }
    // Files set aside are reported even when the save fails.
    ShowSetAside(ctx, result.setAside);
    if (!result.saved) {
        doc.FileData = oldData;
        doc.FileChannelData = oldChannels;
        // Declining to overwrite a changed file is the user's choice, so no file error is shown.
        if (!result.changedOnDisk) {
            ShowFileError(ctx, result.problem);
        }
        return false;
    }
    doc.IsNewDoc = false;
    doc.OnDisk = {dataPath, result.fingerprint};
    doc.notify([](DocumentListener& l) { l.captionChanged(); });
    return true;
}

// Unlike opening, this does no version check and leaves OnDisk and IsNewDoc untouched. On failure
// the file image is rebuilt from the working data.
bool LoadTemplateFile(Context& ctx, const std::string& path) {
    Document& doc = ctx.doc;
    auto loaded =
        ReadDataAndChannels(doc, ReadChannelHead(path), ReadFileHead(path, kDataFileSize));
    if (!loaded) {
        CopyToFileImage(ctx);
        return false;
    }
    doc.FileData = loaded->data;
    doc.FileChannelData = loaded->channels;
    CopyFromFileImage(ctx);
    return true;
}

// Uses the counts already in FileData and keeps that image's contents in slots the file does not
// cover.
bool ReadChannelFile(Document& doc, const std::string& dataPath) {
    if (!FitsModel(doc.FileData)) {
        return false;
    }
    auto channels = ReadChannels(doc.FileData, doc.FileChannelData, ReadChannelHead(dataPath));
    if (!channels) {
        return false;
    }
    doc.FileChannelData = *channels;
    return true;
}

// Refuses when there is no channel file name, or when that name equals the data path, which would
// overwrite the data file.
bool WriteChannelFile(const Document& doc, const std::string& dataPath) {
    const std::string path = ChannelFileName(dataPath);
    if (path.empty() || path == dataPath) {
        return false;
    }
    return ReplaceFileWhole(path, EncodeChannels(doc.FileData, doc.FileChannelData));
}

}  // namespace halvoric
