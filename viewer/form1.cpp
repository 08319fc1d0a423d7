#include "form1.h"

#include <string>

namespace {

// Constants of the player's rules are 16-bit integers unless said otherwise.
rt::Variant i16(std::int16_t v) { return rt::Variant(v); }

constexpr std::int32_t kStartCount = 1000000;  // start pace: about 50 ms a pass
constexpr std::int32_t kScrubCount = 80000;    // scrub pace: about 4 ms a pass
constexpr double kSpeedFactor = 70.0;          // speed mode: k = X * 70 * Y
constexpr std::int16_t kEscape = 27;

}  // namespace

Form1::Form1(rt::Forms& forms, std::chrono::nanoseconds countStep)
    : forms_(forms), countStep_(countStep) {}

void Form1::Form_Activate() {
    fillFrames();
    writeStartState();
    for (;;) loopPass();
}

// Entry i takes the picture of holder Image(i + 1): the holders are matched by name, not by
// their order in the window. Entry 0 is shown at once; a pending-event pass follows each
// later entry, so the window stays live while the table fills.
void Form1::fillFrames() {
    for (std::int32_t i = 0; i < kFrames; ++i) {
        rt::Control& holder = forms_.control("Image" + std::to_string(i + 1));
        frames_[static_cast<std::size_t>(i)] = holder.picture();
        if (i == 0) {
            rt::checkStatus(forms_.control("Picture1").setPicture(frame(0)), "Picture1",
                            "PictureBox", "Picture");
        } else {
            forms_.doEvents();
        }
    }
}

// Overrides what the handlers wrote to n, k and hl while the frames loaded; nothing else.
void Form1::writeStartState() {
    n = i16(1);
    k = rt::Variant(kStartCount);
    hl = i16(0);
}

void Form1::loopPass() {
    commandStep();
    movementRules();
    showFrame();
    showRatioText();
    Delay();
}

// Applies a one-shot command once. Each test sees what the one before left, so at most one
// applies: the first two leave n = 1, the last two n = 0.
void Form1::commandStep() {
    using namespace rt;
    if (tstEq(n, i16(-1))) {  // play backwards
        l = mod(add(l, i16(17)), i16(18));
        mm = i16(0), m = i16(1), n = i16(1);
    }
    if (tstEq(n, i16(3))) {  // play forwards
        l = mod(add(l, i16(1)), i16(18));
        m = i16(0), mm = i16(1), n = i16(1);
    }
    if (tstEq(n, i16(-2))) {  // step back: keeps the frame right after a play command
        l = mod(add(add(add(l, i16(17)), m), mm), i16(18));
        mm = i16(0), m = i16(0), n = i16(0);
    }
    if (tstEq(n, i16(2))) {  // step forward: likewise
        l = mod(sub(sub(add(l, i16(1)), m), mm), i16(18));
        mm = i16(0), m = i16(0), n = i16(0);
    }
}

void Form1::movementRules() {
    using namespace rt;
    if (isTrue(varAnd(cmpNe(n, i16(0)), cmpEq(m, i16(0))))) l = mod(add(l, n), i16(18));
    if (tstEq(m, i16(1))) l = mod(add(l, i16(17)), i16(18));
}

void Form1::showFrame() {
    // An entry outside the table raises its error before Picture1 is touched.
    const rt::PictureRef& shown = frame(rt::toLong(rt::add(l, rt::mul(hl, i16(18)))));
    rt::checkStatus(forms_.control("Picture1").setPicture(shown), "Picture1", "PictureBox",
                    "Picture");
}

void Form1::showRatioText() {
    rt::Control& text2 = forms_.control("Text2");
    if (rt::tstEq(hl, i16(0))) rt::checkStatus(text2.setText(u"8:1"), "Text2", "TextBox", "Text");
    if (rt::tstEq(hl, i16(1))) rt::checkStatus(text2.setText(u"15:1"), "Text2", "TextBox", "Text");
}

void Form1::Delay() {
    rt::Variant counter;
    rt::PacedLoop count(countStep_);
    for (bool more = count.init(counter, i16(0), k, i16(1)); more; more = count.next(counter)) {
        asm volatile("" : : "r"(&counter) : "memory");  // every step is made
    }
    countedSteps_ += count.steps();
    forms_.doEvents();
}

void Form1::Picture1_KeyPress(std::int16_t& KeyAscii) {
    using namespace rt;
    if (KeyAscii == kEscape) endSequence();
    if (tstEq(chr(KeyAscii), Variant(u"-"))) n = i16(-1);
    if (isTrue(varOr(cmpEq(chr(KeyAscii), Variant(u"+")), cmpEq(chr(KeyAscii), Variant(u",")))))
        n = i16(3);
    if (tstEq(chr(KeyAscii), Variant(u"/"))) n = i16(-2);
    if (isTrue(varOr(cmpEq(chr(KeyAscii), Variant(u"*")), cmpEq(chr(KeyAscii), Variant(u".")))))
        n = i16(2);
    if (tstEq(chr(KeyAscii), Variant(u" "))) hl = mod(add(hl, i16(1)), i16(2));
}

void Form1::Picture1_MouseMove(std::int16_t&, std::int16_t&, float& X, float& Y) {
    using namespace rt;
    if (tstEq(nm, i16(0))) {  // speed mode: fastest along the top and left edges
        k = Variant(toSingleChecked(static_cast<double>(X) * kSpeedFactor * Y));
    }
    if (tstNe(nm, i16(0))) {  // scrub mode: down or sideways steps forwards, up steps back
        k = Variant(kScrubCount);
        n = tstGe(Variant(Y), yyy) ? i16(2) : i16(-2);
        yyy = Variant(Y);
    }
}

// Entering scrub mode saves the play state; leaving it puts the saved state back.
void Form1::Picture1_Click() {
    using namespace rt;
    if (tstEq(nm, i16(0))) n1 = n, mm1 = mm, m1 = m;
    nm = mod(add(nm, i16(1)), i16(2));
    if (tstEq(nm, i16(0))) n = n1, mm = mm1, m = m1;
}

void Form1::Picture1_DblClick() { endSequence(); }

void Form1::endSequence() {
    rt::checkStatus(forms_.hide(), "Form1", "Form1", "Hide");
    forms_.end();
}

const rt::PictureRef& Form1::frame(std::int32_t index) const {
    if (index < 0 || index >= kFrames) rt::raiseOutOfBounds();
    return frames_[static_cast<std::size_t>(index)];
}
