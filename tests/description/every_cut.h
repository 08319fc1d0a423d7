// Window descriptions cut short, for the reader's tests of the fixture and of Form1.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "description_reader.h"
#include "support/bytes.h"

// Every description's header is as long: the total size field stands at byte 89, and the
// window's block follows it.
inline constexpr std::size_t kTotalSize = 89, kFirstBlock = 93;

// Cuts `whole` at every length, with the total size left alone (so the header catches it) or,
// from the first block on, mended to the cut (so the cut is met wherever it falls inside a
// field): the reader refuses each.
inline void expectEveryCutRefused(const support::Bytes& whole) {
    for (std::size_t n = 0; n < whole.size(); ++n) {
        support::Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(rt::desc::readDescription(cut), rt::desc::DescriptionError) << "cut at " << n;
        if (n < kFirstBlock) continue;
        support::setLe32(cut, kTotalSize, static_cast<std::uint32_t>(n - kTotalSize));
        EXPECT_THROW(rt::desc::readDescription(cut), rt::desc::DescriptionError)
            << "cut at " << n << ", size mended";
    }
}
