// The handlers of the picture area: keys, pointer movement, clicks, double-clicks and the end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/player_fixture.h"

namespace {

using namespace test;

// The variables a handler must leave alone, to compare before and after.
std::vector<rt::Variant> untouched(const Form1& f,
                                   std::initializer_list<rt::Variant Form1::*> vars) {
    std::vector<rt::Variant> values;
    for (auto v : vars) values.push_back(f.*v);
    return values;
}

TEST(KeyPress, KeyTableWritesTheCommandOrSwitchesTheSet) {
    const struct {
        std::int16_t code;
        rt::Variant n, hl;
    } cases[] = {
        {'-', i16(-1), i16(0)},
        {'+', i16(3), i16(0)},
        {',', i16(3), i16(0)},
        {'/', i16(-2), i16(0)},
        {'*', i16(2), i16(0)},
        {'.', i16(2), i16(0)},
        {' ', i16(1), i16(1)},
        // Not in the table: letters, digits, other signs, wide characters, negative codes.
        {'a', i16(1), i16(0)},
        {'0', i16(1), i16(0)},
        {'=', i16(1), i16(0)},
        {'8', i16(1), i16(0)},
        {'\r', i16(1), i16(0)},
        {0x12B, i16(1), i16(0)},
        {static_cast<std::int16_t>(0xFF0B), i16(1), i16(0)},  // fullwidth plus
    };
    const auto kept = {&Form1::l,   &Form1::m,  &Form1::mm,  &Form1::k, &Form1::nm,
                       &Form1::yyy, &Form1::n1, &Form1::mm1, &Form1::m1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Player p;
        p.form.n = i16(1), p.form.hl = i16(0), p.form.l = i16(4), p.form.k = i32(1000000);
        const auto before = untouched(p.form, kept);
        std::int16_t code = c.code;
        p.form.Picture1_KeyPress(code);
        EXPECT_EQ(p.form.n, c.n);
        EXPECT_EQ(p.form.hl, c.hl);
        EXPECT_EQ(code, c.code);  // the code goes back unchanged
        EXPECT_EQ(before, untouched(p.form, kept));
        EXPECT_EQ(p.forms.hideCalls, 0);
    }
}

TEST(KeyPress, SpaceFromEmptySelectsTheSecondSet) {
    Player p;
    std::int16_t space = ' ';
    p.form.Picture1_KeyPress(space);
    EXPECT_EQ(p.form.hl, i16(1));
    p.form.Picture1_KeyPress(space);
    EXPECT_EQ(p.form.hl, i16(0));
}

TEST(MouseMove, SpeedModeSetsTheCountFromThePointer) {
    const struct {
        float x, y, k;
    } cases[] = {
        {0.f, 10.f, 0.f},  // left edge: fastest
        {5.f, 0.f, 0.f},   // top edge: fastest
        {1.5f, 2.f, 210.f},
        {14.882728f, 29.84375f, 31090.947265625f},  // bottom-right corner of the scale
        {-1.f, 2.f, -140.f},                        // left of the area: no count at all
        {2.f, -0.5f, -70.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Player p;
        p.form.n = i16(3), p.form.yyy = single(4.f);
        std::int16_t button = 1, shift = 0;  // a held button makes no difference
        float x = c.x, y = c.y;
        p.form.Picture1_MouseMove(button, shift, x, y);
        EXPECT_EQ(p.form.k, single(c.k));
        EXPECT_EQ(p.form.n, i16(3));
        EXPECT_EQ(p.form.yyy, single(4.f));
    }
}

TEST(MouseMove, SpeedModeCountStaysBelowTheLimitWithinTheWindow) {
    Player p;
    std::int16_t b = 0, s = 0;
    float x = 598 * 14.8827276f / 599, y = 690 / 25.6f;  // last visible column and row
    p.form.Picture1_MouseMove(b, s, x, y);
    EXPECT_EQ(p.form.k.type(), rt::Variant::Type::Single);
    EXPECT_LT(p.form.k.number(), 28033);
}

TEST(MouseMove, ProductFaultRaisesTheFloatingPointErrorAndWritesNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float x, y;
        rt::ErrorNumber error;
    } cases[] = {
        {std::nanf(""), 1.f, rt::ErrorNumber::InvalidFloatOp},
        {inf, 0.f, rt::ErrorNumber::InvalidFloatOp},
        {inf, 2.f, rt::ErrorNumber::Overflow},
        {1e20f, 1e20f, rt::ErrorNumber::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Player p;
        p.form.k = i32(1000000);
        std::int16_t b = 0, s = 0;
        float x = c.x, y = c.y;
        EXPECT_TRUE(raisesError([&] { p.form.Picture1_MouseMove(b, s, x, y); }, c.error));
        EXPECT_EQ(p.form.k, i32(1000000));
    }
}

TEST(MouseMove, ScrubModeStepsByTheDirectionOfMovement) {
    const struct {
        const char* what;
        rt::Variant yyyBefore;
        float y;
        rt::Variant n;
    } cases[] = {
        {"first ever, yyy empty", rt::Variant(), 3.f, i16(2)},
        {"first ever at the top edge", rt::Variant(), 0.f, i16(2)},
        {"down", single(3.f), 3.5f, i16(2)},
        {"sideways", single(3.f), 3.f, i16(2)},
        {"up", single(3.f), 2.f, i16(-2)},
        {"above the area, yyy empty", rt::Variant(), -0.5f, i16(-2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player p;
        p.form.nm = i16(1), p.form.yyy = c.yyyBefore, p.form.n = i16(1);
        std::int16_t b = 0, s = 0;
        float x = 7.f, y = c.y;
        p.form.Picture1_MouseMove(b, s, x, y);
        EXPECT_EQ(p.form.n, c.n);
        EXPECT_EQ(p.form.k, i32(80000));
        EXPECT_EQ(p.form.yyy, single(c.y));
    }
}

TEST(Click, SavesOnEnteringAndRestoresOnLeavingWithTypes) {
    Player p;
    p.form.n = i16(1);  // running, m and mm still empty
    p.form.Picture1_Click();
    EXPECT_EQ(p.form.nm, i16(1));
    EXPECT_EQ(p.form.n1, i16(1));
    EXPECT_TRUE(p.form.mm1.isEmpty());
    EXPECT_TRUE(p.form.m1.isEmpty());
    p.form.n = i16(0), p.form.mm = i16(0), p.form.m = i16(0), p.form.k = i32(80000);
    p.form.Picture1_Click();
    EXPECT_EQ(p.form.nm, i16(0));
    EXPECT_EQ(p.form.n, i16(1));
    EXPECT_TRUE(p.form.mm.isEmpty());
    EXPECT_TRUE(p.form.m.isEmpty());
    EXPECT_EQ(p.form.k, i32(80000));  // the pace is not restored
    EXPECT_EQ(p.form.n1, i16(1));     // the saved state stays
}

const PassCase kInputCases[] = {
    // Scrub mode from running: the first movement moves one frame, then each one more.
    {"scrub_down_up",
     {{2, {click()}}, {3, {move(1, 5)}}, {5, {move(1, 6)}}, {6, {move(1, 4)}}},
     {1, 2, 3, 4, 4, 5, 4, 4}},
    // Entered while playing forwards: the first movement only stops on the frame shown.
    {"scrub_after_play_stops",
     {{1, {key('+')}}, {2, {click()}}, {3, {move(1, 1)}}, {4, {move(1, 2)}}},
     {1, 3, 4, 4, 5}},
    // Backwards, scrub down twice, leave: plays backwards from the frame scrubbing reached.
    {"scrub_then_resume_backwards",
     {{3, {key('-')}}, {4, {click()}}, {5, {move(1, 5)}}, {6, {move(1, 6)}}, {7, {click()}}},
     {1, 2, 3, 1, 0, 0, 1, 0, 17}},
    // Two clicks in one pass undo a command that came between them.
    {"two_clicks_undo_command", {{2, {click(), key('-'), click()}}}, {1, 2, 3, 4}},
    // Two clicks in scrub mode put the saved play state back and stay in scrub mode.
    {"two_clicks_in_scrub_mode",
     {{1, {click()}}, {2, {move(1, 1)}}, {3, {click(), click()}}},
     {1, 2, 3, 4, 5}},
    // The movement and the leaving click in one pass: the restore wins, no step.
    {"move_then_leave_in_one_pass", {{1, {click()}}, {2, {move(1, 1), click()}}}, {1, 2, 3, 4}},
    // A command not yet applied at the entering click comes back with the restore.
    {"pending_command_restored",
     {{2, {key('+'), click()}}, {3, {move(1, 1)}}, {4, {click()}}},
     {1, 2, 4, 4, 6, 7}},
    // Keys in scrub mode last until the leaving click; a switch of the set stays.
    {"space_in_scrub_mode_stays",
     {{1, {click()}}, {2, {key(' ')}}, {3, {click()}}},
     {1, 2, 21, 22},
     u"15:1"},
    {"plus_in_scrub_mode_ends_at_leaving",
     {{1, {key('.')}}, {2, {click()}}, {3, {key('+')}}, {5, {click()}}},
     {1, 2, 2, 4, 5, 5, 5}},
    // Several movements in one pass: the last direction counts, one step at most.
    {"several_moves_one_step",
     {{1, {click()}}, {2, {move(1, 5), move(1, 6), move(1, 2)}}},
     {1, 2, 1, 1}},
};

class InputRules : public testing::TestWithParam<PassCase> {};
TEST_P(InputRules, ShowTheEntriesTheRulesGive) { expectShown(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Sequences, InputRules, testing::ValuesIn(kInputCases), caseName);

TEST(LoadingPhase, WhatTheHandlersLeaveForPlayback) {
    const struct {
        const char* what;
        std::vector<std::pair<int, std::vector<rt::InputEvent>>> loading, playing;
        std::vector<int> shown;
    } cases[] = {
        {"plus without a click changes nothing", {{3, {key('+')}}}, {}, {1, 2, 3}},
        {"space changes nothing", {{3, {key(' ')}}}, {}, {1, 2, 3}},
        {"speed move changes nothing", {{3, {move(0, 0)}}}, {}, {1, 2, 3}},
        // "+" then a click: scrub mode at the start, and leaving it brings the command back.
        {"plus then click", {{3, {key('+')}}, {4, {click()}}}, {{2, {click()}}}, {1, 2, 4, 5}},
        // One click: scrub mode; the first movement steps and pauses; leaving stays paused.
        {"one click", {{3, {click()}}}, {{3, {move(1, 1)}}, {4, {click()}}}, {1, 2, 3, 4, 4, 4}},
        // An even number of clicks leaves nothing behind.
        {"two clicks", {{3, {click()}}, {7, {click()}}}, {{2, {move(9, 9)}}}, {1, 2, 3, 4}},
        // The Y of a scrub movement while loading is what the first later one compares with.
        {"scrub move keeps yyy",
         {{2, {click()}}, {3, {move(1, 10)}}},
         {{2, {move(1, 5)}}},
         {1, 2, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player p;
        for (const auto& [pass, events] : c.loading) p.forms.duringLoading(pass, events);
        for (const auto& [pass, events] : c.playing) p.forms.afterLoopPass(pass, events);
        const int passes = static_cast<int>(c.shown.size());
        p.forms.playLoopPasses(passes);
        ASSERT_EQ(p.run(), Ended::ScriptDone);
        EXPECT_EQ(p.shown(passes), c.shown);
        EXPECT_EQ(p.forms.loopPass(1).text, u"8:1");
    }
}

// The end sequence: Escape or a double-click, while loading or while playing.
TEST(ProgramEnd, EscapeAndDoubleClickEndAtOnce) {
    const struct {
        const char* what;
        bool loading;
        rt::InputEvent event;
    } cases[] = {
        {"escape while loading", true, key(27)},
        {"double-click while loading", true, dblClick()},
        {"escape while playing", false, key(27)},
        {"double-click while playing", false, dblClick()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player p;
        if (c.loading)
            p.forms.duringLoading(5, {c.event, key('+')});
        else
            p.forms.afterLoopPass(3, {c.event, key('+')});
        p.forms.playLoopPasses(10);
        EXPECT_EQ(p.run(), Ended::ProgramEnd);
        EXPECT_EQ(p.forms.hideCalls, 1);
        EXPECT_TRUE(p.forms.ended);
        // Nothing of the program runs after the end: no later pass, no later handler.
        EXPECT_EQ(p.forms.passes(), c.loading ? 6u : 38u);
        if (c.loading) {
            EXPECT_TRUE(p.form.n.isEmpty());
            EXPECT_NE(p.form.frame(6), nullptr);  // the fill stopped after entry 6
            EXPECT_EQ(p.form.frame(7), nullptr);
            EXPECT_EQ(p.form.frame(35), nullptr);
        } else {
            EXPECT_EQ(p.form.n, i16(1));
        }
    }
}

TEST(ProgramEnd, FailingWindowMethodRaisesAndChangesNothing) {
    for (rt::InputEvent e : {key(27), dblClick()}) {
        Player p;
        p.forms.hideStatus = kFailed;
        p.forms.afterLoopPass(2, {e});
        p.forms.playLoopPasses(5);
        EXPECT_EQ(p.run(), Ended::RuntimeError);
        EXPECT_EQ(p.errorNumber, static_cast<int>(rt::ErrorNumber::ObjectFailed));
        EXPECT_FALSE(p.forms.ended);
        EXPECT_EQ(p.form.n, i16(1));
        EXPECT_EQ(p.form.l, i16(2));
        EXPECT_TRUE(p.form.hl == i16(0));
    }
}

}  // namespace
