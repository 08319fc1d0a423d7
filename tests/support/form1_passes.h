// What the player's tests know of Form1's run: the pending-event passes of its loading phase,
// and which entry of its frame table a picture is.
#pragma once

#include <cstddef>
#include <map>

#include "forms/forms.h"

namespace support {

// The loading phase makes pending-event passes 0 to 34 (counted from 0 over the whole run);
// loop pass p (counted from 1) then makes pass 34 + p.
constexpr std::size_t kLoadingPasses = 35;
constexpr std::size_t loopPassAt(int p) { return kLoadingPasses - 1 + static_cast<std::size_t>(p); }

// Tells which frame table entry a picture is, by the holder that carries it: entry i is the
// picture of ImageI+1.
class EntryIndex {
public:
    EntryIndex() = default;
    explicit EntryIndex(rt::Forms& forms);
    // The entry (0 to 35) of the picture, -1 for none.
    int operator()(const rt::PictureRef& picture) const;

private:
    std::map<const rt::Picture*, int> entries_;
};

}  // namespace support
