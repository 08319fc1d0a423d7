// The pace: how long Form1's Delay lasts for a count to k, against (k + 1) steps of 50 ns.
// The runtime behind Form1 does nothing, so the figure is the count and its pacing alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "form1.h"

namespace {

// A runtime without a window: the pending-event pass has nothing to do.
class IdleForms : public rt::Forms {
public:
    rt::Control& control(std::string_view) override {
        throw rt::RuntimeError(rt::ErrorNumber::InvalidCall, "no controls");
    }
    void doEvents() override {}
    rt::Status hide() override { return 0; }
    [[noreturn]] void end() override { throw rt::ProgramEnd{}; }
};

void BM_Delay(benchmark::State& state) {
    IdleForms forms;
    Form1 form(forms);
    form.k = rt::Variant(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        form.Delay();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double due = (static_cast<double>(state.range(0)) + 1) * rt::kCountStep.count() * 1e-9;
    state.counters["due_ms"] = due * 1e3;
}

BENCHMARK(BM_Delay)->Arg(1000000)->Arg(80000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
