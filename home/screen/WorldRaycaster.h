#pragma once

#include "engine/ui/GraphicRaycaster.h"

// The pointer raycaster of the world pages' canvases: its sort-order priority
// is a setting, so a world canvas can be made to win (or lose) against the
// home screen's overlay.
class WorldRaycaster : public engine::GraphicRaycaster {
public:
    int PriorityOfSortOrder = 1;

    int SortOrderPriority() const override { return PriorityOfSortOrder; }
};
