/*
 * Classifies single code points and maps upper-case letters to lower case. The table-backed
 * queries share one binary search, FindRange, over the sorted tables of the included .inc file,
 * while white space is tested directly against a short fixed list. Nothing here keeps state, so
 * calls need no particular order.
 */
#include "foundation/text/UnicodeCategories.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace KeloUtilities {

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Upper-case letters first..last, every `step`-th one, whose lower-case form is `delta` away.
struct LowerCaseRun {
    char32_t first;
    char32_t last;
    std::uint32_t step;
    std::int32_t delta;
};

#include "foundation/text/UnicodeTables.inc"

// Finds the first range whose last is not below c, then checks that the range has begun by c.
// Ranges must be in ascending order and must not overlap; a c in a gap gives null.
template <typename Range, std::size_t N>
const Range* FindRange(const Range (&table)[N], char32_t c) {
    const Range* end = std::end(table);
    const Range* found = std::lower_bound(std::begin(table), end, c,
                                          [](const Range& r, char32_t v) { return r.last < v; });
    return found != end && found->first <= c ? found : nullptr;
}

}  // namespace

bool UnicodeCategories::IsUpperCaseLetter(char32_t c) {
    return FindRange(UPPER_CASE_LETTERS, c) != nullptr;
}

char32_t UnicodeCategories::ToLowerCase(char32_t c) {
    const LowerCaseRun* run = FindRange(LOWER_CASE_RUNS, c);
    // In a run from 0x100 with step 2, 0x102 is shifted by delta but 0x101 comes back unchanged.
    if (run == nullptr || (c - run->first) % run->step != 0)
        return c;
    return static_cast<char32_t>(static_cast<std::int64_t>(c) + run->delta);
}

bool UnicodeCategories::IsDecimalDigit(char32_t c) {
    return FindRange(DECIMAL_DIGITS, c) != nullptr;
}

bool UnicodeCategories::IsPunctuation(char32_t c) {
    return FindRange(PUNCTUATION, c) != nullptr;
}

bool UnicodeCategories::IsWhiteSpace(char32_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680)
        return true;
    if (c >= 0x2000 && c <= 0x200A)
        return true;
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace KeloUtilities
