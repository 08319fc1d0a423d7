// The flood: ten thousand events queued at once are all handled in the one pending-event pass
// that follows, one at a time in order of arrival, each handler seeing what the earlier ones
// wrote: the last command, count and pointer Y win, and every space and click toggles.
#include <gtest/gtest.h>

#include "form1.h"
#include "hooked_forms.h"
#include "random_input.h"
#include "support/form1_passes.h"
#include "support/player_fixture.h"
#include "support/test_frames.h"
#include "support/variants.h"

namespace {

using namespace reliability;

constexpr int kFloodSize = 10000;
constexpr int kFloodAfterLoopPass = 3;
constexpr std::size_t kFloodPass = support::loopPassAt(kFloodAfterLoopPass);

// Passes every call on to Form1 and notes each handled event.
struct RecordingHandlers : rt::FormHandlers {
    explicit RecordingHandlers(Form1& f) : form(f) {}
    void Form_Activate() override { form.Form_Activate(); }
    void Picture1_KeyPress(std::int16_t& c) override {
        handled.push_back(describe(rt::event::KeyPress{c}));
        form.Picture1_KeyPress(c);
    }
    void Picture1_MouseMove(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        handled.push_back(describe(rt::event::MouseMove{b, s, x, y}));
        form.Picture1_MouseMove(b, s, x, y);
    }
    void Picture1_Click() override {
        handled.push_back(describe(rt::event::Click{}));
        form.Picture1_Click();
    }
    void Picture1_DblClick() override {
        handled.push_back(describe(rt::event::DblClick{}));
        form.Picture1_DblClick();
    }
    Form1& form;
    std::vector<std::string> handled;
};

struct PlayerState {
    rt::Variant k, l, m, mm, n, m1, mm1, n1, nm, yyy, hl;
    explicit PlayerState(const Form1& f)
        : k(f.k),
          l(f.l),
          m(f.m),
          mm(f.mm),
          n(f.n),
          m1(f.m1),
          mm1(f.mm1),
          n1(f.n1),
          nm(f.nm),
          yyy(f.yyy),
          hl(f.hl) {}
    bool operator==(const PlayerState&) const = default;
};

// What the rules give for the variables that only the handlers write, read straight off the
// sequence: toggles count, and the last count and the last scrub-mode Y win.
struct HandlerResults {
    int spaces = 0, clicks = 0;
    rt::Variant k, yyy;
    explicit HandlerResults(const std::vector<rt::InputEvent>& events) {
        for (const auto& e : events) {
            if (const auto* key = std::get_if<rt::event::KeyPress>(&e)) spaces += key->code == ' ';
            if (std::holds_alternative<rt::event::Click>(e)) ++clicks;
            if (const auto* move = std::get_if<rt::event::MouseMove>(&e)) {
                const bool scrub = clicks % 2 == 1;  // speed mode before the first click
                k = scrub ? support::i32(80000)
                          : support::single(rt::toSingleChecked(double{move->x} * 70.0 * move->y));
                if (scrub) yyy = support::single(move->y);
            }
        }
    }
};

TEST(Flood, TenThousandQueuedEventsAreHandledInOnePassInOrderWithTheRulesResults) {
    RandomInput input(7);
    std::vector<rt::InputEvent> flood(kFloodSize);
    for (auto& e : flood) e = input.next();
    std::vector<std::string> posted;
    for (const auto& e : flood) posted.push_back(describe(e));

    // The rules' answer: the scripted runtime with the same flood after the same loop pass.
    test::Player model;
    model.forms.afterLoopPass(kFloodAfterLoopPass, flood);
    model.forms.playLoopPasses(kFloodAfterLoopPass + 1);
    ASSERT_EQ(model.run(), test::Ended::ScriptDone);

    HookedForms forms(rt::loadWindow(testing_frames::form1Blob()));
    Form1 form(forms);
    RecordingHandlers recording(form);
    const support::EntryIndex entryOf(forms);
    std::size_t pass = 0;
    std::size_t handledBefore = 0;
    std::optional<PlayerState> afterFlood;
    forms.beforePass = [&] {
        if (pass == kFloodPass + 1) throw test::ScriptDone{};
        if (pass == kFloodPass) {
            handledBefore = recording.handled.size();
            for (const auto& e : flood) forms.post(e);
        }
    };
    forms.afterPass = [&] {
        if (pass++ != kFloodPass) return;
        afterFlood.emplace(form);
        EXPECT_TRUE(forms.queued().empty());
    };
    EXPECT_THROW(forms.run(recording), test::ScriptDone);

    ASSERT_TRUE(afterFlood);
    const std::vector<std::string> handled(recording.handled.begin() + handledBefore,
                                           recording.handled.end());
    EXPECT_EQ(handled, posted);
    const HandlerResults rules(flood);
    EXPECT_EQ(afterFlood->hl, support::i16(rules.spaces % 2));
    EXPECT_EQ(afterFlood->nm, support::i16(rules.clicks % 2));
    EXPECT_EQ(afterFlood->k, rules.k);
    EXPECT_EQ(afterFlood->yyy, rules.yyy);
    // The whole state and the next frame, after the loop pass that follows, as the model has them.
    EXPECT_EQ(PlayerState(form), PlayerState(model.form));
    EXPECT_EQ(entryOf(static_cast<rt::qt::PictureBox&>(*forms.widget("Picture1")).picture()),
              model.forms.loopPass(kFloodAfterLoopPass + 1).entry);
}

}  // namespace
