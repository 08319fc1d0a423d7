// Filling the frame table, the start state, the loop's passes and the count of Delay.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include "support/player_fixture.h"

namespace {

using namespace test;

TEST(FrameStore, EntryIHoldsThePictureOfImageIPlusOne) {
    Player p;
    p.forms.runFor(support::kLoadingPasses);  // the whole loading phase
    EXPECT_EQ(p.run(), Ended::ScriptDone);
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.form.frame(i), p.forms.control("Image" + std::to_string(i + 1)).picture());
        EXPECT_EQ(p.forms.entryOf(p.form.frame(i)), i);  // also entries 10, 11, 12
    }
}

TEST(FrameStore, RefusesIndexesOutsideTheTable) {
    Player p;
    for (int index : {-1, 36, 1000, INT32_MIN}) {
        EXPECT_TRUE(raisesError([&] { p.form.frame(index); }, rt::ErrorNumber::OutOfBounds))
            << index;
    }
}

TEST(FrameStore, LoadingShowsEntryZeroBeforeTheFirstPassAndMakes35Passes) {
    Player p;
    p.forms.playLoopPasses(1);
    EXPECT_EQ(p.run(), Ended::ScriptDone);
    EXPECT_EQ(p.forms.picture1SetsBeforeFirstPass(), 1);
    const auto& seen = p.forms.seen();
    for (std::size_t pass = 0; pass < support::kLoadingPasses; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(seen[pass].entry, 0);
        EXPECT_EQ(seen[pass].text, u"");
    }
    EXPECT_EQ(p.forms.loopPass(1).entry, 1);  // the pass after them is the first loop pass
    EXPECT_EQ(p.forms.loopPass(1).text, u"8:1");
}

TEST(PlaybackLoop, RunsTheFirstSetForwardsInCycleOrder) {
    Player p;
    p.forms.playLoopPasses(20);
    EXPECT_EQ(p.run(), Ended::ScriptDone);
    EXPECT_EQ(p.shown(20), (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8, 9, 10,
                                             11, 12, 13, 14, 15, 16, 17, 0, 1, 2}));
    for (int pass = 1; pass <= 20; ++pass) EXPECT_EQ(p.forms.loopPass(pass).text, u"8:1");
}

TEST(PlaybackLoop, StartStateOverridesNKHlAndKeepsTheRest) {
    Player p;
    p.form.n = i16(-2), p.form.k = single(3.f), p.form.hl = i16(1);
    p.form.nm = i16(1), p.form.n1 = i16(3), p.form.mm1 = i16(0), p.form.m1 = i16(1);
    p.form.yyy = single(7.5f);
    p.forms.runFor(support::kLoadingPasses);
    EXPECT_EQ(p.run(), Ended::ScriptDone);  // stops in the first Delay, after the first pass
    EXPECT_EQ(p.form.n, i16(1));
    EXPECT_EQ(p.form.k, i32(1000000));
    EXPECT_EQ(p.form.hl, i16(0));
    EXPECT_EQ(p.form.nm, i16(1));
    EXPECT_EQ(p.form.n1, i16(3));
    EXPECT_EQ(p.form.mm1, i16(0));
    EXPECT_EQ(p.form.m1, i16(1));
    EXPECT_EQ(p.form.yyy, single(7.5f));
    EXPECT_EQ(p.form.l, i16(1));
    EXPECT_TRUE(p.form.m.isEmpty());
    EXPECT_TRUE(p.form.mm.isEmpty());
}

TEST(PlaybackLoop, EmptyPlayCommandLeavesThePlayerPaused) {
    // One click while loading (n still empty) and one after the start: n comes back empty.
    Player p;
    p.forms.duringLoading(3, {click()});
    p.forms.afterLoopPass(2, {click()});
    p.forms.playLoopPasses(6);
    EXPECT_EQ(p.run(), Ended::ScriptDone);
    EXPECT_EQ(p.shown(6), (std::vector<int>{1, 2, 2, 2, 2, 2}));
    EXPECT_TRUE(p.form.n.isEmpty());
}

class LoopRules : public testing::TestWithParam<PassCase> {};

TEST_P(LoopRules, ShowTheEntriesTheRulesGive) { expectShown(GetParam()); }

