// Cost of finding the stored values the radio cannot hold: the document as
// the radio holds it after a write (each current-row change of the channel
// window asks for it) and the whole list a write asks about.

#include <benchmark/benchmark.h>

#include "engine/document/defaults.h"
#include "engine/link/image.h"
#include "engine/link/stored_values.h"
#include "engine/text/text_entry.h"

namespace halvoric {
namespace {

Document DefaultDocument() {
    Document doc;
    InitBuiltInDefaults(doc);
    return doc;
}

void BM_WrittenDocument(benchmark::State& state) {
    const Document doc = DefaultDocument();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WrittenDocument(doc));
    }
}

void BM_ValuesTheRadioCannotHold(benchmark::State& state) {
    Document doc = DefaultDocument();
    doc.RadioData.tone(1).Step[2].LenCode = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValuesTheRadioCannotHold(doc, kEnglish));
    }
}

BENCHMARK(BM_WrittenDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValuesTheRadioCannotHold)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace halvoric

BENCHMARK_MAIN();
