#include "forms/widgets.h"

#include <qdrawutil.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "picture/picture.h"

namespace rt::qt {
namespace {

std::int16_t buttonBits(Qt::MouseButtons b) {
    return static_cast<std::int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                     (b & Qt::MiddleButton ? 4 : 0));
}

std::int16_t shiftBits(Qt::KeyboardModifiers k) {
    return static_cast<std::int16_t>((k & Qt::ShiftModifier ? 1 : 0) |
                                     (k & Qt::ControlModifier ? 2 : 0) |
                                     (k & Qt::AltModifier ? 4 : 0));
}

}  // namespace

FormWindow::FormWindow(EventSink sink) : sink_(std::move(sink)) {}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The program ends at the next pending-event pass, which hides the window with it.
    e->ignore();
    sink_(event::Close{});
}

PictureBox::PictureBox(QWidget* parent, EventSink sink, UserScale scale)
    : QWidget(parent), sink_(std::move(sink)), scale_(scale) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(PictureRef picture) {
    picture_ = std::move(picture);
    update(innerArea());
}

QRect PictureBox::innerArea() const {
    return rect().adjusted(kSunkenBorder, kSunkenBorder, -kSunkenBorder, -kSunkenBorder);
}

std::optional<QPoint> PictureBox::pixelInView(QPointF p) const {
    const QPoint pixel(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    QRect inView = innerArea();
    // The window cuts off the lower part of the inner area.
    if (parentWidget()) inView &= parentWidget()->rect().translated(-pos());
    if (!inView.contains(pixel)) return std::nullopt;
    return pixel - innerArea().topLeft();
}

std::pair<float, float> PictureBox::toScale(QPoint pixel) const {
    const QRect inner = innerArea();
    return {static_cast<float>(scale_.left + pixel.x() * double(scale_.width) / inner.width()),
            static_cast<float>(scale_.top + pixel.y() * double(scale_.height) / inner.height())};
}

void PictureBox::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    const QRect inner = innerArea();
    painter.setClipRegion(e->region().intersected(inner));
    const QImage* image = picture_ ? imageOf(*picture_) : nullptr;
    if (image) painter.drawImage(inner.topLeft(), *image);
    // Background where no picture covers the inner area.
    QRegion uncovered(inner);
    if (image) uncovered -= QRect(inner.topLeft(), image->size());
    for (const QRect& r : uncovered) painter.fillRect(r, palette().window());
    // A new picture repaints the inner area alone: the border is drawn when a repaint reaches it.
    if (inner.contains(e->rect())) return;
    painter.setClipping(false);
    qDrawWinPanel(&painter, rect(), palette(), true);
}

void PictureBox::keyPressEvent(QKeyEvent* e) {
    // A key counts by the characters it types; keys that type nothing make no event.
    for (QChar c : e->text()) sink_(event::KeyPress{static_cast<std::int16_t>(c.unicode())});
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    // With a button held the pointer stays ours wherever it goes; only the area in view counts.
    const auto pixel = pixelInView(e->position());
    if (!pixel) return;
    const auto [x, y] = toScale(*pixel);
    sink_(event::MouseMove{buttonBits(e->buttons()), shiftBits(e->modifiers()), x, y});
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    lastPressInView_ = pixelInView(e->position()).has_value();
    leftPressed_ = lastPressInView_;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !leftPressed_) return;
    leftPressed_ = false;
    if (pixelInView(e->position())) sink_(event::Click{});
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double-click, which Qt gives in place of a press.
    if (e->button() != Qt::LeftButton) return;
    const bool firstInView = lastPressInView_;
    mousePressEvent(e);
    // After a first press over the border this press stands alone, and its release may click.
    if (!firstInView || !leftPressed_) return;
    leftPressed_ = false;  // the double-click's release makes no click of its own
    sink_(event::DblClick{});
}

ImageHolder::ImageHolder(QWidget* parent, PictureRef picture)
    : QWidget(parent), picture_(std::move(picture)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TextBox::TextBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    look_ = {};
    update();
}

void TextBox::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) look_ = {};
    QWidget::changeEvent(e);
}

QPixmap TextBox::drawLook() const {
    QPixmap look(size() * devicePixelRatioF());
    look.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(&look);
    painter.fillRect(rect(), palette().base());
    qDrawWinPanel(&painter, rect(), palette(), true);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int inset = kSunkenBorder + kMargin;
    painter.drawText(rect().adjusted(inset, kSunkenBorder, -inset, -kSunkenBorder),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    return look;
}

void TextBox::paintEvent(QPaintEvent*) {
    if (look_.isNull()) look_ = drawLook();
    QPainter(this).drawPixmap(0, 0, look_);
}

}  // namespace rt::qt
