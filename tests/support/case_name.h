// Names each case of a parameterised test by its table entry's `name`, so that the test's name
// says what the case checks.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace support {

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
inline constexpr CaseName caseName;

}  // namespace support
