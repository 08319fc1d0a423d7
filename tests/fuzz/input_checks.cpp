/*
 * Checks for the fuzz targets, each returning an empty string when its property holds and a
 * message otherwise. checkDescription accepts a DescriptionError refusal, but a description it
 * reads must write back to identical bytes. checkPicture decodes a JPEG alone, checks the result
 * against the size limits, and then checkHolders loads the same bytes in a two-holder window built
 * by windowCarrying. That window must show the same image in both holders, or, when the lone
 * decode failed, refuse with a StartupError naming Image1. checkWindow builds and paints a window
 * and then requires that no top-level widget is left once it is gone.
 */
#include "input_checks.h"

#include <QApplication>
#include <algorithm>

#include "description_reader.h"
#include "description_writer.h"
#include "forms/qt_forms.h"
#include "forms/window_loader.h"
#include "picture/picture.h"

namespace fuzzcheck {
namespace {

using namespace rt::desc;

// A window with two image holders, Image1 and Image2, both carrying `file`.
std::vector<std::uint8_t> windowCarrying(std::span<const std::uint8_t> file) {
    // A 150 x 150 form whose two holders, with indexes 1 and 2, carry identical bytes, so both
    // must give the same result.
    Description d;
    d.form.name = "Form1";
    d.form.cls = ControlClass::Form;
    d.form.properties = {{code::form::Caption, std::string("x")},
                         {code::form::ClientRect, Rect32{0, 0, 150, 150}}};
    for (std::uint8_t i = 1; i <= 2; ++i) {
        Control holder;
        holder.index = i;
        holder.name = "Image" + std::to_string(i);
        holder.cls = ControlClass::Image;
        holder.properties = {{code::image::Picture, PictureData{{file.begin(), file.end()}}},
                             {code::image::Rect, Rect16{0, 0, 150, 150}}};
        d.form.children.push_back(std::move(holder));
    }
    return writeDescription(d);
}

std::string checkDecoded(const rt::DecodedPictureRef& picture) {
    // A null reference returned without an exception is reported, not treated as a refusal.
    if (!picture) return "decodeJpeg gave no picture";
    const QImage& image = picture->image();
    // A null image counts as outside the limits, as does either side above kMaxPictureSide.
    if (image.isNull() || image.width() > rt::kMaxPictureSide ||
        image.height() > rt::kMaxPictureSide)
        return "decodeJpeg gave a picture outside the limits";
    return {};
}

// The window either loads with the same picture in both holders, or names Image1.
std::string checkHolders(std::span<const std::uint8_t> file, const rt::DecodedPictureRef& alone) {
    const auto blob = windowCarrying(file);
    try {
        const rt::LoadedWindow window = rt::loadWindow(blob);
        // `alone` is null only when decodeJpeg threw, so the loader accepted bytes the decoder
        // refused.
        if (!alone) return "the window loaded a picture that decodeJpeg refused";
        for (const char* name : {"Image1", "Image2"}) {
            const auto found = window.pictures.find(name);
            // A missing entry or a null picture counts as a difference, and images are compared
            // with QImage equality.
            if (found == window.pictures.end() || !found->second ||
                found->second->image() != alone->image())
                return std::string("the window's ") + name + " differs from decodeJpeg's picture";
        }
    } catch (const rt::StartupError& e) {
        // The window loader must refuse exactly the pictures decodeJpeg refuses.
        if (alone) return std::string("the window refused a picture that decodes: ") + e.what();
        // Image1 comes before Image2 in the form, so the error must name the first holder.
        if (!std::string_view(e.what()).starts_with("control 'Image1': "))
            return std::string("the start-up error does not name Image1: ") + e.what();
    }
    return {};
}

}  // namespace

std::string checkDescription(std::span<const std::uint8_t> bytes) {
    Description description;
    try {
        // Only DescriptionError counts as a proper refusal; any other exception escapes to the
        // fuzz target.
        description = readDescription(bytes);
    } catch (const DescriptionError&) {
        return {};
    }
    const auto written = writeDescription(description);
    // The four-iterator std::equal also compares the lengths, so extra or missing trailing bytes
    // fail.
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()))
        return "what the reader read does not write back to the same bytes";
    return {};
}

std::string checkPicture(std::span<const std::uint8_t> file) {
    rt::DecodedPictureRef alone;
    try {
        alone = rt::decodeJpeg(file);
        // A picture outside the limits is reported before the window is built.
        if (auto fault = checkDecoded(alone); !fault.empty()) return fault;
    } catch (const rt::PictureError&) {
    }
    return checkHolders(file, alone);
}

std::string checkWindow(std::span<const std::uint8_t> description) {
    try {
        rt::qt::QtForms forms(rt::loadWindow(description));
        // grab renders the window into a pixmap, which paints every control.
        forms.window().grab();  // paints the window and every control in it
    } catch (const rt::StartupError&) {
    }
    // This runs after the try block, so QtForms has already been destroyed, including when it
    // threw a StartupError.
    if (!QApplication::topLevelWidgets().isEmpty()) return "a window outlived its build";
    return {};
}

}  // namespace fuzzcheck
