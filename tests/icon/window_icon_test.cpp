// The icon the program gives its window, from the resource linked into it.
#include "window_icon.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>

#include "icon_files.h"
#include "support/bytes.h"

namespace {

TEST(WindowIcon, HasThe16And32PixelPictures) {
    const QIcon icon = windowIcon();
    ASSERT_FALSE(icon.isNull());
    // availableSizes lists the sizes that were added to the icon, so each size needs its own
    // picture rather than one scaled copy.
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST(WindowIcon, ShowsThe16ColourPictureAtEachSize) {
    const QIcon icon = windowIcon();
    // Both PNGs are the 16-colour pictures, the 16x16 and the 32x32 one.
    for (const char* png : {"bolvinet-vcr-16.png", "bolvinet-vcr-32.png"}) {
        const QImage want(QString::fromStdString(iconSourceFile(png).string()));
        ASSERT_FALSE(want.isNull()) << png;
        // Converting both images to ARGB32 makes the comparison one of pixels, not of storage
        // format.
        const QImage got = icon.pixmap(want.size()).toImage();
        EXPECT_EQ(got.convertToFormat(QImage::Format_ARGB32),
                  want.convertToFormat(QImage::Format_ARGB32))
            << png;
    }
}

TEST(WindowIcon, ResourceHoldsTheIconFiles) {
    windowIcon();  // registers the resource
    for (const char* name : {"bolvinet-vcr.ico", "bolvinet-vcr-16.png", "bolvinet-vcr-32.png"}) {
        QFile file(QString(":/icon/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const std::vector<std::uint8_t> source = support::readFile(iconSourceFile(name));
        // Compared byte for byte, so the linked resource cannot drift from the committed files.
        EXPECT_EQ(file.readAll(), QByteArray(reinterpret_cast<const char*>(source.data()),
                                             qsizetype(source.size())))
            << name;
    }
}

}  // namespace
