/*
 * Maps each holder's picture to its frame table entry once, so lookups later go by the picture
 * object's address alone.
 */
#include "support/form1_passes.h"

#include <string>

#include "form1_layout.h"

namespace support {

EntryIndex::EntryIndex(rt::Forms& forms) {
    // ImageK gives entry K - 1, so Image1 is entry 0.
    for (int k = 1; k <= viewer::kFrameCount; ++k)
        entries_[forms.control("Image" + std::to_string(k)).picture().get()] = k - 1;
}

int EntryIndex::operator()(const rt::PictureRef& picture) const {
    const auto found = entries_.find(picture.get());
    return found == entries_.end() ? -1 : found->second;
}

}  // namespace support
