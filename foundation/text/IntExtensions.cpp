#include "foundation/text/IntExtensions.h"

namespace KeloUtilities {

std::string IntExtensions::ToOrdinal(int number) {
    // Remainders keep the sign of the number, so no negative number matches a case below.
    const int lastTwo = number % 100;
    const char* suffix = "th";
    if (lastTwo != 11 && lastTwo != 12 && lastTwo != 13) {
        switch (lastTwo % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(number) + suffix;
}

}  // namespace KeloUtilities
