// The memory image decode (what a read from any radio gives). The decoded
// document fits the model, encodes to an image that decodes to the same
// document, and saves as a data file that loads again to it.

#include <algorithm>

#include "engine/document/datafile.h"
#include "engine/link/image.h"
#include "fuzz/fuzz_support.h"

using namespace halvoric;
using namespace halvoric::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const Document base = DemoDocument();
    RadioImage image;
    image.fill(0xFF);
    std::copy_n(data, std::min(size, image.size()), image.begin());

    Context& ctx = QuietContext();
    ctx.doc = base;
    DecodeImage(ctx.doc, image);
    Check(FitsModel(ctx.doc.RadioData), "a decoded image indexes outside the model");
    const Document decoded = ctx.doc;

    RadioImage encoded;
    PrepareImage(encoded);
    EncodeImage(decoded, encoded);
    Document again = base;
    DecodeImage(again, encoded);
    Check(FileBytes(again) == FileBytes(decoded), "decode, encode, decode is not the first decode");
    RadioImage reencoded;
    PrepareImage(reencoded);
    EncodeImage(again, reencoded);
    Check(reencoded == encoded, "the encoding of a decoded image is not stable");

    // A document read from a radio can be kept in a data file.
    ctx.doc.CurFileName = ScratchDir() + "/read.dat";
    Check(SaveDataFile(ctx), "a decoded document cannot be saved");
    const Document saved = ctx.doc;
    ctx.doc = base;
    ctx.doc.CurFileName = ScratchDir() + "/read.dat";
    Check(OpenDataFile(ctx) == LoadResult::Ok, "a decoded document does not load again");
    Check(FileBytes(ctx.doc) == FileBytes(saved), "a decoded document reloads differently");
    return 0;
}
