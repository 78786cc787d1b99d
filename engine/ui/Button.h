#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises OnClick when it is clicked (pressed and released over
// it with the left button or a finger) while it takes input.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Event<> _onClick;
};

}  // namespace engine
