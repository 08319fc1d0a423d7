// The window as the Qt runtime builds it from Form1's description, and the input it queues.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <iomanip>
#include <sstream>

#include "description_writer.h"
#include "form1_layout.h"
#include "forms/qt_forms.h"
#include "support/qt_application.h"
#include "support/test_frames.h"
#include "support/thrown.h"

namespace {

using rt::qt::PictureBox;
using rt::qt::QtForms;
using testing_frames::form1Blob;

// Records the events it is given; Activate records where the keyboard focus is and stops.
struct Recorder : rt::FormHandlers {
    std::vector<std::string> calls;
    QWidget* focusAtActivate = nullptr;
    void Form_Activate() override {
        focusAtActivate = QApplication::focusWidget();
        throw rt::ProgramEnd{};
    }
    void Picture1_KeyPress(std::int16_t& c) override {
        calls.push_back("key " + std::to_string(c));
    }
    void Picture1_MouseMove(std::int16_t&, std::int16_t&, float&, float&) override {
        calls.push_back("move");
    }
    void Picture1_Click() override { calls.push_back("click"); }
    void Picture1_DblClick() override { calls.push_back("dblclick"); }
};

// The left button and the pointer through Qt's own input path, as a platform gives them. QTest
// cannot: it takes the point (0, 0) for the window's centre and keeps its clicks apart in time.
class Pointer {
public:
    explicit Pointer(QWindow* window) : window_(window) {}
    void move(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton); }
    void press(QPoint at) {
        held_ = Qt::LeftButton;
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    }
    void release(QPoint at) {
        held_ = Qt::NoButton;
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }
    void click(QPoint at) {
        press(at);
        release(at);
    }
    // Longer than a double-click's interval: the next press does not pair with the last.
    void wait() { QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval; }

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        // QTest's clock, which only runs forwards, whichever of the two sends.
        qt_handleMouseEvent(window_, at, window_->mapToGlobal(at), held_, button, type,
                            Qt::NoModifier, ++QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    }

    QWindow* window_;
    Qt::MouseButtons held_;
};

class Form1Window : public testing::Test {
public:
    static void SetUpTestSuite() { support::ensureApplication(); }
    QtForms forms{rt::loadWindow(form1Blob())};
    PictureBox& picture1() { return *static_cast<PictureBox*>(forms.widget("Picture1")); }
    rt::qt::TextBox& text(const char* name) {
        return *static_cast<rt::qt::TextBox*>(forms.widget(name));
    }

    void showAndActivate(Recorder& r) { EXPECT_THROW(forms.run(r), rt::ProgramEnd); }

    // The queued events as "move X Y" (X and Y in the user scale), "click" and "dblclick";
    // a pending-event pass then takes them off the queue.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> events;
        for (const rt::InputEvent& e : forms.queued()) {
            std::ostringstream text;
            text << std::setprecision(8);
            if (const auto* m = std::get_if<rt::event::MouseMove>(&e))
                text << "move " << m->x << " " << m->y;
            else if (std::holds_alternative<rt::event::Click>(e))
                text << "click";
            else if (std::holds_alternative<rt::event::DblClick>(e))
                text << "dblclick";
            else
                text << "other";
            events.push_back(text.str());
        }
        forms.doEvents();
        return events;
    }
};

TEST_F(Form1Window, CaptionAndFixedClientArea) {
    EXPECT_EQ(forms.window().windowTitle(),
              "     Bolvinet VCR        Press SpaceBar to change CompressionRatio            "
              "Use: , . / + - *  mouse  ESC");
    EXPECT_EQ(forms.window().minimumSize(), QSize(603, 693));
    EXPECT_EQ(forms.window().maximumSize(), QSize(603, 693));
}

TEST_F(Form1Window, ControlsStandWhereTheDescriptionPutsThem) {
    EXPECT_EQ(picture1().geometry(), QRect(0, 0, 603, 768));
    EXPECT_EQ(picture1().parentWidget(), &forms.window());
    EXPECT_EQ(text("Text1").geometry(), QRect(330, 58, 169, 33));
    EXPECT_EQ(text("Text2").geometry(), QRect(498, 58, 57, 33));
    for (int k = 1; k <= 36; ++k) {
        SCOPED_TRACE(k);
        QWidget* holder = forms.widget("Image" + std::to_string(k));
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->parentWidget(), &picture1());
        EXPECT_EQ(holder->geometry(), QRect(2, k == 36 ? -6 : 2, 600, 700));
        EXPECT_TRUE(holder->isHidden());
    }
}

