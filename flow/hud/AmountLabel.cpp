#include "flow/hud/AmountLabel.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

void AmountLabel::SetParts(engine::Text* amountText, engine::Graphic* fill,
                           engine::Graphic* outline) {
    _amountText = amountText;
    _fill = fill;
    _outline = outline;
}

void AmountLabel::SetAmount(int amount) {
    if (engine::Text* text = _amountText.Get())
        text->SetText(std::to_string(amount));
    const bool empty = amount <= 0;
    if (engine::Graphic* fill = _fill.Get())
        fill->SetColor(empty ? _colors.fillForZero : _colors.fillForNonZero);
    if (engine::Graphic* outline = _outline.Get())
        outline->SetColor(empty ? _colors.outlineForZero : _colors.outlineForNonZero);
}
