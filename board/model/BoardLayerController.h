#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "foundation/text/EnumNames.h"

class Board;

namespace engine {
class Transform;
}  // namespace engine

// The board's four item layers: child objects of the board, one per layer and
// named after it, each a little nearer the camera and a little smaller than the
// one before, so items of a later layer draw over those of an earlier one.
class BoardLayerController {
public:
    enum class ItemLayer : int { Spaces = 0, Davi = 1, Tiles = 2, Effects = 3 };

    // The depth step between two layers.
    static constexpr float ItemLayerBuffer = 0.05f;
    static constexpr int LAYER_COUNT = 4;

    explicit BoardLayerController(Board& forBoard);
    BoardLayerController(const BoardLayerController&) = delete;
    BoardLayerController& operator=(const BoardLayerController&) = delete;

    // The layer's transform; null once the board's objects are gone.
    engine::Transform* GetLayerTransform(ItemLayer forLayer) const;

private:
    static constexpr std::array<float, LAYER_COUNT> _itemLayerScales{0.995f, 0.99f, 0.985f, 0.98f};

    std::array<engine::Ref<engine::Transform>, LAYER_COUNT> _boardLayers;
};

template <>
struct KeloUtilities::EnumNames<BoardLayerController::ItemLayer> {
    using T = BoardLayerController::ItemLayer;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::Spaces, "Spaces"},
        E{T::Davi, "Davi"},
        E{T::Tiles, "Tiles"},
        E{T::Effects, "Effects"},
    };
};
