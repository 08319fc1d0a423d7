#include "forms/window_loader.h"

#include <vector>

#include "description/description_reader.h"

namespace rt {
namespace {

struct PictureSource {
    desc::Control* control;
    desc::PictureData* data;
};

}  // namespace

LoadedWindow loadWindow(std::span<const std::uint8_t> bytes) {
    LoadedWindow window;
    try {
        // The pictures are decoded from the read bytes themselves: no copy of the files.
        window.description = desc::readDescription(bytes, desc::PictureFiles::Viewed);
    } catch (const desc::DescriptionError& e) {
        throw StartupError(e.what());
    }
    std::vector<PictureSource> sources;
    desc::forEachPicture(window.description.form, [&](desc::Control& c, desc::PictureData& data) {
        sources.push_back({&c, &data});
    });
    std::vector<std::span<const std::uint8_t>> files;
    for (const PictureSource& s : sources) files.emplace_back(s.data->bytes());
    std::vector<DecodedPictureRef> pictures;
    try {
        pictures = decodeJpegs(files);
    } catch (const PictureError& e) {
        throw StartupError("control '" + sources[e.index()].control->name + "': " + e.what());
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        window.pictures[sources[i].control->name] = pictures[i];
        sources[i].data->view = {};  // the decoded picture is kept; the bytes may go
    }
    return window;
}

}  // namespace rt
