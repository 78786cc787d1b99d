#pragma once

#include <string>

namespace KeloUtilities::Maths {

// Number texts for display.
class Formatting {
public:
    Formatting() = delete;

    // toRound rounded to `digits` significant digits (halves away from zero), as the
    // shortest text of the resulting double: (1234.5, 2) gives "1200". The rounding is done
    // in decimal, so 0.45 keeps its visible digits and rounds to "0.5". Zero and values that
    // are not finite give the float's own text. `digits` outside [0, 28] is an
    // ArgumentOutOfRangeException.
    static std::string FormatToSignificantDigits(float toRound, int digits);
};

}  // namespace KeloUtilities::Maths
