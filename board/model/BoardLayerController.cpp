/*
 * Creates one child object per layer under the board and keeps references to their transforms,
 * which callers then fetch by layer. Depth and scale both follow from the layer's index, so the
 * order of the enum is the drawing order.
 */
#include "board/model/BoardLayerController.h"

#include <string>

#include "board/model/Board.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/text/EnumUtils.h"

BoardLayerController::BoardLayerController(Board& forBoard) {
    engine::Transform* boardTransform = forBoard.GetTransform();
    for (int index = 0; index < LAYER_COUNT; ++index) {
        const auto layer = static_cast<ItemLayer>(index);
        const std::string name(*KeloUtilities::EnumUtils::GetName(layer));
        engine::GameObject* layerObject = engine::GameObject::Create(name, boardTransform);
        engine::Transform* transform = layerObject->GetTransform();
        const float scale = _itemLayerScales[static_cast<std::size_t>(index)];
        // Counting from index + 1 puts even the first layer in front of the board: Spaces sits at
        // -0.05 and Effects at -0.2.
        transform->SetLocalPosition({0.0f, 0.0f, -ItemLayerBuffer * static_cast<float>(index + 1)});
        transform->SetLocalScale({scale, scale, scale});
        transform->SetLocalRotation(engine::Quaternion::Identity());
        _boardLayers[static_cast<std::size_t>(index)].Reset(transform);
    }
}

engine::Transform* BoardLayerController::GetLayerTransform(ItemLayer forLayer) const {
    // A negative value turns into a huge unsigned index, so this one comparison rejects both ends
    // of the range.
    const auto index = static_cast<std::size_t>(forLayer);
    return index < _boardLayers.size() ? _boardLayers[index].Get() : nullptr;
}
