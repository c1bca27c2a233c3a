#include "engine/rules/edits.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/document/chirp_csv.h"
#include "engine/document/csv.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/text/texts.h"
#include "engine/text/texts_bulk.h"
#include "engine/text/texts_edits.h"

namespace halvoric {

namespace {

bool validBand(int band) {
    return band >= 0 && band < kBands;
}
bool validGroup(int group) {
    return group >= 1 && group <= kGroups;
}

// Tells whether an edit changed the document by comparing it with how it was.
class ChangeWatch {
public:
    explicit ChangeWatch(const Document& doc)
        : doc_(doc),
          radio_(doc.RadioData),
          channels_(std::make_unique<ChannelArray>(doc.ChannelData)) {}
    bool changed() const {
        return !(doc_.RadioData == radio_) || !(doc_.ChannelData == *channels_);
    }
    int lang() const { return doc_.LangIdx; }
    EditOutcome outcome(std::vector<EditNote> notes = {}) const {
        EditOutcome out;
        out.changed = changed();
        out.notes = std::move(notes);
        return out;
    }

private:
    const Document& doc_;
    RadioDataRec radio_;
    std::unique_ptr<ChannelArray> channels_;
};

// The grid's reading of a typed text: its display text on the band's step,
// or nullopt when it is no number or out of band.
std::optional<std::string> GridFrequency(int band, const std::string& text) {
    const BandLimits limits = LimitsOf(band);
    const auto number = ParseNumber(text);
    if (!number || !std::isfinite(*number) || *number < limits.lowMHz || *number > limits.highMHz) {
        return std::nullopt;
    }
    return FormatFreq(RoundToStep(limits, *number));
}

// The channel fields by the names `set` and the messages give them, and by
// the channel window's labels, which name their undo steps.
struct FieldInfo {
    ChannelField field;
    const char* name;
    int16_t ChannelRec::*member;
    const TextEntry* caption;
};
constexpr FieldInfo kFields[] = {
    {ChannelField::Frequency, "Freq", nullptr, &texts::TxtChannels_GridCol1},
    {ChannelField::Tsq, "TSQ", &ChannelRec::Tsq, &texts::TxtChannels_Tsq},
    {ChannelField::Rep, "REP", &ChannelRec::Rep, &texts::TxtChannels_Rep},
    {ChannelField::Public, "Public", &ChannelRec::Public, &texts::TxtChannels_Public},
    {ChannelField::Busy, "Busy", &ChannelRec::Busy, &texts::TxtChannels_Busy},
    {ChannelField::HiCut, "HiCut", &ChannelRec::HiCut, &texts::TxtChannels_HiCut},
    {ChannelField::Roger, "Roger", &ChannelRec::RogerTone, &texts::TxtChannels_Roger},
};

const FieldInfo& InfoOf(ChannelField field) {
    return *std::find_if(std::begin(kFields), std::end(kFields),
                         [field](const FieldInfo& f) { return f.field == field; });
}

// One value's edit at a place, named by the value's label; changed again
// right after, it stays one step.
EditOutcome FieldStep(EditOutcome out, const TextEntry& what, const std::string& place, int lang) {
    out.step = StepName(what.str(lang), place, lang);
    out.joinsSameStep = true;
    return out;
}

// A command on several channels, named with their count; never joined.
EditOutcome CountedStep(EditOutcome out, const TextEntry& many, const TextEntry& one, int count,
                        int lang) {
    out.step = texts::CountedText(many, one, count, lang);
    return out;
}

// What an import did, its refused rows handed on.
EditOutcome ImportOutcome(const ChangeWatch& watch, std::vector<CsvError> found,
                          std::vector<CsvError>* errors) {
    const bool refused = !found.empty();
    const std::string first = refused ? found.front().reason : std::string();
    if (errors != nullptr) {
        *errors = std::move(found);
    }
    EditOutcome out = refused ? Refusal(first) : watch.outcome();
    out.step = texts::TxtStepImportCsv.str(watch.lang());
    return out;
}

// The number among the group's channels that text names, or nullopt.
std::optional<int16_t> ChannelOfGroup(const Document& doc, int band, int group,
                                      const std::string& text) {
    const auto number = ParseNumber(text);
    for (const std::string& entry : FillChannelList(doc, band, group)) {
        if (number && ParseNumber(entry) == number) {
            return ChannelNumberOf(entry);
        }
    }
    return std::nullopt;
}

EditOutcome ApplyGroupReference(Document& doc, int band, int group, const std::string& text,
                                BandGroupWords OptionRec::*table) {
    if (!validBand(band) || !validGroup(group)) {
        return Refusal(
            FillArgs(texts::TxtNoSuchChannel(doc.LangIdx), {ChannelPlace(band, group, 0)}));
    }
    const auto chn = ChannelOfGroup(doc, band, group, text);
    if (!chn) {
        return Refusal(
            FillArgs(texts::TxtNotChannelOfGroup(doc.LangIdx), {text, GroupLetter(group)}));
    }
    ChangeWatch watch(doc);
    (doc.RadioData.Opt.*table)(band, group) = *chn;
    return watch.outcome();
}

EditOutcome SetGroupReference(Document& doc, int band, int group, const std::string& text,
                              BandGroupWords OptionRec::*table, const TextEntry& caption) {
    return FieldStep(ApplyGroupReference(doc, band, group, text, table), caption,
                     ChannelPlace(band, group, 0), doc.LangIdx);
}

// The lowest channel of a group, as a selector of its channels shows first.
void SettleGroupReference(Document& doc, int band, int group, int16_t& ref) {
    const std::vector<std::string> channels = FillChannelList(doc, band, group);
    if (channels.empty()) {
        return;
    }
    for (const std::string& entry : channels) {
        if (entry == ChannelNumberText(ref)) {
            return;
        }
    }
    ref = ChannelNumberOf(channels.front());
}

EditOutcome BulkRefused(const TextEntry& message, const BulkRefusal& refusal, int lang,
                        bool withRow) {
    const std::string text =
        withRow ? FillArgs(message(lang), {std::to_string(refusal.row), std::to_string(refusal.chn),
                                           refusal.reason})
                : FillArgs(message(lang), {std::to_string(refusal.chn), refusal.reason});
    return Refusal(text);
}

}  // namespace

EditOutcome Refusal(std::string reason) {
    EditOutcome out;
    out.refusal = std::move(reason);
    return out;
}

std::optional<int> PickListEntry(const ListOfLanguage& list, int lang, const std::string& value) {
    for (int l : {lang, lang == kChinese ? kEnglish : kChinese}) {
        const std::vector<std::string> entries = list(l);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == value) {
                return static_cast<int>(i);
            }
        }
    }
    return std::nullopt;
}

