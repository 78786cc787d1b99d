#include "foundation/maths/Misc.h"

#include <cstdint>

namespace KeloUtilities::Maths {

int Misc::PingPongInt(int value, int length) {
    // 64 bits: length - 1 and value / (length - 1) can leave the int range for extreme
    // arguments (INT_MIN length, or INT_MIN / -1), while the folded result always fits.
    const std::int64_t span = static_cast<std::int64_t>(length) - 1;
    if (span == 0)
        return 0;
    const std::int64_t remainder = value % span;
    const std::int64_t quotient = value / span;
    return static_cast<int>(quotient % 2 == 1 ? span - remainder : remainder);
}

}  // namespace KeloUtilities::Maths
