/*
 * Writes a number into a label with leading zeros; SetCounter asks ZerosFor how many and
 * AddZeroPadding puts them in front.
 */
#include "flow/hud/SimpleCounter.h"

#include "engine/ui/Text.h"

std::string SimpleCounter::AddZeroPadding(int numberOfZeroes, const std::string& inString) {
    // A count below zero is treated as none, since the cast would otherwise turn it into a huge
    // length.
    return std::string(static_cast<std::size_t>(numberOfZeroes > 0 ? numberOfZeroes : 0), '0') +
           inString;
}

int SimpleCounter::ZerosFor(int value, int zeroPadding) {
    int zeros = 0;
    long long power = 1;
    for (int k = 1; k <= zeroPadding; ++k) {
        // Past 10^18 every int is below the power: the rest of the ks all count.
        if (power > 1'000'000'000'000'000'000LL / 10) {
            // With a padding of 20 the loop gets here at k = 19 and adds the last 2 in one go,
            // before the power could overflow.
            zeros += zeroPadding - k + 1;
            break;
        }
        power *= 10;
        // For 15 with a padding of 2, 15 < 10 fails and 15 < 100 holds, so one zero gives "015".
        if (value < power)
            ++zeros;
    }
    return zeros;
}

void SimpleCounter::SetCounter(int newCounterValue) {
    if (engine::Text* label = _counterLabel.Get())
        label->SetText(AddZeroPadding(ZerosFor(newCounterValue, _zeroPadding),
                                      std::to_string(newCounterValue)));
}