std::string NotInListReason(const ListOfLanguage& list, int lang, const std::string& value) {
    const std::vector<std::string> entries = list(lang);
    std::string known;
    if (entries.size() > 12) {
        known = entries.front() + ", " + entries[1] + " ... " + entries.back();
    } else {
        for (const std::string& e : entries) {
            known += (known.empty() ? "" : ", ") + e;
        }
    }
    return FillArgs(texts::TxtNotInList(lang), {value, known});
}

std::optional<std::string> FrequencyRefusal(int band, const std::string& text, int lang) {
    const auto value = ParseNumber(text);
    if (!value || !std::isfinite(*value)) {
        return FillArgs(texts::TxtCsvFreqNotNumber(lang), {text});
    }
    // Judged on the value as given, so told as given: rounded, 27.999999
    // would read as a frequency inside the HF band.
    if (!GridFrequency(band, text)) {
        return FillArgs(texts::TxtCsvFreqOutside(lang),
                        {text, BandName(band), GetFreqRangeText(band)});
    }
    const double onStep = RoundToStep(LimitsOf(band), *value);
    if (FormatFreq(onStep) != FormatFreq(*value)) {
        return FillArgs(texts::TxtCsvFreqStep(lang), {text, FormatFreq(onStep)});
    }
    return std::nullopt;
}

