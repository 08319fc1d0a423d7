/*
 * Works out the entry the rules show at each pass by running Form1 on the scripted runtime, then
 * runs Form1 on the Qt runtime with the same seed and compares the two pass by pass. Both runs
 * draw one batch per pending-event pass from a RandomInput of the same seed and write 0 to k after
 * the pass, so index p of the model's list matches pass p of the real run. A RunDone thrown from a
 * pass hook leaves the form's loop once the wanted passes are made. Memory is read from
 * /proc/self/statm.
 */
#include "player_runs.h"

#include <unistd.h>

#include <chrono>
#include <fstream>

#include "form1.h"
#include "forms/widgets.h"
#include "hooked_forms.h"
#include "random_input.h"
#include "support/form1_passes.h"
#include "support/scripted_forms.h"
#include "support/variants.h"

namespace reliability {
namespace {

// Thrown by a pass hook to leave the endless loop once the run has made its passes.
struct RunDone {};

// Writes 0 to form.k after every pass in both runs, so the model and the real run stay in step.
void zeroCount(Form1& form) { form.k = support::i16(0); }

// The scripted runtime, fed one random batch a pass; records the entry shown at each pass.
class ModelForms : public test::ScriptedForms {
public:
    ModelForms(std::uint64_t seed, std::size_t passes) : input_(seed), passes_(passes) {
        entries_.reserve(passes);
    }
    // The entry is recorded before this pass's batch is delivered, just as realRun checks before
    // posting; the throw stops the run at exactly passes_ entries.
    void doEvents() override {
        entries_.push_back(static_cast<std::int8_t>(shownNow()));
        if (entries_.size() == passes_) throw RunDone{};
        for (const auto& e : input_.batch()) rt::deliver(form_, e);
        zeroCount(form_);
    }
    // Form_Activate calls doEvents on each pass; only RunDone is caught here, so any other
    // exception reaches the caller.
    std::vector<std::int8_t> run() {
        try {
            form_.Form_Activate();
        } catch (const RunDone&) {
        }
        return std::move(entries_);
    }

private:
    Form1 form_{*this, std::chrono::nanoseconds{0}};
    RandomInput input_;
    std::size_t passes_;
    std::vector<std::int8_t> entries_;
};

// Example: pass 40 showing entry 20 expects "15:1", and entry 5 expects "8:1".
std::u16string expectedText(std::size_t pass, int entry) {
    if (pass < support::kLoadingPasses) return u"";  // the description gives Text2 no text
    return entry >= 18 ? u"15:1" : u"8:1";
}

}  // namespace

std::vector<std::int8_t> modelEntries(std::uint64_t seed, std::size_t passes) {
    return ModelForms(seed, passes).run();
}

// The second field of statm counts resident pages; if the file cannot be read, the result stays 0.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

RealRun realRun(std::span<const std::uint8_t> description, std::uint64_t seed,
                std::span<const std::int8_t> expected, std::size_t warmUpPasses) {
    RealRun r;
    HookedForms forms(rt::loadWindow(description));
    Form1 form(forms);
    const support::EntryIndex entryOf(forms);
    const auto& picture1 = static_cast<rt::qt::PictureBox&>(*forms.widget("Picture1"));
    const auto& text2 = static_cast<rt::qt::TextBox&>(*forms.widget("Text2"));
    RandomInput input(seed);
    const auto started = std::chrono::steady_clock::now();

    // The entry at index pass is checked before the count goes up, so with 3 expected entries
    // passes 0 to 2 are checked and the run stops at 3 without posting more input.
    forms.beforePass = [&] {
        const std::size_t pass = r.passes;
        const int shown = entryOf(picture1.picture());
        if (shown != expected[pass] || text2.text().toStdU16String() != expectedText(pass, shown)) {
            r.fault = "pass " + std::to_string(pass) + " shows entry " + std::to_string(shown) +
                      " with \"" + text2.text().toStdString() + "\"; the rules give entry " +
                      std::to_string(expected[pass]);
            throw RunDone{};
        }
        if (pass >= warmUpPasses) {
            // The baseline is taken at the warm-up pass; the highest value is sampled only on
            // every 1000th pass.
            if (pass == warmUpPasses) r.rssAfterWarmUp = r.rssHighest = residentBytes();
            if (pass % 1000 == 0) r.rssHighest = std::max(r.rssHighest, residentBytes());
        }
        if (++r.passes == expected.size()) throw RunDone{};
        for (const auto& e : input.batch()) forms.post(e);
    };
    forms.afterPass = [&] { zeroCount(form); };
    // A mismatch also leaves through RunDone, with its fault already set.
    try {
        forms.run(form);
    } catch (const RunDone&) {
    } catch (const rt::RuntimeError& e) {
        r.fault = "run-time error " + std::to_string(e.number()) + ": " + e.what();
    } catch (const rt::ProgramEnd&) {
        r.fault = "the program ended";
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    r.rssAtEnd = residentBytes();
    // This includes the final reading, since the last sample may predate it.
    r.rssHighest = std::max(r.rssHighest, r.rssAtEnd);
    return r;
}

}  // namespace reliability
