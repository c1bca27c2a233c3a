// Writes the four document templates of the Init folder from the built-in
// default document: halvoric-make-templates <InitDir>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/rules/channel_values.h"

using namespace halvoric;

namespace {

bool WriteTemplate(const std::string& path, int bandPlan) {
    ScriptedPrompter prompter;
    Context ctx;
    ctx.prompter = &prompter;
    // The range text goes first so that the identity's band-plan word matches the file name.
    ctx.doc.FreqRangeText = GetFreqRangeText(bandPlan);
    InitBuiltInDefaults(ctx.doc);
    ctx.doc.RadioData.CurBand = static_cast<int16_t>(bandPlan);
    SetBandRange(ctx.doc, bandPlan);
    CopyToFileImage(ctx);
    ctx.doc.CurFileName = path;
    return SaveDataFile(ctx);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: halvoric-make-templates <InitDir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int bandPlan = 0; bandPlan <= 1; ++bandPlan) {
        for (const char* name : {"_Halvori_New.dat", "_Halvori.dat"}) {
            const std::string path = dir + "/" + std::to_string(bandPlan) + name;
            if (!WriteTemplate(path, bandPlan)) {
                std::fprintf(stderr, "halvoric-make-templates: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