int16_t RogerToneOfEntry(int position, const std::string& entry) {
    return position < 1 ? int16_t{0} : ChannelNumberOf(entry);
}

const char* ChannelFieldName(ChannelField field) {
    return InfoOf(field).name;
}

std::optional<ChannelField> ChannelFieldNamed(const std::string& name) {
    for (const FieldInfo& f : kFields) {
        if (name == f.name) {
            return f.field;
        }
    }
    return std::nullopt;
}

std::string ChannelPlace(int band, int group, int chn) {
    std::string place = std::string(BandName(band)) + " " + GroupLetter(group);
    return chn > 0 ? place + " " + std::to_string(chn) : place;
}

namespace {

EditOutcome ApplyFrequency(Document& doc, int band, int group, int chn, const std::string& text,
                           FrequencyEntry entry) {
    const int lang = doc.LangIdx;
    const bool emergency = group == kEmergencyGroup;
    if (!validBand(band) || !(emergency || validGroup(group)) ||
        (!emergency && (chn < 1 || chn > kSlots))) {
        return Refusal(FillArgs(texts::TxtNoSuchChannel(lang), {ChannelPlace(band, group, chn)}));
    }
    if (entry == FrequencyEntry::Exact && !text.empty()) {
        if (auto reason = FrequencyRefusal(band, text, lang)) {
            return Refusal(std::move(*reason));
        }
    }
    ChangeWatch watch(doc);
    std::vector<EditNote> notes;
    std::string shown;
    if (!text.empty()) {
        if (auto onStep = GridFrequency(band, text)) {
            shown = *onStep;
        } else {
            notes.push_back({NoteKind::Warning, texts::MsgFreqOutOfRange.str(lang)});
        }
    }
    if (emergency) {
        ChannelRec& record = doc.RadioData.EmgCh[static_cast<std::size_t>(band)];
        SetChannelRxFreq(record, 1, shown);
        // An erased radio's record holds no channel until a frequency is typed.
        if (!shown.empty()) {
            record.ChValid = 1;
            record.ChNo = 1;
        }
        return watch.outcome(std::move(notes));
    }
    if (ChannelRec* rec = FindChannel(doc, band, group, chn)) {
        if (!shown.empty()) {
            SetChannelRxFreq(*rec, 1, shown);
        } else if (!RemoveChannel(doc, band, group, chn)) {
            notes.push_back({NoteKind::Information,
                             FillArgs(texts::MsgLastChannelKept(lang), {std::to_string(chn)})});
        }
        return watch.outcome(std::move(notes));
    }
    if (!shown.empty()) {
        const int count = doc.ChCount(band, group);
        if (count < 0 || count >= kSlots) {
            EditOutcome full = Refusal(texts::TxtGroupFull.str(lang));
            full.notes = std::move(notes);
            return full;
        }
        AppendChannel(doc, chn, band, group, shown);
        RevalidateGroupRefs(doc, band, group);
    }
    return watch.outcome(std::move(notes));
}

}  // namespace

EditOutcome SetChannelFrequency(Document& doc, int band, int group, int chn,
                                const std::string& text, FrequencyEntry entry) {
    EditOutcome outcome = ApplyFrequency(doc, band, group, chn, text, entry);
    // Views show the row again, a text that was not taken as what the document holds.
    if (validBand(band)) {
        doc.notify([chn](DocumentListener& l) { l.channelRowChanged(chn); });
    }
    return FieldStep(std::move(outcome), *InfoOf(ChannelField::Frequency).caption,
                     ChannelPlace(band, group, chn), doc.LangIdx);
}

