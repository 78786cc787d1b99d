#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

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

    // The badge's text, its fill and its outline.
    void SetParts(engine::Text* amountText, engine::Graphic* fill, engine::Graphic* outline);
    void SetColors(const Colors& colors) { _colors = colors; }

    void SetAmount(int amount);

private:
    engine::Ref<engine::Text> _amountText;
    engine::Ref<engine::Graphic> _fill;
    engine::Ref<engine::Graphic> _outline;
    Colors _colors{};
};
