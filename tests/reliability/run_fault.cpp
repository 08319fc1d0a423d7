// vcr-run-fault <description-file> <fault>: the viewer's whole run (viewer::runViewer) on a
// window description read from a file, with a fault that no working window gives, so that the
// run-time error it raises takes the path of every error that no procedure catches.
//   picture-loading   Picture1's picture setter fails while the frames load (entry 0)
//   picture-playback  it fails in loop pass 3
//   text-playback     Text2's text setter fails in loop pass 3
//   entry-past-end    hl = 2 is written after loop pass 2: pass 3 shows entry 39
//   entry-negative    l = -3 is written after loop pass 2: pass 3 shows entry -2
// Prints "built" once the window is built, then the phase in which the fault strikes. A fault
// that raises nothing lets the run end itself three passes later, with status 0.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "form1.h"
#include "forms/qt_forms.h"
#include "viewer_app.h"

namespace {

constexpr rt::Status kFailed = -2147467259;  // an unspecified failure
constexpr int kLoadingPasses = 35;

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// A control that fails its setters once `failsNow` says so, and otherwise is the real one.
class FailingControl : public rt::Control {
public:
    FailingControl(rt::Control& real, std::function<bool()> failsNow)
        : real_(real), failsNow_(std::move(failsNow)) {}
    rt::PictureRef picture() const override { return real_.picture(); }
    rt::Status setPicture(rt::PictureRef p) override {
        return failsNow_() ? kFailed : real_.setPicture(std::move(p));
    }
    rt::Status setText(std::u16string_view t) override {
        return failsNow_() ? kFailed : real_.setText(t);
    }

private:
    rt::Control& real_;
    std::function<bool()> failsNow_;
};

// The Qt runtime as Form1 sees it, with one fault.
class FaultyForms : public rt::Forms {
public:
    FaultyForms(rt::qt::QtForms& real, const std::string& fault) : real_(real), fault_(fault) {}

    rt::Control& control(std::string_view name) override {
        if (name == "Picture1") return picture1_;
        if (name == "Text2") return text2_;
        return real_.control(name);
    }
    void doEvents() override {
        real_.doEvents();
        if (++passes_ == kLoadingPasses + 2 && fault_.starts_with("entry-")) {
            say("playback");
            if (fault_ == "entry-past-end") form->hl = rt::Variant(std::int16_t{2});
            if (fault_ == "entry-negative") form->l = rt::Variant(std::int16_t{-3});
        }
        if (passes_ == kLoadingPasses + 6) real_.end();  // the fault raised nothing: status 0
    }
    rt::Status hide() override { return real_.hide(); }
    void end() override { real_.end(); }

    Form1* form = nullptr;

private:
    // Loop pass p ends with pending-event pass 35 + p; pass 3 comes after 37 of them.
    bool failsIn(const std::string& fault) const {
        if (fault != fault_) return false;
        const bool loading = fault.ends_with("-loading");
        if (passes_ != (loading ? 0 : kLoadingPasses + 2)) return false;
        say(loading ? "loading" : "playback");
        return true;
    }

    rt::qt::QtForms& real_;
    std::string fault_;
    int passes_ = 0;
    FailingControl picture1_{real_.control("Picture1"), [this] {
                                 return failsIn("picture-loading") || failsIn("picture-playback");
                             }};
    FailingControl text2_{real_.control("Text2"), [this] { return failsIn("text-playback"); }};
};

class FaultWatch : public viewer::RunWatch {
public:
    explicit FaultWatch(std::string fault) : fault_(std::move(fault)) {}
    void built(rt::qt::QtForms& forms) override {
        say("built");
        forms_.emplace(forms, fault_);
    }
    rt::Forms& formsFor(rt::qt::QtForms&) override { return *forms_; }
    rt::FormHandlers& handlersFor(Form1& form) override {
        forms_->form = &form;
        return form;
    }

private:
    std::string fault_;
    std::optional<FaultyForms> forms_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string faults[] = {"picture-loading", "picture-playback", "text-playback",
                                  "entry-past-end", "entry-negative"};
    if (argc != 3 || std::find(std::begin(faults), std::end(faults), argv[2]) == std::end(faults)) {
        std::fprintf(stderr, "usage: %s <description-file> <fault>\n", argv[0]);
        return 64;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> blob{std::istreambuf_iterator<char>(in), {}};
    FaultWatch watch(argv[2]);
    int qtArgc = 1;
    return viewer::runViewer(qtArgc, argv, blob, watch);
}
