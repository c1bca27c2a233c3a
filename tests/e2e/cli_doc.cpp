#include "e2e/cli_doc.h"

#include "build_paths.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"

namespace halvoric::e2e {

TestDoc::TestDoc() {
    ctx->prompter = &prompter;
    ctx->versions.LoadVersionTable(build::kRootDir);
}

void TestDoc::builtIn() {
    InitBuiltInDefaults(ctx->doc);
    CopyToFileImage(*ctx);
}

void TestDoc::varied() {
    builtIn();
    Document& d = ctx->doc;
    // As a document opened from a file: the range follows the band.
    SetBandRange(d, 0);
    // CB group A: 1, 12, 5 in list order.
    AppendChannel(d, 12, 0, 1, "27.1250");
    ChannelRec& c12 = d.ChannelData(0, 2, 1);
    c12.Tsq = 40;
    c12.Rep = 2;
    c12.Public = 1;
    c12.Busy = 1;
    c12.HiCut = 1;
    c12.RogerTone = 3;
    AppendChannel(d, 5, 0, 1, "26.9650");
    d.ChannelData(0, 3, 1).Tsq = 0;
    d.RadioData.Opt.WorkChannel(0, 1) = 12;
    // HF group C: the upper band edge, a DCS code and roger sequence 5.
    AppendChannel(d, 40, 1, 3, "29.6950");
    d.ChannelData(1, 2, 3).Tsq = 142;
    d.ChannelData(1, 2, 3).RogerTone = 5;
    d.RadioData.EmgCh[1].RxFreq = "";
}

void TestDoc::save(const std::string& path) {
    ctx->doc.CurFileName = path;
    SaveDataFile(*ctx);
}

bool TestDoc::load(const std::string& path) {
    ctx->doc.CurFileName = path;
    return OpenDataFile(*ctx) == LoadResult::Ok;
}

}  // namespace halvoric::e2e
