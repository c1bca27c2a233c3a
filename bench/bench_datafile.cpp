// Speed of the document's two stored forms with all 960 channel slots in use:
// opening and saving a data file with its channel file (on the temporary
// folder's file system, flushed as a save always is), and encoding and decoding
// the radio's memory image. Each figure is per operation.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/document/prompter.h"
#include "engine/link/image.h"
#include "engine/rules/channel_lists.h"

namespace halvoric {
namespace {

// Every group of both bands full, with values that use every field the image holds.
void FillEveryChannel(Document& doc) {
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            doc.ChCount(band, group) = 0;
            for (int chn = 1; chn <= kSlots; ++chn) {
                char text[16];
                std::snprintf(text, sizeof text, "%.4f", 28.0 + 0.005 * (chn - 1) + 0.01 * group);
                AppendChannel(doc, chn, band, group, text);
                ChannelRec& rec = doc.ChannelData(band, chn, group);
                rec.Tsq = static_cast<int16_t>((chn * 7 + group) % 143);
                rec.Rep = static_cast<int16_t>(chn % 3);
                rec.Busy = static_cast<int16_t>(chn & 1);
                rec.HiCut = static_cast<int16_t>((chn >> 1) & 1);
                rec.Public = static_cast<int16_t>(group & 1);
                rec.RogerTone = static_cast<int16_t>(chn % 6);
            }
        }
    }
}

struct Fixture {
    Fixture() {
        ctx.prompter = &prompter;
        ctx.versions.FirmVersionMap = {"V100", "V100"};
        InitBuiltInDefaults(ctx.doc);
        FillEveryChannel(ctx.doc);
        path = (std::filesystem::temp_directory_path() /
                ("halvoric_bench_" + std::to_string(::getpid()) + ".dat"))
                   .string();
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::filesystem::remove(ChannelFileName(path), ec);
    }

    bool save() {
        ctx.doc.CurFileName = path;
        return SaveDataFile(ctx);
    }

    ScriptedPrompter prompter;
    Context ctx;
    std::string path;
};

void BM_SaveDataFile(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        if (!f.save()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.counters["bytes"] =
        static_cast<double>(kDataFileSize + kChannelRecords * kChannelRecordSize);
}

void BM_OpenDataFile(benchmark::State& state) {
    Fixture f;
    if (!f.save()) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        f.ctx.doc.CurFileName = f.path;
        if (OpenDataFile(f.ctx) != LoadResult::Ok) {
            state.SkipWithError("the file did not open");
            return;
        }
        benchmark::DoNotOptimize(f.ctx.doc.ChannelData.rec.data());
    }
    if (f.ctx.doc.ChCount(1, kGroups) != kSlots) {
        state.SkipWithError("the file did not open with full groups");
    }
}

// PrepareImage and EncodeImage together: what a write does before its first frame.
void BM_EncodeImage(benchmark::State& state) {
    Fixture f;
    RadioImage image{};
    for (auto _ : state) {
        PrepareImage(image);
        EncodeImage(f.ctx.doc, image);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
}

void BM_DecodeImage(benchmark::State& state) {
    Fixture f;
    RadioImage image{};
    PrepareImage(image);
    EncodeImage(f.ctx.doc, image);
    for (auto _ : state) {
        DecodeImage(f.ctx.doc, image);
        benchmark::DoNotOptimize(f.ctx.doc.ChannelData.rec.data());
        benchmark::ClobberMemory();
    }
    if (f.ctx.doc.ChCount(1, kGroups) != kSlots) {
        state.SkipWithError("the image did not decode to full groups");
    }
}

BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeImage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace halvoric

BENCHMARK_MAIN();
