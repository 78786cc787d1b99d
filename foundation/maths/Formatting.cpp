#include "foundation/maths/Formatting.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "foundation/maths/Decimal.h"
#include "foundation/text/TextForm.h"

namespace KeloUtilities::Maths {

std::string Formatting::FormatToSignificantDigits(float toRound, int digits) {
    if (digits < 0 || digits > Decimal::MAX_DIGITS)
        throw engine::ArgumentOutOfRangeException(
            "digits", "Decimal can only round to between 0 and 28 digits of precision.");
    if (!std::isfinite(toRound) || engine::Mathf::Abs(toRound) < engine::Mathf::EPSILON)
        return TextForm::Of(toRound);
    // The position of the leading digit is found in float; the power of ten itself is
    // taken exactly, so that tiny and huge floats scale without losing digits.
    const float magnitude = engine::Mathf::Floor(engine::Mathf::Log10(engine::Mathf::Abs(toRound)));
    const Decimal scale = Decimal::PowerOfTen(static_cast<int>(magnitude) + 1);
    const Decimal quotient = Decimal::FromFloat(toRound) / scale;
    const Decimal rounded = scale * quotient.Round(digits, MidpointRounding::AwayFromZero);
    return TextForm::Of(rounded.ToDouble());
}

}  // namespace KeloUtilities::Maths
