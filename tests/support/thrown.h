// The exception of a given type that a call throws, for the checks of what it says.
#pragma once

#include <optional>

namespace support {

// The E that `call` throws; none if it returns.
template <class E, class Call>
std::optional<E> thrown(Call&& call) {
    try {
        call();
    } catch (const E& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace support
