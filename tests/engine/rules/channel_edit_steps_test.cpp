// Each kind of channel edit names its undo step, in the document's language:
// what changed after where, or the command with its count.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/document/chirp_csv.h"
#include "engine/document/csv.h"
#include "engine/document/defaults.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"

namespace halvoric {
namespace {

// Band indexes as passed to the edit functions: 0 is CB and 1 is HF.
constexpr int CB = 0;
constexpr int HF = 1;

// The built-in document with a second channel, 7, in CB A.
Document TwoChannelDocument(int lang) {
    // RevalidateGroupRefs runs after the append so that group A's references take the added
    // channel into account before any edit. The language is set last, so every step name comes out
    // in it.
    Document doc;
    InitBuiltInDefaults(doc);
    AppendChannel(doc, 7, CB, 1, "27.0050");
    RevalidateGroupRefs(doc, CB, 1);
    doc.LangIdx = static_cast<int16_t>(lang);
    return doc;
}

// The same document with channel 9 added in group B, as a file would bring it.
std::string CsvWithChannel9() {
    // The CSV is built from an English document holding an extra channel 9 in CB group B.
    // Importing it into either test document therefore brings a real change.
    Document other = TwoChannelDocument(kEnglish);
    AppendChannel(other, 9, CB, 2, "27.0850");
    return ExportCsv(other);
}

// Gives count lines starting at 27.005 in steps of 0.01. For example, 3 gives 27.005, 27.015 and
// 27.025, each formatted by FormatFreq and ending in a newline.
std::string Frequencies(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += FormatFreq(27.005 + 0.01 * i) + "\n";
    }
    return text;
}

TEST(ChannelEditStepTest, EachEditNamesItsStepInTheDocumentsLanguage) {
    struct Case {
        std::function<EditOutcome(Document&)> edit;
        const char* english;
        const char* chinese;
        // Single-field edits expect joinsSameStep true. Commands named with a count, such as
        // paste, fill, edit, delete, cut and import, expect false.
        bool joins;
    };
    // Takes entry 1 of the list in the document's own language, so the typed value matches the
    // list used in that language.
    const auto secondEntry = [](const ListOfLanguage& list, const Document& d) {
        return list(d.LangIdx).at(1);
    };
    const Case cases[] = {
        {[](Document& d) { return SetChannelFrequency(d, CB, 1, 5, "26.965"); }, "CB A 5 frequency",
         "CB A 5 频率", true},
        {[](Document& d) { return SetChannelFrequency(d, HF, kEmergencyGroup, 1, "29.6"); },
         "HF EMG 1 frequency", "HF EMG 1 频率", true},
        {[](Document& d) { return SetChannelDetail(d, CB, 1, 7, ChannelField::Tsq, "D023N"); },
         "CB A 7 TSQ", "CB A 7 TSQ", true},
        {[&](Document& d) {
             return SetChannelDetail(d, CB, 1, 7, ChannelField::Rep, secondEntry(RepeaterList, d));
         },
         "CB A 7 REP", "CB A 7 REP", true},
        {[&](Document& d) {
             return SetChannelDetail(d, CB, 1, 7, ChannelField::Busy, secondEntry(OffOnList, d));
         },
         "CB A 7 BUSY", "CB A 7 BUSY", true},
        {[&](Document& d) {
             return SetChannelDetail(d, CB, 1, 7, ChannelField::HiCut, secondEntry(OffOnList, d));
         },
         "CB A 7 HI-CUT", "CB A 7 HI-CUT", true},
        {[&](Document& d) {
             // RogerList also takes the document, so it is wrapped to fit the ListOfLanguage
             // signature.
             const ListOfLanguage rogers = [&d](int l) { return RogerList(d, l); };
             return SetChannelDetail(d, CB, 1, 7, ChannelField::Roger, secondEntry(rogers, d));
         },
         "CB A 7 roger", "CB A 7 Roger", true},
        {[&](Document& d) {
             return SetChannelDetail(d, CB, 1, 7, ChannelField::Public, secondEntry(OffOnList, d));
         },
         "CB A 7 public", "CB A 7 Public", true},
        {[](Document& d) { return SetGroupInUse(d, CB, 2, false); }, "CB B group Valid",
         "CB B 组有效", true},
        {[](Document& d) { return SetWorkGroup(d, CB, 3); }, "CB work Group", "CB 工作组", true},
        {[](Document& d) { return SetWorkChannel(d, CB, 1, "7"); }, "CB A work CHX",
         "CB A 当前工作信道", true},
        {[](Document& d) { return SetGroupEmergencyChannel(d, CB, 1, "7"); }, "CB A EMG CHX",
         "CB A 紧急信道", true},
        {[](Document& d) { return PasteChannelText(d, CB, 3, 1, Frequencies(12)); },
         "Paste 12 channels", "粘贴 12 个信道", false},
        {[](Document& d) { return PasteChannelText(d, CB, 3, 5, Frequencies(1)); },
         "Paste 1 channel", "粘贴 1 个信道", false},
        {[](Document& d) {
             return FillChannelFrequencies(d, CB, 1, {1, 7}, 26.5, 10.0);
         },
         "Fill 2 frequencies", "填充 2 个频率", false},
        {[](Document& d) {
             ChannelSettings settings;
             settings.tsq = 30;
             return EditSelectedChannels(d, CB, 1, {1, 7}, settings);
         },
         "Edit 2 channels", "编辑 2 个信道", false},
        {[](Document& d) { return RemoveChannels(d, CB, 1, {7}); }, "Delete 1 channel",
         "删除 1 个信道", false},
        {[](Document& d) {
             // The same removal with Removal::Cut changes only the verb in the step name.
             return RemoveChannels(d, CB, 1, {1, 7}, nullptr, Removal::Cut);
         },
         "Cut 2 channels", "剪切 2 个信道", false},
        {[](Document& d) { return ImportChannelsCsv(d, CsvWithChannel9(), nullptr); },
         "Import Channels from CSV", "从CSV导入信道", false},
        {[](Document& d) {
             // Exports CB group A in CHIRP form and imports it into group 4. This gives the same
             // step name as the plain CSV import.
             return ImportChannelsChirp(d, ExportChirpCsv(d, CB, 1), CB, 4, nullptr);
         },
         "Import Channels from CSV", "从CSV导入信道", false},
    };
    for (const Case& c : cases) {
        for (const auto& [lang, name] : {std::pair{kEnglish, c.english}, {kChinese, c.chinese}}) {
            SCOPED_TRACE(std::string(c.english) + " / language " + std::to_string(lang));
            // Each language gets a fresh document, so the English run leaves nothing behind for
            // the Chinese run.
            Document doc = TwoChannelDocument(lang);
            const EditOutcome outcome = c.edit(doc);
            // refusal is dereferenced only in the failure message, which is printed only when the
            // edit was refused.
            ASSERT_FALSE(outcome.refused()) << *outcome.refusal;
            EXPECT_TRUE(outcome.changed) << "a step only for a change";
            EXPECT_EQ(outcome.step, name);
            EXPECT_EQ(outcome.joinsSameStep, c.joins);
        }
    }
}

}  // namespace
}  // namespace halvoric