namespace {

EditOutcome ApplyDetail(Document& doc, int band, int group, int chn, ChannelField field,
                        const std::string& text) {
    const int lang = doc.LangIdx;
    ChannelRec* rec = FindChannel(doc, band, group, chn);
    if (rec == nullptr) {
        return Refusal(FillArgs(texts::TxtNoSuchChannel(lang), {ChannelPlace(band, group, chn)}));
    }
    // A public channel has no busy lock-out, high cut or roger beep.
    const bool privateOnly =
        field == ChannelField::Busy || field == ChannelField::HiCut || field == ChannelField::Roger;
    if (privateOnly && rec->Public >= 1) {
        return Refusal(FillArgs(texts::TxtPublicHasNo(lang), {InfoOf(field).name}));
    }
    ListOfLanguage list = OffOnList;
    if (field == ChannelField::Tsq) {
        list = [](int) { return ToneSquelchList(); };
    } else if (field == ChannelField::Rep) {
        list = RepeaterList;
    } else if (field == ChannelField::Roger) {
        list = [&doc](int l) { return RogerList(doc, l); };
    }
    const auto position = PickListEntry(list, lang, text);
    if (!position) {
        return Refusal(NotInListReason(list, lang, text));
    }
    ChangeWatch watch(doc);
    rec->*InfoOf(field).member = field == ChannelField::Roger ? RogerToneOfEntry(*position, text)
                                                              : static_cast<int16_t>(*position);
    return watch.outcome();
}

EditOutcome ApplyGroupInUse(Document& doc, int band, int group, bool on) {
    if (!validBand(band) || !validGroup(group)) {
        return Refusal(
            FillArgs(texts::TxtNoSuchChannel(doc.LangIdx), {ChannelPlace(band, group, 0)}));
    }
    ChangeWatch watch(doc);
    if (!SwitchGroup(doc, band, group, on)) {
        return Refusal(FillArgs(texts::TxtBandKeepsGroup(doc.LangIdx), {BandName(band)}));
    }
    return watch.outcome();
}

EditOutcome ApplyWorkGroup(Document& doc, int band, int group) {
    if (!validBand(band) || !validGroup(group) || doc.RadioData.Opt.GroupValid(band, group) != 1) {
        return Refusal(FillArgs(texts::TxtGroupNotInUse(doc.LangIdx), {GroupLetter(group)}));
    }
    ChangeWatch watch(doc);
    WorkGroup(doc.RadioData.Opt, band) = static_cast<int16_t>(group);
    return watch.outcome();
}

}  // namespace

EditOutcome SetChannelDetail(Document& doc, int band, int group, int chn, ChannelField field,
                             const std::string& text) {
    if (field == ChannelField::Frequency) {
        return SetChannelFrequency(doc, band, group, chn, text);
    }
    return FieldStep(ApplyDetail(doc, band, group, chn, field, text), *InfoOf(field).caption,
                     ChannelPlace(band, group, chn), doc.LangIdx);
}

EditOutcome SetGroupInUse(Document& doc, int band, int group, bool on) {
    return FieldStep(ApplyGroupInUse(doc, band, group, on), texts::TxtChannels_GroupValid,
                     ChannelPlace(band, group, 0), doc.LangIdx);
}

EditOutcome SetWorkGroup(Document& doc, int band, int group) {
    return FieldStep(ApplyWorkGroup(doc, band, group), texts::TxtChannels_WorkGroup, BandName(band),
                     doc.LangIdx);
}

EditOutcome SetWorkChannel(Document& doc, int band, int group, const std::string& text) {
    return SetGroupReference(doc, band, group, text, &OptionRec::WorkChannel,
                             texts::TxtChannels_WorkChannel);
}

EditOutcome SetGroupEmergencyChannel(Document& doc, int band, int group, const std::string& text) {
    return SetGroupReference(doc, band, group, text, &OptionRec::GroupEmgCh,
                             texts::TxtChannels_EmergencyChannel);
}

