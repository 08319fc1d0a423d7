// A runtime without a window for the player's tests. Each pending-event pass delivers the
// next batch of a script to Form1's handlers and records what the window shows at that
// moment; when the script runs out, the pass throws ScriptDone, which leaves the loop.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "form1_layout.h"
#include "forms/forms.h"
#include "support/failed_call.h"
#include "support/form1_passes.h"

namespace test {

struct ScriptDone {};

// A picture of the scripted runtime: it has nothing but its identity, which is enough to tell
// which holder's picture is shown.
struct ScriptedPicture : rt::Picture {};

// One event of a script.
inline rt::InputEvent key(char16_t c) { return rt::event::KeyPress{static_cast<std::int16_t>(c)}; }
inline rt::InputEvent move(float x, float y) { return rt::event::MouseMove{0, 0, x, y}; }
inline rt::InputEvent click() { return rt::event::Click{}; }
inline rt::InputEvent dblClick() { return rt::event::DblClick{}; }

class ScriptedForms : public rt::Forms {
public:
    // What the window shows at one pending-event pass: the entry of the shown picture (its
    // holder's number less one; -1 for none) and the ratio text.
    struct Seen {
        int entry;
        std::u16string text;
    };

    ScriptedForms() {
        for (int k = 1; k <= viewer::kFrameCount; ++k) {
            auto picture = std::make_shared<const ScriptedPicture>();
            holders_.emplace("Image" + std::to_string(k), Holder(picture));
        }
        entryOf_ = support::EntryIndex(*this);
    }

    // Events for the pending-event pass number `pass` (see support::loopPassAt).
    void at(std::size_t pass, std::vector<rt::InputEvent> events) {
        if (script_.size() <= pass) script_.resize(pass + 1);
        for (auto& e : events) script_[pass].push_back(e);
    }
    void duringLoading(int i, std::vector<rt::InputEvent> e) {
        at(static_cast<std::size_t>(i), std::move(e));
    }
    void afterLoopPass(int p, std::vector<rt::InputEvent> e) {
        at(support::loopPassAt(p), std::move(e));
    }
    // Lets the run go on for `passes` pending-event passes; the next one records what is
    // shown, then ends the run.
    void runFor(std::size_t passes) {
        if (script_.size() < passes) script_.resize(passes);
    }
    void playLoopPasses(int passes) { runFor(support::loopPassAt(passes)); }
    // Runs `hook` in the pending-event pass after loop pass p, after that pass's events, as a
    // handler would: it may write Form1's state.
    void hookAfterLoopPass(int p, std::function<void()> hook) {
        hooks_[support::loopPassAt(p)] = std::move(hook);
    }

    void bind(rt::FormHandlers& h) { handlers_ = &h; }

    rt::Control& control(std::string_view name) override {
        if (name == "Picture1") return picture1_;
        if (name == "Text2") return text2_;
        if (auto h = holders_.find(std::string(name)); h != holders_.end()) return h->second;
        throw rt::RuntimeError(rt::ErrorNumber::InvalidCall, "no control " + std::string(name));
    }

    void doEvents() override {
        seen_.push_back({entryOf(picture1_.shown), text2_.text});
        if (passes_ >= script_.size()) throw ScriptDone{};
        const std::size_t pass = passes_++;
        const auto batch = script_[pass];
        for (const auto& e : batch) rt::deliver(*handlers_, e);
        if (auto hook = hooks_.find(pass); hook != hooks_.end()) hook->second();
    }

    rt::Status hide() override {
        ++hideCalls;
        return hideStatus;
    }
    [[noreturn]] void end() override {
        ended = true;
        throw rt::ProgramEnd{};
    }

    // Entry of the picture, by the holder that carries it.
    int entryOf(const rt::PictureRef& p) const { return entryOf_(p); }
    // What was on screen at each pending-event pass.
    const std::vector<Seen>& seen() const { return seen_; }
    // What loop pass p (1-based) showed.
    const Seen& loopPass(int p) const { return seen_.at(support::loopPassAt(p)); }
    std::size_t passes() const { return passes_; }
    int shownNow() const { return entryOf(picture1_.shown); }
    const std::u16string& textNow() const { return text2_.text; }

    // The status that the n-th call (0-based) of Picture1's picture setter or Text2's text
    // setter gives; a call not listed succeeds. A failed call changes nothing on screen.
    // Picture1's call 0 shows entry 0 while the frames load; call p is loop pass p.
    // Text2's call p - 1 is loop pass p.
    std::map<int, rt::Status> picture1Fails, text2Fails;
    rt::Status hideStatus = 0;
    int hideCalls = 0;
    bool ended = false;
    int picture1SetsBeforeFirstPass() const { return picture1_.setsBeforeFirstPass; }

private:
    struct Holder : rt::Control {
        explicit Holder(rt::PictureRef p) : picture_(std::move(p)) {}
        rt::PictureRef picture() const override { return picture_; }
        rt::Status setPicture(rt::PictureRef) override { return -1; }
        rt::Status setText(std::u16string_view) override { return -1; }
        rt::PictureRef picture_;
    };
    struct PictureArea : rt::Control {
        explicit PictureArea(const ScriptedForms& f) : forms(f) {}
        rt::PictureRef picture() const override { return shown; }
        rt::Status setPicture(rt::PictureRef p) override {
            if (auto fail = forms.picture1Fails.find(calls++); fail != forms.picture1Fails.end())
                return fail->second;
            if (forms.passes_ == 0) ++setsBeforeFirstPass;
            shown = std::move(p);
            return 0;
        }
        rt::Status setText(std::u16string_view) override { return -1; }
        const ScriptedForms& forms;
        rt::PictureRef shown;
        int setsBeforeFirstPass = 0;
        int calls = 0;
    };
    struct TextField : rt::Control {
        explicit TextField(const ScriptedForms& f) : forms(f) {}
        rt::PictureRef picture() const override { return nullptr; }
        rt::Status setPicture(rt::PictureRef) override { return -1; }
        rt::Status setText(std::u16string_view t) override {
            if (auto fail = forms.text2Fails.find(calls++); fail != forms.text2Fails.end())
                return fail->second;
            text = t;
            return 0;
        }
        const ScriptedForms& forms;
        std::u16string text;
        int calls = 0;
    };

    std::map<std::string, Holder> holders_;
    support::EntryIndex entryOf_;
    PictureArea picture1_{*this};
    TextField text2_{*this};
    rt::FormHandlers* handlers_ = nullptr;
    std::vector<std::vector<rt::InputEvent>> script_;
    std::map<std::size_t, std::function<void()>> hooks_;
    std::vector<Seen> seen_;
    std::size_t passes_ = 0;
};

}  // namespace test