TEST_F(Form1Window, TextFieldsShowTheirTextsInTheirFontAndColours) {
    EXPECT_EQ(text("Text1").text(), "Compression Ratio");
    EXPECT_EQ(text("Text2").text(), "");
    for (const char* name : {"Text1", "Text2"}) {
        SCOPED_TRACE(name);
        const rt::qt::TextBox& t = text(name);
        EXPECT_EQ(t.font().family(), "Comic Sans MS");
        EXPECT_EQ(t.font().pixelSize(), 19);  // 14.25 points at 96 dots per inch
        EXPECT_EQ(t.font().weight(), QFont::Bold);
        EXPECT_FALSE(t.font().italic());
        EXPECT_EQ(t.palette().color(QPalette::Base), QColor(0, 0, 0));
        EXPECT_EQ(t.palette().color(QPalette::Text), QColor(0, 192, 192));
        // Keys and the pointer reach the picture area everywhere over the fields.
        EXPECT_EQ(t.focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(t.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

TEST_F(Form1Window, HoldersCarryTheirOwnPicturesAndThePictureAreaNone) {
    EXPECT_EQ(forms.control("Picture1").picture(), nullptr);
    for (int k = 1; k <= 36; ++k) {
        SCOPED_TRACE(k);
        const auto picture = forms.control("Image" + std::to_string(k)).picture();
        ASSERT_NE(picture, nullptr);
        const rt::DecodedPictureRef expected = rt::decodeJpeg(testing_frames::makeFrame(k));
        const QImage* image = rt::imageOf(*picture);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(*image, expected->image());
    }
}

// Points in Picture1's own pixels, which are the client area's: its inner area starts at
// (2, 2), and the window shows inner columns 0 to 598 and rows 0 to 690.
TEST_F(Form1Window, PointerCountsOnlyOverTheInnerAreaInView) {
    const struct {
        const char* where;
        QPoint at;
        const char* move;  // the MouseMove queued, X and Y; nullptr for no event at all
    } cases[] = {
        {"top-left corner", {0, 0}, nullptr},
        {"left border, outer column", {0, 300}, nullptr},
        {"left border, inner column", {1, 300}, nullptr},
        {"first inner column", {2, 300}, "move 0 11.640625"},
        {"top border, outer row", {300, 0}, nullptr},
        {"top border, inner row", {300, 1}, nullptr},
        {"first inner row", {300, 2}, "move 7.4040947 0"},
        {"first inner pixel", {2, 2}, "move 0 0"},
        {"last inner column in view", {600, 300}, "move 14.857882 11.640625"},
        {"right border, inner column", {601, 300}, nullptr},
        {"right border, outer column", {602, 300}, nullptr},
        {"top-right corner", {602, 0}, nullptr},
        {"last inner row in view", {300, 692}, "move 7.4040947 26.953125"},
        {"last inner pixel in view", {600, 692}, "move 14.857882 26.953125"},
        {"bottom-left corner", {0, 692}, nullptr},
        {"bottom-right corner", {602, 692}, nullptr},
        {"Text1, top-left pixel", {330, 58}, "move 8.1494732 2.1875"},
        {"Text1 and Text2, shared column", {498, 70}, "move 12.323594 2.65625"},
        {"Text2, bottom-right pixel", {554, 90}, "move 13.714968 3.4375"},
    };
    Recorder r;
    showAndActivate(r);
    Pointer pointer(forms.window().windowHandle());
    using Events = std::vector<std::string>;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        pointer.move(c.at);
        EXPECT_EQ(takeEvents(), c.move ? Events{c.move} : Events{});
        pointer.wait();
        pointer.click(c.at);
        EXPECT_EQ(takeEvents(), c.move ? Events{"click"} : Events{});
        pointer.wait();
        pointer.click(c.at);
        pointer.click(c.at);
        EXPECT_EQ(takeEvents(), c.move ? (Events{"click", "dblclick"}) : Events{});
    }
}

// A button held keeps the pointer with the picture area wherever it goes; a click needs its
// press and its release in view, and a double-click both its presses.
TEST_F(Form1Window, HeldPointerCountsOnlyInViewAndClicksNeedBothEnds) {
    enum Act { Move, Press, Release, Click };
    struct Step {
        Act act;
        QPoint at;
    };
    const QPoint inside(300, 300), leftBorder(1, 300), topBorder(300, 1);
    const QPoint nearLeftBorder(3, 300), belowWindow(300, 720), leftOfWindow(-10, 300);
    const char* movedInside = "move 7.4040947 11.640625";
    const char* movedNearLeftBorder = "move 0.024845956 11.640625";
    const struct {
        const char* what;
        std::vector<Step> steps;  // close enough in time for two clicks to pair
        std::vector<std::string> events;
    } cases[] = {
        {"press inside, release over the border",
         {{Move, inside}, {Press, inside}, {Move, leftBorder}, {Release, leftBorder}},
         {movedInside}},
        {"press over the border, release inside",
         {{Move, topBorder}, {Press, topBorder}, {Move, inside}, {Release, inside}},
         {movedInside}},
        {"press inside, release below the window",
         {{Move, inside}, {Press, inside}, {Move, belowWindow}, {Release, belowWindow}},
         {movedInside}},
        {"press inside, out of the window and back, release inside",
         {{Move, inside},
          {Press, inside},
          {Move, belowWindow},
          {Move, leftOfWindow},
          {Move, inside},
          {Release, inside}},
         {movedInside, movedInside, "click"}},
        {"double-click, first press over the border: the second is a press alone",
         {{Move, leftBorder}, {Click, leftBorder}, {Move, nearLeftBorder}, {Click, nearLeftBorder}},
         {movedNearLeftBorder, "click"}},
        {"double-click, second press over the border",
         {{Move, nearLeftBorder}, {Click, nearLeftBorder}, {Move, leftBorder}, {Click, leftBorder}},
         {movedNearLeftBorder, "click"}},
    };
    Recorder r;
    showAndActivate(r);
    Pointer pointer(forms.window().windowHandle());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pointer.move({100, 600});  // away from every point of the cases
        pointer.wait();
        takeEvents();
        for (const Step& s : c.steps) {
            switch (s.act) {
                case Move:
                    pointer.move(s.at);
                    break;
                case Press:
                    pointer.press(s.at);
                    break;
                case Release:
                    pointer.release(s.at);
                    break;
                case Click:
                    pointer.click(s.at);
                    break;
            }
        }
        EXPECT_EQ(takeEvents(), c.events);
    }
}

TEST_F(Form1Window, OpensWithTheFocusOnThePictureArea) {
    Recorder r;
    showAndActivate(r);
    EXPECT_EQ(r.focusAtActivate, &picture1());
}

TEST_F(Form1Window, InputIsQueuedThenHandledInOrderByThePendingEventPass) {
    Recorder r;
    showAndActivate(r);
    QWidget* p = &picture1();
    QTest::keyClick(p, Qt::Key_Plus, Qt::NoModifier);
    QTest::keyClick(p, Qt::Key_Plus, Qt::KeypadModifier);  // the keypad's "+" types "+" too
    QTest::keyClick(p, Qt::Key_Shift);                     // types nothing: no event
    QTest::keyClick(p, Qt::Key_Left);                      // types nothing: no event
    QTest::keyClick(p, Qt::Key_Escape);
    QTest::keyClick(p, Qt::Key_Tab);  // a key like any other
    QTest::mouseMove(p, QPoint(100, 100));
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseClick(p, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));  // no click
    EXPECT_TRUE(r.calls.empty());  // nothing runs outside the pass
    forms.doEvents();
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"key 43", "key 43", "key 27", "key 9", "move", "click"}));
    EXPECT_TRUE(forms.queued().empty());
}

