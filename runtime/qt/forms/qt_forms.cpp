/*
 * Builds the Qt window from a loaded description and implements the runtime's Forms interface. The
 * constructor reads the form's caption and client area, then creates one widget per child control,
 * recursively. Each control is registered under its name both as a widget and as a Control
 * adapter. Widgets post their input into queue_, and doEvents lets Qt run and then drains the
 * queue into the handlers that run sets; with no handlers set, drained events are dropped.
 */
#include "forms/qt_forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>

namespace rt::qt {
namespace {

// Status of a call that a control does not support.
constexpr Status kNotSupported = static_cast<Status>(0x800A01B6);

// Division truncates, so any remainder under one pixel is dropped from each field.
QRect pixels(const desc::Rect16& r) {
    return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
            r.height / kTwipsPerPixel};
}

QColor colour(const desc::Colour& c) {
    // Red sits in the lowest byte: 0x00808000 gives red 0, green 0x80 and blue 0x80.
    return QColor(c.rgb & 0xFF, (c.rgb >> 8) & 0xFF, (c.rgb >> 16) & 0xFF);
}

QString latin1(const std::string& s) {
    // Latin-1 maps each stored byte to the character with the same code, matching the
    // description's one byte per character.
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QFont font(const desc::Font& f) {
    QFont font(latin1(f.name));
    // Points at 96 dots per inch, as pixels, so the text fits its field on any screen.
    font.setPixelSize(static_cast<int>(f.size / 10000.0 * 96 / 72 + 0.5));
    font.setWeight(static_cast<QFont::Weight>(f.weight));
    font.setItalic(f.attributes & 1);
    font.setUnderline(f.attributes & 2);
    font.setStrikeOut(f.attributes & 4);
    return font;
}

template <class T>
const T& required(const desc::Control& c, std::uint8_t code, const char* what) {
    // A property that is present but holds another value type counts as missing.
    if (const T* v = c.get<T>(code)) return *v;
    throw StartupError("control '" + c.name + "': no " + what);
}

class PictureBoxControl : public Control {
public:
    explicit PictureBoxControl(PictureBox* w) : w_(w) {}
    PictureRef picture() const override { return w_->picture(); }
    // The comma gives 0 after the picture is set: showing a picture cannot fail here.
    Status setPicture(PictureRef p) override { return w_->setPicture(std::move(p)), 0; }
    Status setText(std::u16string_view) override { return kNotSupported; }

private:
    PictureBox* w_;
};

class TextBoxControl : public Control {
public:
    explicit TextBoxControl(TextBox* w) : w_(w) {}
    PictureRef picture() const override {
        throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch");
    }
    Status setPicture(PictureRef) override { return kNotSupported; }
    Status setText(std::u16string_view t) override {
        w_->setText(QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())));
        return 0;
    }

private:
    TextBox* w_;
};

class ImageControl : public Control {
public:
    explicit ImageControl(ImageHolder* w) : w_(w) {}
    PictureRef picture() const override { return w_->picture(); }
    Status setPicture(PictureRef) override { return kNotSupported; }
    Status setText(std::u16string_view) override { return kNotSupported; }

private:
    ImageHolder* w_;
};

}  // namespace

QtForms::QtForms(LoadedWindow loaded) {
    const desc::Control& form = loaded.description.form;
    // The window exists before any child widget, which takes it as parent. Its callback, like each
    // child's, posts into this object's queue.
    window_ = std::make_unique<FormWindow>([this](InputEvent e) { post(e); });
    window_->setWindowTitle(
        latin1(required<std::string>(form, desc::code::form::Caption, "caption")));
    const auto& client = required<desc::Rect32>(form, desc::code::form::ClientRect, "client area");
    const QSize size(client.width / kTwipsPerPixel, client.height / kTwipsPerPixel);
    // A window larger than any screen would only ask for memory no screen can use.
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxWindowSide ||
        size.height() > kMaxWindowSide)
        throw StartupError("control '" + form.name + "': client area " +
                           std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                           " pixels out of range");
    window_->setFixedSize(size);
    // Top-level controls are placed at their own rects, with no offset.
    buildChildren(form, window_.get(), QPoint(0, 0), loaded);
}

QtForms::~QtForms() = default;

void QtForms::addControl(const std::string& name, QWidget* widget,
                         std::unique_ptr<Control> control) {
    widget->setObjectName(latin1(name));
    // A repeated name replaces the earlier entries, leaving that earlier widget on screen but out
    // of reach by name.
    widgets_[name] = widget;
    controls_[name] = std::move(control);
}