const PassCase kPassCases[] = {
    // Paused at 5, then play forwards: two frames in the pass that applies it.
    {"paused_then_play_forwards", {{4, {key('.')}}, {5, {key('+')}}}, {1, 2, 3, 4, 5, 7, 8, 9}},
    // Playing forwards at 9, a step forward keeps 9 and pauses; the next moves to 10.
    {"step_after_play_keeps_frame",
     {{1, {key('+')}}, {8, {key('.')}}, {9, {key('.')}}},
     {1, 3, 4, 5, 6, 7, 8, 9, 9, 10, 10}},
    // Running from the start, a step back after pass 4 shows 3 and pauses.
    {"step_back_while_running", {{4, {key('/')}}}, {1, 2, 3, 4, 3, 3, 3}},
    // At 1 in any mode, play backwards shows 17, then 16, 15.
    {"play_backwards_across_zero", {{1, {key('-')}}}, {1, 17, 16, 15}},
    // Paused at 5, the space shows entry 23 with "15:1" and l stays 5.
    {"space_while_paused", {{4, {key('.')}}, {5, {key(' ')}}}, {1, 2, 3, 4, 5, 23, 23}, u"15:1"},
    // The keys of each pair act alike.
    {"comma_plays_forwards", {{4, {key('.')}}, {5, {key(',')}}}, {1, 2, 3, 4, 5, 7, 8}},
    {"star_steps_forward", {{4, {key('*')}}}, {1, 2, 3, 4, 5, 5}},
    // Ends of the cycle.
    {"play_forwards_at_16_shows_0",
     {{17, {key('/')}}, {18, {key('+')}}},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 16, 0, 1}},
    {"step_back_at_0_paused", {{1, {key('/')}}, {2, {key('/')}}}, {1, 0, 17, 17}},
    {"step_forward_at_17_paused",
     {{1, {key('/')}}, {2, {key('/')}}, {3, {key('.')}}},
     {1, 0, 17, 0, 0}},
    {"step_forward_at_0_playing_backwards", {{2, {key('-')}}, {3, {key('.')}}}, {1, 2, 0, 0, 0}},
    {"first_step_forward_after_start", {{1, {key('.')}}}, {1, 2, 2}},
    // Several events in one pass: the later command wins; every space switches again.
    {"minus_then_plus_in_one_pass", {{3, {key('-'), key('+')}}}, {1, 2, 3, 5, 6}},
    {"play_then_step_in_one_pass", {{3, {key('+'), key('.')}}}, {1, 2, 3, 4, 4}},
    {"two_spaces_keep_the_set", {{3, {key(' '), key(' ')}}}, {1, 2, 3, 4, 5}},
    {"three_spaces_switch_once", {{3, {key(' '), key(' '), key(' ')}}}, {1, 2, 3, 22, 23}, u"15:1"},
    {"space_keeps_playing_in_other_set",
     {{2, {key('-')}}, {3, {key(' ')}}},
     {1, 2, 0, 35, 34},
     u"15:1"},
    // Characters outside the table change nothing.
    {"other_characters_do_nothing",
     {{2, {key('a'), key('1'), key('='), key('\t'), key(u'\u03B1')}}},
     {1, 2, 3, 4}},
};

INSTANTIATE_TEST_SUITE_P(WorkedPasses, LoopRules, testing::ValuesIn(kPassCases), caseName);

