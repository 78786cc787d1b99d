/*
 * Combines the ASCII letter range test with a Unicode lookup for decimal digits.
 */
#include "foundation/text/CharExtensions.h"

#include "foundation/text/UnicodeCategories.h"

namespace KeloUtilities {

bool CharExtensions::IsAsciiLetterOrDigit(char32_t c) {
    return IsAsciiLetter(c) || UnicodeCategories::IsDecimalDigit(c);
}

}  // namespace KeloUtilities