void QtForms::buildChildren(const desc::Control& parent, QWidget* parentWidget, QPoint origin,
                            const LoadedWindow& loaded) {
    namespace code = desc::code;
    const auto place = [origin](const desc::Control& c, std::uint8_t rectCode) {
        // A missing rect raises StartupError; the rect is converted to pixels and then shifted by
        // the parent's origin.
        return pixels(required<desc::Rect16>(c, rectCode, "place")).translated(origin);
    };
    for (const desc::Control& c : parent.children) {
        switch (c.cls) {
            case desc::ControlClass::PictureBox: {
                const auto& s = required<desc::UserScale>(c, code::picturebox::Scale, "user scale");
                auto* w = new PictureBox(parentWidget, [this](InputEvent e) { post(e); },
                                         {s.left, s.top, s.width, s.height});
                w->setGeometry(place(c, code::picturebox::Rect));
                // The picture area with tab index 0 takes the focus in run; if several have 0, the
                // last one built wins.
                if (const auto* tab = c.get<std::uint16_t>(code::picturebox::TabIndex);
                    tab && *tab == 0)
                    focus_ = w;
                addControl(c.name, w, std::make_unique<PictureBoxControl>(w));
                // Controls inside a picture area are placed relative to its inner area.
                buildChildren(c, w, QPoint(kSunkenBorder, kSunkenBorder), loaded);
                break;
            }
            case desc::ControlClass::TextBox: {
                auto* w = new TextBox(parentWidget);
                w->setGeometry(place(c, code::textbox::Rect));
                QPalette pal = w->palette();
                // Colours, font and text are optional: anything absent keeps the widget's default.
                if (const auto* back = c.get<desc::Colour>(code::textbox::BackColour))
                    pal.setColor(QPalette::Base, colour(*back));
                if (const auto* fore = c.get<desc::Colour>(code::textbox::ForeColour))
                    pal.setColor(QPalette::Text, colour(*fore));
                w->setPalette(pal);
                if (const auto* f = c.get<desc::Font>(code::textbox::Font)) w->setFont(font(*f));
                if (const auto* t = c.get<std::string>(code::textbox::Text)) w->setText(latin1(*t));
                addControl(c.name, w, std::make_unique<TextBoxControl>(w));
                break;
            }
            case desc::ControlClass::Image: {
                const auto found = loaded.pictures.find(c.name);
                auto* w = new ImageHolder(parentWidget,
                                          found == loaded.pictures.end() ? nullptr : found->second);
                w->setGeometry(place(c, code::image::Rect));
                // It is hidden from the start: an image holder is reached only through
                // ImageControl, whose only working call is picture().
                w->hide();
                addControl(c.name, w, std::make_unique<ImageControl>(w));
                break;
            }
            case desc::ControlClass::Form:
                throw StartupError("control '" + c.name + "': a window inside a window");
        }
    }
}

Control& QtForms::control(std::string_view name) {
    const auto found = controls_.find(name);
    // Unlike widget(), a missing name raises InvalidCall rather than giving null.
    if (found == controls_.end())
        throw RuntimeError(ErrorNumber::InvalidCall,
                           "No control named '" + std::string(name) + "'");
    return *found->second;
}

QWidget* QtForms::widget(std::string_view name) const {
    const auto found = widgets_.find(name);
    return found == widgets_.end() ? nullptr : found->second;
}

void QtForms::doEvents() {
    // Qt delivers the window system's input to the widgets, which queue it, and paints what
    // changed; then the program's handlers run, one event at a time, in order of arrival.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!queue_.empty()) {
        // The event is copied and popped before delivery, since a handler may call doEvents again,
        // which pops from the same queue.
        const InputEvent next = queue_.front();
        queue_.pop_front();
        // A Close event throws ProgramEnd out of this loop, leaving any later events queued.
        if (handlers_) deliver(*handlers_, next);
    }
}

Status QtForms::hide() {
    window_->hide();
    return 0;
}

void QtForms::end() { throw ProgramEnd{}; }

void QtForms::run(FormHandlers& handlers) {
    handlers_ = &handlers;
    const QRect screen = window_->screen()->availableGeometry();
    window_->move(screen.center() - window_->rect().center());
    window_->show();
    window_->activateWindow();
    if (focus_) focus_->setFocus();
    QElapsedTimer waited;
    waited.start();
    // Waits at most 5 seconds, in 10 ms slices, for the window to be exposed, so Form_Activate
    // runs against a window already on screen; after the limit it runs anyway.
    while (!window_->windowHandle()->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // Activate runs directly, not through the queue, and run returns when it does.
    handlers.Form_Activate();
}

}  // namespace rt::qt
