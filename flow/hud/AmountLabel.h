#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}  // namespace engine

class RoundedStroke;

// The count badge of a power-up button: the number in a rounded badge whose fill and
// outline change colour when the count is 0, so an empty power-up reads at a glance.
class AmountLabel : public engine::Behaviour {
public:
    struct Colors {
        engine::Color fillForNonZero;
        engine::Color outlineForNonZero;
        engine::Color fillForZero;
        engine::Color outlineForZero;
    };

    // The badge's text and its rounded stroke (fill and outline).
    void SetParts(engine::Text* amountText, RoundedStroke* roundStroke);
    void SetColors(const Colors& colors) { _colors = colors; }

    void SetAmount(int amount);

private:
    engine::Ref<engine::Text> _amountText;
    engine::Ref<RoundedStroke> _roundStroke;
    Colors _colors{};
};