EditOutcome PasteChannelText(Document& doc, int band, int group, int start, const std::string& text,
                             std::vector<int>* pasted) {
    const int lang = doc.LangIdx;
    ChangeWatch watch(doc);
    std::vector<int> taken;
    if (const auto refusal = PasteChannels(doc, band, group, start, text, lang, &taken)) {
        return BulkRefused(texts::MsgPasteRefused, *refusal, lang, true);
    }
    if (pasted != nullptr) {
        *pasted = taken;
    }
    std::vector<EditNote> notes;
    if (taken.empty()) {
        notes.push_back({NoteKind::Information, texts::MsgPasteNothing.str(lang)});
    }
    return CountedStep(watch.outcome(std::move(notes)), texts::TxtStepPaste, texts::TxtStepPasteOne,
                       static_cast<int>(taken.size()), lang);
}

EditOutcome FillChannelFrequencies(Document& doc, int band, int group, const std::vector<int>& chns,
                                   double startMHz, double stepKHz) {
    const int lang = doc.LangIdx;
    ChangeWatch watch(doc);
    if (const auto refusal = FillFrequencies(doc, band, group, chns, startMHz, stepKHz, lang)) {
        return BulkRefused(texts::MsgFillRefused, *refusal, lang, false);
    }
    return CountedStep(watch.outcome(), texts::TxtStepFill, texts::TxtStepFillOne,
                       static_cast<int>(chns.size()), lang);
}

EditOutcome EditSelectedChannels(Document& doc, int band, int group, const std::vector<int>& chns,
                                 const ChannelSettings& settings, int* edited) {
    ChangeWatch watch(doc);
    const int count = EditChannels(doc, band, group, chns, settings);
    if (edited != nullptr) {
        *edited = count;
    }
    return CountedStep(watch.outcome(), texts::TxtStepEdit, texts::TxtStepEditOne, count,
                       doc.LangIdx);
}

EditOutcome RemoveChannels(Document& doc, int band, int group, const std::vector<int>& chns,
                           int* removed, Removal kind) {
    ChangeWatch watch(doc);
    int kept = 0;
    const int count = DeleteChannels(doc, band, group, chns, &kept);
    if (removed != nullptr) {
        *removed = count;
    }
    std::vector<EditNote> notes;
    if (kept > 0) {
        notes.push_back({NoteKind::Information,
                         FillArgs(texts::MsgLastChannelKept(doc.LangIdx), {std::to_string(kept)})});
    }
    const bool cut = kind == Removal::Cut;
    return CountedStep(watch.outcome(std::move(notes)),
                       cut ? texts::TxtStepCut : texts::TxtStepDelete,
                       cut ? texts::TxtStepCutOne : texts::TxtStepDeleteOne, count, doc.LangIdx);
}

EditOutcome ImportChannelsCsv(Document& doc, const std::string& csv, std::vector<CsvError>* errors,
                              CsvImportSummary* summary) {
    ChangeWatch watch(doc);
    return ImportOutcome(watch, ImportCsv(doc, csv, doc.LangIdx, summary), errors);
}

EditOutcome ImportChannelsChirp(Document& doc, const std::string& text, int band, int group,
                                std::vector<CsvError>* errors, ChirpImportSummary* summary) {
    ChangeWatch watch(doc);
    return ImportOutcome(watch, ImportChirpCsv(doc, text, band, group, doc.LangIdx, summary),
                         errors);
}

bool SettleReferences(Document& doc) {
    const ChangeWatch watch(doc);
    OptionRec& opt = doc.RadioData.Opt;
    for (int band = 0; band < kBands; ++band) {
        KeepWorkGroupInUse(doc, band);
        for (int group = 1; group <= kGroups; ++group) {
            SettleGroupReference(doc, band, group, opt.WorkChannel(band, group));
            SettleGroupReference(doc, band, group, opt.GroupEmgCh(band, group));
        }
    }
    return watch.changed();
}

}  // namespace halvoric
