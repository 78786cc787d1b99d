#pragma once

namespace KeloUtilities {

// The Unicode character classes the text helpers need, from tables generated out of the
// Unicode character database (tools/GenerateUnicodeTables.py).
class UnicodeCategories {
public:
    UnicodeCategories() = delete;

    // General category Lu.
    static bool IsUpperCaseLetter(char32_t c);
    // The simple lower-case mapping; characters without one map to themselves.
    static char32_t ToLowerCase(char32_t c);
    // General category Nd, in every script.
    static bool IsDecimalDigit(char32_t c);
    // General categories Pc, Pd, Ps, Pe, Pi, Pf and Po.
    static bool IsPunctuation(char32_t c);
    // The White_Space property: tab to carriage return, space, U+0085, the space separators,
    // and the line and paragraph separators.
    static bool IsWhiteSpace(char32_t c);
};

}  // namespace KeloUtilities
