// One loop pass of the program without its count (show a frame, set the ratio text, one
// pending-event pass with its repaint) against a bare Qt widget that paints the same frames
// the same way (QPainter::drawImage of an RGB32 QImage, update, processEvents). Run it under
// the platform to measure: QT_QPA_PLATFORM=xcb (with a display) or offscreen. BM_PassPair
// gives the ratio in one run, the two passes taking turns.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QWindow>
#include <chrono>
#include <optional>

#include "form1.h"
#include "form1_description.h"
#include "forms/qt_forms.h"

namespace {

constexpr int kWarmUpPasses = 100;
constexpr int kCycleFrames = 18;  // the "8:1" set, Image1 to Image18

// The window with its pictures decoded, loaded once and copied for every run.
const rt::LoadedWindow& loadedWindow() {
    static const rt::LoadedWindow loaded = rt::loadWindow(viewer::form1Description());
    return loaded;
}

void waitUntilExposed(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

struct PassesDone {};

// The runtime as Form1 sees it, with the count taken out of every pass (k = -1 counts no step)
// and a hook at the end of each pending-event pass.
class CountlessPasses : public rt::qt::QtForms {
public:
    CountlessPasses() : QtForms(loadedWindow()) {}
    void setForm(Form1& form) { form_ = &form; }
    void doEvents() override {
        QtForms::doEvents();
        form_->k = rt::Variant(static_cast<std::int16_t>(-1));
        afterPass();
    }

protected:
    virtual void afterPass() = 0;

private:
    Form1* form_ = nullptr;
};

// Runs Form1 on `forms` until they end the benchmark.
void runForm(CountlessPasses& forms) {
    Form1 form(forms);
    forms.setForm(form);
    try {
        forms.run(form);
    } catch (const PassesDone&) {
    }
}

// After the warm-up, every pending-event pass ends one timed iteration.
class TimedPasses : public CountlessPasses {
public:
    explicit TimedPasses(benchmark::State& state) : state_(state) {}

private:
    void afterPass() override {
        if (++passes_ > kWarmUpPasses && !state_.KeepRunning()) throw PassesDone{};
    }

    benchmark::State& state_;
    int passes_ = 0;
};

void BM_ProgramPass(benchmark::State& state) {
    TimedPasses forms(state);
    runForm(forms);
}

// A plain widget in the place of the picture area: the picture unscaled inside the border.
class BarePicture : public QWidget {
public:
    using QWidget::QWidget;
    void show(const QImage& image) {
        image_ = image;
        update(rect().adjusted(2, 2, -2, -2));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(2, 2), image_);
    }

private:
    QImage image_;
};

// Plain line edits like the program's two text fields, at their places, over the picture.
void addTextFields(QWidget& picture) {
    const rt::qt::QtForms forms(loadedWindow());
    for (const char* name : {"Text1", "Text2"}) {
        const auto* model = static_cast<const rt::qt::TextBox*>(forms.widget(name));
        auto* field = new QLineEdit(&picture);
        field->setGeometry(model->geometry());
        field->setFont(model->font());
        field->setPalette(model->palette());
        field->setText(model->text().isEmpty() ? "8:1" : model->text());
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
    }
}

// A window of the program's size with the bare widget, showing the "8:1" frames in turn.
class BareWindow {
public:
    explicit BareWindow(bool withTextFields) : picture_(&window_) {
        for (int i = 1; i <= kCycleFrames; ++i)
            frames_.push_back(loadedWindow().pictures.at("Image" + std::to_string(i))->image());
        window_.setFixedSize(603, 693);
        picture_.setAttribute(Qt::WA_OpaquePaintEvent);
        picture_.setGeometry(0, 0, 603, 768);
        if (withTextFields) addTextFields(picture_);
    }
    void show(QPoint at) {
        window_.move(at);
        window_.show();
        waitUntilExposed(window_);
    }
    // One pass: the next frame, update, one pending-event pass.
    void pass() {
        picture_.show(frames_[next_++ % frames_.size()]);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

private:
    QWidget window_;
    BarePicture picture_;
    std::vector<QImage> frames_;
    std::size_t next_ = 0;
};

// The bare widget; with range(0) = 1 also the two text fields, to show what they cost.
void BM_BarePaint(benchmark::State& state) {
    BareWindow bare(state.range(0) == 1);
    bare.show(QPoint(338, 165));  // where the program's window opens on a 1280 x 1024 screen
    for (int i = 0; i < kWarmUpPasses; ++i) bare.pass();
    for (auto _ : state) bare.pass();
}

// A bare window beside the program's: every program pass is followed by one bare pass, each
// timed on its own, so both see the same moments of the machine. The iteration's time is the
// pair's; the counters give each side.
class PairedPasses : public CountlessPasses {
public:
    explicit PairedPasses(benchmark::State& state) : state_(state) {}

private:
    using Clock = std::chrono::steady_clock;

    void afterPass() override {
        const auto programEnd = Clock::now();
        if (++passes_ == 1) placeSideBySide();
        if (passes_ > kWarmUpPasses) program_ += programEnd - mark_;
        bare_.pass();
        mark_ = Clock::now();
        if (passes_ > kWarmUpPasses) bareTime_ += mark_ - programEnd;
        if (passes_ >= kWarmUpPasses && !state_.KeepRunning()) finish();
    }
    void placeSideBySide() {
        window().move(0, 0);
        bare_.show(QPoint(window().frameGeometry().width() + 16, 0));
    }
    [[noreturn]] void finish() {
        const double passes = static_cast<double>(state_.iterations());
        state_.counters["program_us"] =
            std::chrono::duration<double, std::micro>(program_).count() / passes;
        state_.counters["bare_us"] =
            std::chrono::duration<double, std::micro>(bareTime_).count() / passes;
        throw PassesDone{};
    }

    BareWindow bare_{false};
    benchmark::State& state_;
    int passes_ = 0;
    Clock::time_point mark_;
    Clock::duration program_{}, bareTime_{};
};

void BM_PassPair(benchmark::State& state) {
    PairedPasses forms(state);
    runForm(forms);
}

BENCHMARK(BM_ProgramPass)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePaint)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassPair)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    loadedWindow();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
