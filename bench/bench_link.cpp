// Speed of a whole read and a whole write of the operation engine against
// the in-process simulated radio: raw (no wire time) in microseconds, and on
// the virtual clock with 9600-baud wire timing against the wire limit.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/document/prompter.h"
#include "engine/link/engine.h"
#include "engine/sim/sim_radio.h"
#include "engine/sim/virtual_link.h"

namespace halvoric {
namespace {

// Frames of the handshake and the end: PROGRAM 7 + 3, identity 1 + 16, END 3 + 1.
constexpr int kHandshakeBytes = 7 + 3 + 1 + 16 + 3 + 1;
constexpr int kReadBlocks = 1024;
constexpr int kReadExchangeBytes = 4 + 22;
constexpr int kWriteBlocks = 1012;
constexpr int kWriteExchangeBytes = 22 + 1;

double WireSeconds(int blocks, int exchangeBytes) {
    return (kHandshakeBytes + blocks * exchangeBytes) * 10.0 / 9600.0;
}

// One operation from command to end, everything answered as a user would.
struct Bench {
    explicit Bench(bool wireTiming) : host(&radio), link(ctx, host) {
        ctx.prompter = &prompter;
        ctx.versions.FirmVersionMap = {"V100", "V100"};
        InitBuiltInDefaults(ctx.doc);
        EncodeImage(ctx.doc, radio.memory);
        host.wireTiming = wireTiming;
        host.attach(link);
    }

    bool run(bool write) {
        write ? link.startWrite() : link.startRead();
        return host.run() && host.endedOk;
    }

    Context ctx;
    ScriptedPrompter prompter;
    SimRadio radio;
    VirtualLink host;
    RadioLink link;
};

void Operation(benchmark::State& state, bool write) {
    const int exchanges = 3 + (write ? kWriteBlocks : kReadBlocks);
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<Bench>(false);
        state.ResumeTiming();
        if (!bench->run(write)) {
            state.SkipWithError("the operation failed");
            return;
        }
        benchmark::DoNotOptimize(bench->link.image().data());
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["per_exchange"] = benchmark::Counter(
        exchanges, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The virtual clock shows whether the engine adds anything to the wire time.
void WireTimed(benchmark::State& state, bool write) {
    double virtualS = 0;
    for (auto _ : state) {
        Bench bench(true);
        if (!bench.run(write)) {
            state.SkipWithError("the operation failed");
            return;
        }
        virtualS = static_cast<double>(bench.host.nowMs()) / 1000.0;
    }
    const double limitS = write ? WireSeconds(kWriteBlocks, kWriteExchangeBytes)
                                : WireSeconds(kReadBlocks, kReadExchangeBytes);
    state.counters["virtual_s"] = virtualS;
    state.counters["wire_limit_s"] = limitS;
    state.counters["ratio"] = virtualS / limitS;
}

void BM_Read(benchmark::State& state) {
    Operation(state, false);
}
void BM_Write(benchmark::State& state) {
    Operation(state, true);
}
void BM_ReadWireTimed(benchmark::State& state) {
    WireTimed(state, false);
}
void BM_WriteWireTimed(benchmark::State& state) {
    WireTimed(state, true);
}

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWireTimed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteWireTimed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace halvoric

BENCHMARK_MAIN();
