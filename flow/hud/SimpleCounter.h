#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A number shown with leading zeros up to a width: with the default padding of 1, 5 shows
// as "05" and 15 as "15".
class SimpleCounter : public engine::Behaviour {
public:
    void SetCounterLabel(engine::Text* label) { _counterLabel = label; }
    int ZeroPadding() const { return _zeroPadding; }
    void SetZeroPadding(int zeroPadding) { _zeroPadding = zeroPadding; }

    void SetCounter(int newCounterValue);
    // `numberOfZeroes` "0" characters followed by `inString`.
    static std::string AddZeroPadding(int numberOfZeroes, const std::string& inString);
    // The zeros `value` gets: one for each k in 1 .. padding with value < 10^k.
    static int ZerosFor(int value, int zeroPadding);

private:
    int _zeroPadding = 1;
    engine::Ref<engine::Text> _counterLabel;
};
