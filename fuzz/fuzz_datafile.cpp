// The data file and its channel file, both fuzzed (input: SplitInput, data
// file first). A refused pair leaves the document as it was; a loaded one
// saves, and the saved pair loads again to the same document, byte for byte.

#include <cstdio>

#include "engine/document/datafile.h"
#include "fuzz/fuzz_support.h"

using namespace halvoric;
using namespace halvoric::fuzz;

namespace {

// The modified test counts a weather entry whose Used is neither 0 nor 1, or
// whose frequency is not a number, as a difference even against itself: such
// a document reads as modified from the moment it is opened.
bool ComparableWithItself(const Document& doc) {
    for (const WxChRec& weather : doc.RadioData.WxCh) {
        if ((weather.Used != 0 && weather.Used != 1) ||
            (weather.Used == 1 && weather.FreqMHz != weather.FreqMHz)) {
            return false;
        }
    }
    return true;
}

// The save trims the blanks around the model name (it is one word).
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const Document before = DemoDocument();
    const auto [record, channels] = SplitInput(data, size);
    const std::string in = ScratchDir() + "/in.dat";
    WriteFile(in, record);
    WriteFile(ScratchDir() + "/in.fre", channels);

    Context& ctx = QuietContext();
    ctx.doc = before;
    ctx.doc.CurFileName = in;
    if (OpenDataFile(ctx) != LoadResult::Ok) {
        Document expected = before;
        expected.CurFileName = in;
        Check(SameRecords(ctx.doc, expected), "a refused pair changed the document");
        return 0;
    }
    Check(FitsModel(ctx.doc.RadioData), "a loaded record indexes outside the model");
    const bool comparable = ComparableWithItself(ctx.doc);
    Check(!comparable || !IsModified(ctx.doc),
          "a document counts as modified right after its load");
    const Document loaded = ctx.doc;

    const std::string out = ScratchDir() + "/out.dat";
    ctx.doc.CurFileName = out;
    Check(SaveDataFile(ctx), "a loaded document cannot be saved");
    Check(!comparable || !IsModified(ctx.doc),
          "a document counts as modified right after its save");
    // The save refreshes only the identity block from the model name.
    const Document saved = ctx.doc;
    Document refreshed = loaded;
    refreshed.RadioData.Ident = saved.RadioData.Ident;
    Check(FileBytes(saved) == FileBytes(refreshed), "the save changed more than the identity");
    Check(saved.ModelName == Trimmed(loaded.ModelName), "the save changed the model name");

    ctx.doc = before;
    ctx.doc.CurFileName = out;
    Check(OpenDataFile(ctx) == LoadResult::Ok, "a saved document does not load again");
    Check(FileBytes(ctx.doc) == FileBytes(saved), "a saved document reloads differently");
    Check(!comparable || CompareDocuments(ctx.doc, saved).empty(),
          "the modified test tells the reload apart");
    Check(Trimmed(ctx.doc.ModelName) == saved.ModelName &&
              ctx.doc.FreqRangeText == saved.FreqRangeText,
          "the reload's model or range differs");
    return 0;
}
