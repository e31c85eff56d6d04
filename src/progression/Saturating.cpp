/*
 * Adds in 64 bits, where two ints cannot overflow, then clamps the sum to the 32-bit limits.
 */
#include "progression/Saturating.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

int saturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace game
