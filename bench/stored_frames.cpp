/*
 * Collects the picture bytes of the holders Image1 to Image(kFrameCount) from a freshly read
 * description.
 */
#include "stored_frames.h"

#include <stdexcept>
#include <string>

#include "description_reader.h"
#include "form1_description.h"
#include "form1_layout.h"

namespace bench {

std::vector<std::vector<std::uint8_t>> storedFrames() {
    const rt::desc::Description d = rt::desc::readDescription(viewer::form1Description());
    std::vector<std::vector<std::uint8_t>> files;
    for (int i = 1; i <= viewer::kFrameCount; ++i) {
        const auto* holder = rt::desc::findControl(d.form, "Image" + std::to_string(i));
        const auto* picture =
            holder ? holder->get<rt::desc::PictureData>(rt::desc::code::image::Picture) : nullptr;
        if (!picture) throw std::runtime_error("no picture in holder Image" + std::to_string(i));
        // The bytes are copied, since d is destroyed on return. A missing holder or picture throws
        // before any result is returned.
        files.push_back(picture->file);
    }
    return files;
}

}  // namespace bench
