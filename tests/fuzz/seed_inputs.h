// Seed inputs for the fuzz targets, made from the hand-built fixture, Form1's layout and the
// program's own blob, so that fuzzing starts from bytes that read and decode.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fuzzseeds {

struct Seed {
    std::string name;  // a file name for the corpus
    std::vector<std::uint8_t> bytes;
};

// The hand-built fixture blob, and Form1's layout packed with small frames.
std::vector<Seed> descriptionSeeds();

// Small JPEG files in the encodings a picture can come in: baseline and progressive, each
// chroma subsampling, grey and four-colour.
std::vector<Seed> pictureSeeds();

// From a packed blob of the program: the blob with its pictures swapped for small frames (its
// exact structure at a size the fuzzer mutates quickly), and its first two picture files.
// Throws DescriptionError if the blob does not read.
void addBlobSeeds(std::span<const std::uint8_t> blob, std::vector<Seed>& descriptions,
                  std::vector<Seed>& pictures);

}  // namespace fuzzseeds
