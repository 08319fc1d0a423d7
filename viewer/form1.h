// Form1: the viewer's window as the program drives it. It fills the frame table from the
// 36 image holders, then plays the cycle for ever, one frame per loop pass, paced by a
// busy count; the handlers of the picture area only write player state, and the next loop
// pass acts on it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "forms/forms.h"
#include "variant/paced_loop.h"
#include "variant/variant.h"

class Form1 : public rt::FormHandlers {
public:
    explicit Form1(rt::Forms& forms, std::chrono::nanoseconds countStep = rt::kCountStep);

    // Fills the frame table, writes the start state and runs the playback loop; never returns.
    void Form_Activate() override;
    void Picture1_KeyPress(std::int16_t& KeyAscii) override;
    void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void Picture1_Click() override;
    void Picture1_DblClick() override;

    // Counts from 0 to k, every step made, then runs one pending-event pass.
    void Delay();

    // Entry of the frame table; an index outside 0 to 35 raises the out-of-bounds error.
    const rt::PictureRef& frame(std::int32_t index) const;
    // Counting steps made by all calls of Delay so far.
    std::uint64_t countedSteps() const { return countedSteps_; }

    // Player state. Every variable is empty until first written; empty counts as 0.
    rt::Variant k;    // delay count: Delay counts from 0 up to k
    rt::Variant l;    // frame index, 0 to 17: the position in the cycle
    rt::Variant m;    // play-backwards flag: 1 while playing backwards
    rt::Variant mm;   // play-forwards flag: 1 while playing forwards after a play command
    rt::Variant n;    // play command: 1 running, 0 paused; -1, 3, -2, 2 wait for the next pass
    rt::Variant m1;   // m saved on entering scrub mode
    rt::Variant mm1;  // mm saved on entering scrub mode
    rt::Variant n1;   // n saved on entering scrub mode
    rt::Variant nm;   // mouse mode: 0 or empty speed mode, 1 scrub mode
    rt::Variant yyy;  // Y of the last pointer movement in scrub mode
    rt::Variant hl;   // ratio index: 0 the "8:1" set, 1 the "15:1" set

private:
    void fillFrames();
    void writeStartState();
    void loopPass();
    void commandStep();
    void movementRules();
    void showFrame();
    void showRatioText();
    void endSequence();

    static constexpr std::int32_t kFrames = 36;  // the frame table's entries, one a holder

    rt::Forms& forms_;
    std::chrono::nanoseconds countStep_;
    std::uint64_t countedSteps_ = 0;
    // Entries 0-17 the "8:1" set, 18-35 the "15:1" set.
    std::array<rt::PictureRef, kFrames> frames_;
};
