// The Qt widgets that stand for the window and its controls. They draw what the program set
// and turn the user's input into events on the runtime's queue; no handler runs from here.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

#include "forms/forms.h"

namespace rt::qt {

using EventSink = std::function<void(InputEvent)>;

// The width of the sunken border that the picture area and the text field draw alike
// (qDrawWinPanel's two pixels).
inline constexpr int kSunkenBorder = 2;

// The picture area's user scale: the inner area's pixels map onto this many units.
struct UserScale {
    float left = 0, top = 0, width = 1, height = 1;
};

// The top-level window. Closing it through its frame queues a Close event.
class FormWindow : public QWidget {
public:
    explicit FormWindow(EventSink sink);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    EventSink sink_;
};

// The picture area: a 2-pixel sunken border, and the picture drawn unscaled at the inner
// area's top-left corner. Takes the keyboard, and the pointer over the part of the inner area
// that the window shows: the border and what lies beyond the window's edge give no event.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, EventSink sink, UserScale scale);
    void setPicture(PictureRef picture);
    const PictureRef& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a key like any other

private:
    QRect innerArea() const;
    // The inner area's pixel under a widget position, if the window shows it.
    std::optional<QPoint> pixelInView(QPointF widgetPos) const;
    // The user scale's position of an inner area pixel.
    std::pair<float, float> toScale(QPoint innerPixel) const;

    EventSink sink_;
    UserScale scale_;
    PictureRef picture_;
    bool leftPressed_ = false;      // a left press in view, whose release in view is a click
    bool lastPressInView_ = false;  // the latest left press: a double-click needs both in view
};

// An image holder: never shown, carries one picture.
class ImageHolder : public QWidget {
public:
    ImageHolder(QWidget* parent, PictureRef picture);
    const PictureRef& picture() const { return picture_; }

private:
    PictureRef picture_;
};

// A text field: shows its text over the picture area, in a sunken 2-pixel border. It takes
// neither the keyboard focus nor the pointer, so keys and mouse reach the picture area
// everywhere over it. The picture area under it repaints with every frame, so the field
// keeps its look in a pixmap and only blits it while its text stays the same.
class TextBox : public QWidget {
public:
    static constexpr int kMargin = 2;  // between the border and the text

    explicit TextBox(QWidget* parent);
    void setText(const QString& text);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override { look_ = {}; }

private:
    QPixmap drawLook() const;

    QString text_;
    QPixmap look_;  // the field as last drawn; null when it must be drawn again
};

}  // namespace rt::qt