// Every step key after every play key, from a pause at 5 (the play key moves two frames).
// In two pending-event passes the play key is applied first, and the step then keeps the
// frame it reached; the next step moves one frame. In one pass the step key alone counts,
// measured against the paused player: one frame.
std::vector<PassCase> stepAfterPlayCases() {
    const struct {
        const char* name;
        char16_t key;
        int reached;  // entry shown by the pass that applies the play key
    } plays[] = {{"plus", '+', 7}, {"comma", ',', 7}, {"minus", '-', 3}};
    const struct {
        const char* name;
        char16_t key;
        int direction;
    } steps[] = {{"slash", '/', -1}, {"star", '*', +1}, {"period", '.', +1}};
    static std::deque<std::string> names;  // PassCase keeps a plain pointer to its name
    std::vector<PassCase> cases;
    for (const auto& play : plays) {
        for (const auto& step : steps) {
            const int r = play.reached;
            names.push_back(std::string(play.name) + "_then_" + step.name);
            cases.push_back({names.back().c_str(),
                             {{4, {key('.')}},
                              {5, {key(play.key)}},
                              {6, {key(step.key)}},
                              {8, {key(step.key)}}},
                             {1, 2, 3, 4, 5, r, r, r, r + step.direction}});
            names.push_back(names.back() + "_in_one_pass");
            cases.push_back({names.back().c_str(),
                             {{4, {key('.')}}, {5, {key(play.key), key(step.key)}}},
                             {1, 2, 3, 4, 5, 5 + step.direction, 5 + step.direction}});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StepAfterPlay, LoopRules, testing::ValuesIn(stepAfterPlayCases()),
                         caseName);

// A failed call on Picture1 or Text2, or a shown entry outside the table, raises the
// runtime's error out of Form_Activate: no procedure catches it, and no later pass runs.
TEST(PlaybackLoop, FailuresRaiseTheRuntimesErrorAndEndTheLoop) {
    constexpr int kObjectFailed = static_cast<int>(rt::ErrorNumber::ObjectFailed);
    constexpr int kOutOfBounds = static_cast<int>(rt::ErrorNumber::OutOfBounds);
    // Writes a value into Form1's state after loop pass `pass`, as a handler could.
    auto write = [](int pass, rt::Variant Form1::*var, rt::Variant value) {
        return [=](Player& p) {
            p.forms.hookAfterLoopPass(pass, [&p, var, value] { p.form.*var = value; });
        };
    };
    // Pauses on 3 and switches to the "15:1" set, so that pass 4 shows 21.
    auto pausedInSecondSet = [](Player& p) {
        p.forms.afterLoopPass(2, {key('.')});
        p.forms.afterLoopPass(3, {key(' ')});
    };
    const struct {
        const char* what;
        std::function<void(Player&)> arrange;
        int error;           // 0: none, the loop runs on
        std::size_t passes;  // pending-event passes made
        int shown;           // entry on screen at the end (-1: none yet)
        std::u16string text;
    } cases[] = {
        {"picture of entry 0 while the frames load",
         [](Player& p) { p.forms.picture1Fails[0] = kFailed; }, kObjectFailed, 0, -1, u""},
        {"picture in the first loop pass", [](Player& p) { p.forms.picture1Fails[1] = kFailed; },
         kObjectFailed, 35, 0, u""},
        {"picture in loop pass 6", [](Player& p) { p.forms.picture1Fails[6] = -1; }, kObjectFailed,
         40, 5, u"8:1"},
        {"text 8:1 in the first loop pass", [](Player& p) { p.forms.text2Fails[0] = kFailed; },
         kObjectFailed, 35, 1, u""},
        {"text 15:1 in loop pass 5",
         [&](Player& p) {
             pausedInSecondSet(p);
             p.forms.text2Fails[4] = kFailed;
         },
         kObjectFailed, 39, 21, u"15:1"},
        // The shown entry 18 * hl + l outside 0 to 35, reached by the next loop pass.
        {"hl 2: entry 40", write(3, &Form1::hl, i16(2)), kOutOfBounds, 38, 3, u"8:1"},
        {"hl 1000: entry 18004", write(3, &Form1::hl, i16(1000)), kOutOfBounds, 38, 3, u"8:1"},
        {"hl -1: entry -14", write(3, &Form1::hl, i16(-1)), kOutOfBounds, 38, 3, u"8:1"},
        {"l -2 while running: entry -1", write(3, &Form1::l, i16(-2)), kOutOfBounds, 38, 3, u"8:1"},
        {"l 18 in the second set: entry 36",
         [&](Player& p) {
             pausedInSecondSet(p);
             write(4, &Form1::l, i16(18))(p);
         },
         kOutOfBounds, 39, 21, u"15:1"},
        // The ends of the table are shown.
        {"l 17 in the second set: entry 35",
         [&](Player& p) {
             pausedInSecondSet(p);
             write(4, &Form1::l, i16(17))(p);
         },
         0, 42, 35, u"15:1"},
        {"l 0 in the first set while paused: entry 0",
         [&](Player& p) {
             p.forms.afterLoopPass(2, {key('.')});
             write(4, &Form1::l, i16(0))(p);
         },
         0, 42, 0, u"8:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player p;
        c.arrange(p);
        p.forms.playLoopPasses(8);
        EXPECT_EQ(p.run(), c.error ? Ended::RuntimeError : Ended::ScriptDone);
        EXPECT_EQ(p.errorNumber, c.error) << p.errorWords;
        EXPECT_EQ(p.forms.passes(), c.passes);
        EXPECT_EQ(p.forms.shownNow(), c.shown);
        EXPECT_EQ(p.forms.textNow(), c.text);
    }
}

TEST(Delay, CountsKPlusOneStepsThenMakesOnePass) {
    const struct {
        rt::Variant k;
        std::uint64_t steps;
    } cases[] = {
        {i16(-1), 0},        {i16(0), 1},         {single(12.5f), 13},
        {single(-0.25f), 0}, {i32(80000), 80001}, {i32(1000000), 1000001},
        {rt::Variant(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k.number());
        Player p;
        p.forms.runFor(1);
        p.form.k = c.k;
        p.form.Delay();
        EXPECT_EQ(p.form.countedSteps(), c.steps);
        EXPECT_EQ(p.forms.passes(), 1u);
    }
}

// Form1 paces its count: with a step time, Delay never ends before k + 1 steps' time.
TEST(Delay, TakesAtLeastItsStepsTime) {
    const struct {
        rt::Variant k;
        std::chrono::nanoseconds step;
        std::chrono::nanoseconds atLeast;
    } cases[] = {
        {i32(20000), std::chrono::microseconds(1), std::chrono::microseconds(20001)},
        {single(12.5f), std::chrono::milliseconds(1), std::chrono::milliseconds(13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k.number());
        ScriptedForms forms;
        Form1 form(forms, c.step);
        forms.bind(form);
        forms.runFor(1);
        form.k = c.k;
        const auto start = std::chrono::steady_clock::now();
        form.Delay();
        EXPECT_GE(std::chrono::steady_clock::now() - start, c.atLeast);
    }
}

}  // namespace
