#include "support/fixture_blob.h"

#include <bit>

#include "support/bytes.h"

namespace support {

Fixture fixtureBlob() {
    Fixture f{};
    ByteBuilder b;
    // Header.
    b.raw({0xFF, 0xCC});  // first two bytes
    b.u16(49);            // length of the count and the three identifiers
    f.count = b.here();
    b.raw({3});  // three controls: Picture1, Image1, Text1
    // Description identifier {01234567-89AB-CDEF-0123-456789ABCDEF}.
    b.raw({0x67, 0x45, 0x23, 0x01, 0xAB, 0x89, 0xEF, 0xCD});
    b.raw({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
    // Interface identifier {11111111-2222-3333-4444-555555555555}.
    b.raw({0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33});
    b.raw({0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55});
    // Form class identifier {33AD4F3A-6699-11CF-B70C-00AA0060D393}.
    b.raw({0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11});
    b.raw({0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93});
    f.reserved = b.here();
    b.zeros(36);  // reserved
    f.totalSize = b.here();
    b.u32(202);  // total size: from this field (byte 89) to the end (291 bytes)

    // The window: Form1.
    f.formBlock = b.here();
    b.u32(46);   // block size
    b.raw({0});  // index
    f.formName = b.here();
    b.u16(5).chars("Form1").raw({0});  // name and its end byte
    f.formClass = b.here();
    b.raw({13});  // class Form
    f.captionCode = b.here();
    b.raw({0x01});  // caption, text:
    f.captionLength = b.here();
    b.u16(2).chars("Hi");
    f.captionEnd = b.here();
    b.raw({0});
    b.raw({0x19}).u16(3);                                 // 16-bit
    b.raw({0x23}).u32(0xFFFFFFFF);                        // 32-bit
    b.raw({0x35}).i32(45).i32(435).i32(9045).i32(10395);  // client rectangle
    b.raw({0xFF});                                        // end of the records

    f.linkAfterForm = b.here();
    b.raw({0x01});  // first child of Form1
    b.u32(48);      // block size
    b.raw({1});     // index
    b.u16(8).chars("Picture1").raw({0});
    b.raw({0});                                        // class PictureBox
    b.raw({0x05}).i16(0).i16(0).i16(9045).i16(11520);  // rectangle
    b.raw({0x1A}).i16(0);                              // user scale: mode,
    b.u32(0).u32(0).u32(0x416E1FA7).u32(0x41EEC000);   // left 0, top 0, 14.8827276, 29.84375
    b.raw({0x43, 0});                                  // byte
    b.raw({0xFF});

    b.raw({0x01});  // first child of Picture1
    f.imageBlock = b.here();
    b.u32(44);  // block size
    f.imageIndex = b.here();
    b.raw({2});  // index
    b.u16(6).chars("Image1").raw({0});
    f.imageClass = b.here();
    b.raw({24});    // class Image
    b.raw({0x02});  // picture:
    f.pictureLength = b.here();
    b.u32(12);  // L: tag and file length (8) + a 4-byte file
    f.pictureTag = b.here();
    b.raw({'l', 't', 0, 0});
    f.pictureFileLength = b.here();
    b.u32(4);
    b.raw({0xFF, 0xD8, 0xFF, 0xD9});                      // the file: start and end of image
    b.raw({0x03}).i16(0).i16(-120).i16(9000).i16(10500);  // rectangle
    f.hiddenCode = b.here();
    b.raw({0x08, 0});  // byte: hidden
    b.raw({0xFF});

    f.closePicture = b.here();
    b.raw({0x02});  // Picture1 has no more children; Form1 is the parent again
    f.linkBeforeText = b.here();
    b.raw({0x03});  // next child of Form1
    b.u32(54);      // block size
    b.raw({3});     // index
    b.u16(5).chars("Text1").raw({0});
    f.textClass = b.here();
    b.raw({2});  // class TextBox
    f.colour = b.here();
    b.raw({0x03}).raw({0x00, 0xC0, 0xC0, 0x00});        // colour: red 0, green 192, blue 192
    b.raw({0x0B}).u16(5).chars("Ratio").raw({0});       // text
    b.raw({0x2E});                                      // font:
    b.raw({1}).u16(161).raw({0}).u16(700).u32(142500);  // version, charset, flags, weight, size
    f.fontNameLength = b.here();
    b.raw({13}).chars("Comic Sans MS");  // name length and name, no end byte
    b.raw({0xFF});

    b.raw({0x02});  // Form1 has no more children
    f.endMark = b.here();
    b.raw({0x04});  // end of the description
    f.bytes = std::move(b.bytes);
    return f;
}

rt::desc::Description fixtureDescription() {
    using namespace rt::desc;
    Description d;
    d.descriptionId = {0x67, 0x45, 0x23, 0x01, 0xAB, 0x89, 0xEF, 0xCD,
                       0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    d.interfaceId = {0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33,
                     0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
    d.classId = {0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11,
                 0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93};
    d.form.index = 0;
    d.form.name = "Form1";
    d.form.cls = ControlClass::Form;
    d.form.properties = {{0x01, std::string("Hi")},
                         {0x19, std::uint16_t{3}},
                         {0x23, std::uint32_t{0xFFFFFFFF}},
                         {0x35, Rect32{45, 435, 9045, 10395}}};

    Control picture;
    picture.index = 1;
    picture.name = "Picture1";
    picture.cls = ControlClass::PictureBox;
    picture.properties = {
        {0x05, Rect16{0, 0, 9045, 11520}},
        {0x1A, UserScale{0, 0.0f, 0.0f, std::bit_cast<float>(0x416E1FA7u), 29.84375f}},
        {0x43, std::uint8_t{0}}};

    Control image;
    image.index = 2;
    image.name = "Image1";
    image.cls = ControlClass::Image;
    image.properties = {{0x02, PictureData{{0xFF, 0xD8, 0xFF, 0xD9}}},
                        {0x03, Rect16{0, -120, 9000, 10500}},
                        {0x08, std::uint8_t{0}}};
    picture.children.push_back(image);

    Control text;
    text.index = 3;
    text.name = "Text1";
    text.cls = ControlClass::TextBox;
    text.properties = {{0x03, Colour{0xC0C000}},
                       {0x0B, std::string("Ratio")},
                       {0x2E, Font{1, 161, 0, 700, 142500, "Comic Sans MS"}}};

    d.form.children = {picture, text};
    return d;
}

}  // namespace support
