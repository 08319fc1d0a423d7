// Start-up's pieces in isolation: reading the stored description, decoding the 36 frames
// serially (the yardstick) and in parallel, and the program's whole load of its window.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "description_reader.h"
#include "form1_description.h"
#include "forms/window_loader.h"
#include "serial_decode.h"
#include "stored_frames.h"

namespace {

void BM_ReadDescription(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::desc::readDescription(viewer::form1Description()));
}

void BM_DecodeSerialFresh(benchmark::State& state) {
    const auto files = bench::storedFrames();
    for (auto _ : state) benchmark::DoNotOptimize(bench::decodeSerially(files));
}

void BM_DecodeParallel(benchmark::State& state) {
    const auto files = bench::storedFrames();
    const std::vector<std::span<const std::uint8_t>> spans(files.begin(), files.end());
    for (auto _ : state) benchmark::DoNotOptimize(rt::decodeJpegs(spans));
}

void BM_LoadWindow(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rt::loadWindow(viewer::form1Description()));
}

BENCHMARK(BM_ReadDescription)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeSerialFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeParallel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Every picture gets fresh pages, as in a new process: without a fixed threshold the
    // allocator would serve later pictures from memory freed by earlier iterations.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
