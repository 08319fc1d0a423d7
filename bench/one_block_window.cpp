/*
 * Loads the window description as the regular loader does, but decodes all its pictures at once
 * into one huge-page block. Each slice of the block is then wrapped as a QImage-backed picture,
 * stored under its control's name.
 */
#include "one_block_window.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "arena_decode.h"
#include "description_reader.h"

namespace bench {
namespace {

struct PictureSource {
    const rt::desc::Control* control;
    rt::desc::PictureData* data;
};

// Walks the tree depth-first, taking a control's own picture properties before its children's;
// this order fixes the index each picture gets in the block.
void collectPictures(rt::desc::Control& c, std::vector<PictureSource>& out) {
    for (rt::desc::Property& p : c.properties)
        if (auto* data = std::get_if<rt::desc::PictureData>(&p.value)) out.push_back({&c, data});
    for (rt::desc::Control& child : c.children) collectPictures(child, out);
}

// A picture whose pixels stay in the block; the block lives while any picture does.
rt::PictureRef pictureInBlock(const std::shared_ptr<PictureBlock>& block, std::size_t i) {
    // The QImage's cleanup function deletes this heap copy of the pointer when the image is
    // released, so the block outlives every picture made from it.
    auto* owner = new std::shared_ptr<PictureBlock>(block);
    QImage image(block->picture(i), block->width, block->height, block->width * 4,
                 QImage::Format_RGB32,
                 [](void* o) { delete static_cast<std::shared_ptr<PictureBlock>*>(o); }, owner);
    return std::make_shared<const rt::Picture>(std::move(image));
}

}  // namespace

rt::LoadedWindow loadWindowInOneBlock(std::span<const std::uint8_t> description) {
    rt::LoadedWindow window;
    window.description = rt::desc::readDescription(description);
    std::vector<PictureSource> sources;
    collectPictures(window.description.form, sources);
    std::vector<std::span<const std::uint8_t>> files;
    for (const PictureSource& s : sources) files.emplace_back(s.data->file);
    std::shared_ptr<PictureBlock> block;
    try {
        block = decodeIntoOneBlock(files, true);
    } catch (const std::runtime_error& e) {
        // Only runtime_error becomes StartupError; this includes a window with no pictures, which
        // decodeIntoOneBlock rejects. A bad_alloc from the mapping passes through unchanged.
        throw rt::StartupError(e.what());
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        window.pictures[sources[i].control->name] = pictureInBlock(block, i);
        // Releases the stored file bytes. This has to wait until decoding is over, because files
        // holds spans into these vectors.
        std::vector<std::uint8_t>().swap(sources[i].data->file);
    }
    return window;
}

}  // namespace bench
