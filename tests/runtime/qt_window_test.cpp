// The window as the Qt runtime builds it from Form1's description, and the input it queues.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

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

class Form1Window : public testing::Test {
public:
    static void SetUpTestSuite() { support::ensureApplication(); }
    QtForms forms{rt::loadWindow(form1Blob())};
    PictureBox& picture1() { return *static_cast<PictureBox*>(forms.widget("Picture1")); }
    rt::qt::TextBox& text(const char* name) {
        return *static_cast<rt::qt::TextBox*>(forms.widget(name));
    }

    void showAndActivate(Recorder& r) { EXPECT_THROW(forms.run(r), rt::ProgramEnd); }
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
        const rt::PictureRef expected = rt::decodeJpeg(testing_frames::makeFrame(k));
        EXPECT_EQ(picture->image(), expected->image());
    }
}

TEST_F(Form1Window, PointerPositionsComeInTheUserScale) {
    const struct {
        QPointF at;  // in Picture1's own pixels; the inner area starts at (2, 2)
        float x, y;
    } cases[] = {
        {{2, 2}, 0.f, 0.f},
        {{2 + 598, 2 + 690}, static_cast<float>(598 * 14.88272762298584 / 599), 690 / 25.6f},
        {{2 + 599, 2 + 764}, 14.8827276f, 29.84375f},
        {{0, 0}, static_cast<float>(-2 * 14.88272762298584 / 599), -2 / 25.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        const auto [x, y] = picture1().toScale(c.at);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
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
    Form1Window::SetUpTestSuite();  // a QApplication for the widgets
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
