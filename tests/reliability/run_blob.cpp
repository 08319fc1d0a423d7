// vcr-run-blob <description-file> [<way> <phase> | <fault>]: the viewer's whole run
// (viewer::runViewer) on a window description read from a file, for the tests of start-up
// errors, of the ways out and of the errors that no procedure catches.
// With a way and a phase it also ends the run, or makes it fail, at a chosen moment:
//   way:   escape | double-click | close | nan | infinity
//   phase: loading (at the first pending-event pass) | playback (once the loop passes run)
// With a fault it makes one that no working window gives, so that the run-time error it raises
// takes the path of every error that no procedure catches:
//   picture-loading   Picture1's picture setter fails while the frames load (entry 0)
//   picture-playback  it fails in loop pass 3
//   text-playback     Text2's text setter fails in loop pass 3
//   entry-past-end    hl = 2 is written after loop pass 2: pass 3 shows entry 39
//   entry-negative    l = -3 is written after loop pass 2: pass 3 shows entry -2
// A fault that raises nothing lets the run end itself three passes later, with status 0.
// Prints "built" once the window is built, then the phase the way was taken in or the fault
// strikes in, on stdout.
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "form1.h"
#include "forms/qt_forms.h"
#include "forms/widgets.h"
#include "support/bytes.h"
#include "support/failed_call.h"
#include "support/form1_passes.h"
#include "support/variants.h"
#include "viewer_app.h"

namespace {

using rt::qt::QtForms;

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Each way acts as the user's input or the runtime would: through the widgets where a user can,
// as a queued event where only a faulty runtime could (a non-finite pointer coordinate).
const std::map<std::string, void (*)(QtForms&)> kWays = {
    {"escape", [](QtForms& f) { QTest::keyClick(f.widget("Picture1"), Qt::Key_Escape); }},
    {"double-click",
     [](QtForms& f) {
         // Both presses, as a platform gives them: the picture area pairs them itself.
         QTest::mouseDClick(f.window().windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
     }},
    {"close", [](QtForms& f) { f.window().close(); }},
    {"nan",
     [](QtForms& f) {
         f.post(rt::event::MouseMove{0, 0, std::numeric_limits<float>::quiet_NaN(), 1});
     }},
    {"infinity",
     [](QtForms& f) {
         f.post(rt::event::MouseMove{0, 0, std::numeric_limits<float>::infinity(), 1});
     }},
};

bool inPlayback(QtForms& forms) {
    // The first loop pass is the first to set the ratio text; the description gives none.
    return !static_cast<rt::qt::TextBox*>(forms.widget("Text2"))->text().isEmpty();
}

// Checks at every pending-event pass (a timer fires inside it) until the phase is there, then
// takes the way; the events it makes are handled in that same pass.
void takeWayIn(QtForms& forms, void (*way)(QtForms&), bool playback) {
    auto* timer = new QTimer(&forms.window());
    timer->setInterval(playback ? 1 : 0);
    QObject::connect(timer, &QTimer::timeout, [&forms, way, playback, timer] {
        if (inPlayback(forms) != playback) return;
        timer->stop();
        say(playback ? "playback" : "loading");
        way(forms);
    });
    timer->start();
}

const std::string kFaults[] = {"picture-loading", "picture-playback", "text-playback",
                               "entry-past-end", "entry-negative"};

// A control that fails its setters once `failsNow` says so, and otherwise is the real one.
class FailingControl : public rt::Control {
public:
    FailingControl(rt::Control& real, std::function<bool()> failsNow)
        : real_(real), failsNow_(std::move(failsNow)) {}
    rt::PictureRef picture() const override { return real_.picture(); }
    rt::Status setPicture(rt::PictureRef p) override {
        return failsNow_() ? test::kFailed : real_.setPicture(std::move(p));
    }
    rt::Status setText(std::u16string_view t) override {
        return failsNow_() ? test::kFailed : real_.setText(t);
    }

private:
    rt::Control& real_;
    std::function<bool()> failsNow_;
};

// The Qt runtime as Form1 sees it, with one fault.
class FaultyForms : public rt::Forms {
public:
    FaultyForms(QtForms& real, const std::string& fault) : real_(real), fault_(fault) {}

    rt::Control& control(std::string_view name) override {
        if (name == "Picture1") return picture1_;
        if (name == "Text2") return text2_;
        return real_.control(name);
    }
    void doEvents() override {
        real_.doEvents();
        ++passes_;
        if (inLoopPass(3) && fault_.starts_with("entry-")) {  // written after loop pass 2
            say("playback");
            if (fault_ == "entry-past-end") form->hl = support::i16(2);
            if (fault_ == "entry-negative") form->l = support::i16(-3);
        }
        if (inLoopPass(7)) real_.end();  // the fault raised nothing
    }
    rt::Status hide() override { return real_.hide(); }
    void end() override { real_.end(); }

    Form1* form = nullptr;

private:
    // Loop pass p runs once the passes before its own pending-event pass are made.
    bool inLoopPass(int p) const { return passes_ == support::loopPassAt(p); }
    bool failsIn(const std::string& fault) const {
        if (fault != fault_) return false;
        const bool loading = fault.ends_with("-loading");
        if (loading ? passes_ != 0 : !inLoopPass(3)) return false;
        say(loading ? "loading" : "playback");
        return true;
    }

    QtForms& real_;
    std::string fault_;
    std::size_t passes_ = 0;
    FailingControl picture1_{real_.control("Picture1"), [this] {
                                 return failsIn("picture-loading") || failsIn("picture-playback");
                             }};
    FailingControl text2_{real_.control("Text2"), [this] { return failsIn("text-playback"); }};
};

// Says when the window is built; then takes the way, or stands with the fault between Form1
// and the window.
class BlobWatch : public viewer::RunWatch {
public:
    BlobWatch(void (*way)(QtForms&), bool playback, std::string fault)
        : way_(way), playback_(playback), fault_(std::move(fault)) {}
    void built(QtForms& forms) override {
        say("built");
        if (way_) takeWayIn(forms, way_, playback_);
        if (!fault_.empty()) faulty_.emplace(forms, fault_);
    }
    rt::Forms& formsFor(QtForms& forms) override {
        return faulty_ ? *faulty_ : RunWatch::formsFor(forms);
    }
    rt::FormHandlers& handlersFor(Form1& form) override {
        if (faulty_) faulty_->form = &form;
        return form;
    }

private:
    void (*way_)(QtForms&);
    bool playback_;
    std::string fault_;
    std::optional<FaultyForms> faulty_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool withWay = argc == 4 && kWays.count(argv[2]) &&
                         (std::string(argv[3]) == "loading" || std::string(argv[3]) == "playback");
    const bool withFault = argc == 3 && std::find(std::begin(kFaults), std::end(kFaults),
                                                  argv[2]) != std::end(kFaults);
    if (argc != 2 && !withWay && !withFault) {
        std::fprintf(stderr, "usage: %s <description-file> [<way> loading|playback | <fault>]\n",
                     argv[0]);
        return 64;
    }
    std::vector<std::uint8_t> blob;
    try {
        blob = support::readFile(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 66;
    }
    BlobWatch watch(withWay ? kWays.at(argv[2]) : nullptr,
                    withWay && std::string(argv[3]) == "playback", withFault ? argv[2] : "");
    int qtArgc = 1;
    return viewer::runViewer(qtArgc, argv, blob, watch);
}
