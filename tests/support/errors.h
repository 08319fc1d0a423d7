// Expecting a run-time error by its number.
#pragma once

#include <gtest/gtest.h>

#include "errors/runtime_error.h"
#include "support/thrown.h"

namespace support {

// Whether `call` raises the run-time error `number`; says what it did otherwise.
template <class Call>
testing::AssertionResult raisesError(Call&& call, rt::ErrorNumber number) {
    const auto e = thrown<rt::RuntimeError>(call);
    if (!e) return testing::AssertionFailure() << "no error";
    if (e->number() != static_cast<std::int32_t>(number))
        return testing::AssertionFailure() << "run-time error " << e->number() << " (" << e->what()
                                           << "), not " << static_cast<std::int32_t>(number);
    return testing::AssertionSuccess();
}

}  // namespace support
