// What the .ico shows, read back by Qt's own .ico reader: each picture is
// the one the matching PNG shows, pixel for pixel, and shows the cyan
// caption bar. This catches what a header check cannot: rows upside down,
// palette colours in the wrong byte order, a mask that hides the wrong part.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "icon_files.h"

namespace {

struct IcoPicture {
    int index;        // place in the .ico's directory
    const char* png;  // the same picture as a PNG
};

class IconPicture : public testing::TestWithParam<IcoPicture> {};

QImage readIcoPicture(int index) {
    QImageReader reader(QString::fromStdString(iconSourceFile("bolvinet-vcr.ico").string()), "ico");
    if (!reader.jumpToImage(index)) return {};
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

QImage readPng(const char* name) {
    return QImage(QString::fromStdString(iconSourceFile(name).string()), "png")
        .convertToFormat(QImage::Format_ARGB32);
}

TEST_P(IconPicture, IsThePngPixelForPixel) {
    const QImage ico = readIcoPicture(GetParam().index);
    const QImage png = readPng(GetParam().png);
    ASSERT_FALSE(ico.isNull()) << "Qt cannot read picture " << GetParam().index;
    ASSERT_FALSE(png.isNull()) << GetParam().png;
    ASSERT_EQ(ico.size(), png.size());
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            ASSERT_EQ(ico.pixel(x, y), png.pixel(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_P(IconPicture, ShowsCyan) {
    const QImage ico = readIcoPicture(GetParam().index);
    ASSERT_FALSE(ico.isNull());
    int cyan = 0;
    for (int y = 0; y < ico.height(); ++y) {
        for (int x = 0; x < ico.width(); ++x) cyan += ico.pixel(x, y) == qRgb(0, 255, 255);
    }
    // The caption bar spans the window: more than a row's worth, not a stray pixel.
    EXPECT_GT(cyan, ico.width());
}

INSTANTIATE_TEST_SUITE_P(IconFile, IconPicture,
                         testing::Values(IcoPicture{0, "bolvinet-vcr-32-2colour.png"},
                                         IcoPicture{1, "bolvinet-vcr-32.png"},
                                         IcoPicture{2, "bolvinet-vcr-16.png"}),
                         [](const testing::TestParamInfo<IcoPicture>& info) {
                             return "image" + std::to_string(info.param.index);
                         });

TEST(IconFile, QtSeesThreePictures) {
    QImageReader reader(QString::fromStdString(iconSourceFile("bolvinet-vcr.ico").string()), "ico");
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.imageCount(), 3);
}

}  // namespace
