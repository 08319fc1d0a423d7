/*
 * Builds the fuzz targets' seeds. Description seeds are existing blobs. Picture seeds are tiny
 * JPEGs, one per listed pixel format, subsampling and mode, plus one test frame. addBlobSeeds
 * reads a real blob, keeps its first two picture files as picture seeds, swaps every picture for a
 * small frame and writes the blob back as one more description seed.
 */
#include "seed_inputs.h"

#include "description_reader.h"
#include "description_writer.h"
#include "support/fixture_blob.h"
#include "support/jpeg.h"
#include "support/test_frames.h"

namespace fuzzseeds {
namespace {

// One way to encode a seed picture: the pixel layout handed to the encoder, its chroma subsampling
// and extra encoder flags.
struct Encoding {
    const char* name;
    TJPF pixelFormat;
    TJSAMP subsampling;
    int flags;
};

constexpr Encoding kEncodings[] = {
    {"420", TJPF_RGB, TJSAMP_420, 0},
    {"422", TJPF_RGB, TJSAMP_422, 0},
    {"444", TJPF_RGB, TJSAMP_444, 0},
    {"440", TJPF_RGB, TJSAMP_440, 0},
    {"411", TJPF_RGB, TJSAMP_411, 0},
    {"grey", TJPF_RGB, TJSAMP_GRAY, 0},
    {"cmyk", TJPF_CMYK, TJSAMP_444, 0},
    {"progressive-420", TJPF_RGB, TJSAMP_420, TJFLAG_PROGRESSIVE},
    {"progressive-grey", TJPF_RGB, TJSAMP_GRAY, TJFLAG_PROGRESSIVE},
};

std::vector<std::uint8_t> encode(const Encoding& e, int width, int height) {
    const int channels = tjPixelSize[e.pixelFormat];
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels));
    // Each byte is its index times 37, cut to a byte, so the seeds come out the same on every run.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 37);
    return support::writeJpeg(pixels, width, height, {e.pixelFormat, e.subsampling, 75, e.flags});
}

}  // namespace

std::vector<Seed> descriptionSeeds() {
    return {{"fixture.bin", support::fixtureBlob().bytes},
            {"form1-small-frames.bin", testing_frames::form1Blob()}};
}

std::vector<Seed> pictureSeeds() {
    std::vector<Seed> seeds;
    for (const Encoding& e : kEncodings)
        seeds.push_back({std::string(e.name) + ".jpg", encode(e, 19, 13)});
    seeds.push_back({"frame-1.jpg", testing_frames::makeFrame(1)});
    return seeds;
}

void addBlobSeeds(std::span<const std::uint8_t> blob, std::vector<Seed>& descriptions,
                  std::vector<Seed>& pictures) {
    rt::desc::Description d = rt::desc::readDescription(blob);
    std::vector<rt::desc::PictureData*> files;
    // Pointers are collected first so the files can be replaced in place after the walk; they
    // point into d, which is written back below.
    rt::desc::forEachPicture(d.form, [&files](rt::desc::Control&, rt::desc::PictureData& data) {
        files.push_back(&data);
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The first two files are copied out before the next line overwrites them, so this order
        // matters.
        if (i < 2)
            pictures.push_back({"blob-picture-" + std::to_string(i + 1) + ".jpg", files[i]->file});
        // Frame numbers run 1, 2 … 36 and then wrap back to 1.
        files[i]->file = testing_frames::makeFrame(static_cast<int>(i % 36) + 1);
    }
    descriptions.push_back({"blob-small-pictures.bin", rt::desc::writeDescription(d)});
}

}  // namespace fuzzseeds
