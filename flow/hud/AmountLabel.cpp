/*
 * Writes a count into a text and picks one of two colour pairs for the stroke around it, skipping
 * either part if it is gone.
 */
#include "flow/hud/AmountLabel.h"

#include <string>

#include "engine/ui/Text.h"
#include "flow/widgets/RoundedStroke.h"

void AmountLabel::SetParts(engine::Text* amountText, RoundedStroke* roundStroke) {
    _amountText = amountText;
    _roundStroke = roundStroke;
}

void AmountLabel::SetAmount(int amount) {
    if (engine::Text* text = _amountText.Get())
        text->SetText(std::to_string(amount));
    // A negative count takes the zero colours too, though its number is still written as it is.
    const bool empty = amount <= 0;
    if (RoundedStroke* stroke = _roundStroke.Get()) {
        stroke->SetFillColor((empty ? _colors.fillForZero : _colors.fillForNonZero).ToColor32());
        stroke->SetColor(empty ? _colors.outlineForZero : _colors.outlineForNonZero);
    }
}