TEST_F(Form1Window, DoubleClickGivesOneClickThenTheDoubleClick) {
    Recorder r;
    showAndActivate(r);
    QWindow* w = forms.window().windowHandle();
    const QPoint at(200, 200);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);  // press, release, double, release
    forms.doEvents();
    std::erase(r.calls, "move");  // QTest moves the pointer there first
    EXPECT_EQ(r.calls, (std::vector<std::string>{"click", "dblclick"}));
}

TEST_F(Form1Window, ClosingTheWindowEndsTheProgramAtThePass) {
    Recorder r;
    showAndActivate(r);
    forms.window().close();
    EXPECT_TRUE(forms.window().isVisible());  // the end hides it, at the pass
    EXPECT_THROW(forms.doEvents(), rt::ProgramEnd);
}

TEST(LoadWindow, RefusesABadPictureNamingItsHolder) {
    const auto loader = testing_frames::frameLoader();
    const auto blob = form1Blob([&](int k) {
        auto frame = loader(k);
        if (k == 7) std::fill(frame.begin() + 2, frame.end() - 2, 0x55);  // SOI, garbage, EOI
        return frame;
    });
    const auto e = support::thrown<rt::StartupError>([&] { rt::loadWindow(blob); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_NE(std::string(e->what()).find("'Image7'"), std::string::npos) << e->what();
}

TEST(BuildWindow, RefusesAClientAreaNoScreenCouldShow) {
    support::ensureApplication();  // a QApplication for the widgets
    for (const rt::desc::Rect32 client :
         {rt::desc::Rect32{45, 435, 0, 10395}, rt::desc::Rect32{45, 435, 9045, -15},
          rt::desc::Rect32{45, 435, 16385 * 15, 10395},
          rt::desc::Rect32{45, 435, 9045, INT32_MAX}}) {
        SCOPED_TRACE(testing::Message() << client.width << " x " << client.height);
        auto layout = viewer::form1Layout(testing_frames::frameLoader());
        for (auto& p : layout.form.properties)
            if (p.code == rt::desc::code::form::ClientRect) p.value = client;
        const auto e = support::thrown<rt::StartupError>(
            [&] { QtForms forms(rt::loadWindow(rt::desc::writeDescription(layout))); });
        EXPECT_TRUE(e) << "no error";
        if (e) {
            EXPECT_NE(std::string(e->what()).find("client area"), std::string::npos) << e->what();
        }
    }
}

TEST(LoadWindow, RefusesAMalformedDescription) {
    auto blob = form1Blob();
    blob.resize(blob.size() / 2);
    EXPECT_THROW(rt::loadWindow(blob), rt::StartupError);
}

}  // namespace
