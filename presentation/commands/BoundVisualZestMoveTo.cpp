/*
 * Builds a tween of a visual's local position whose setter checks at each write that the visual
 * still shows the item it had at construction. Once that binding has changed, the write is skipped
 * and the position is left alone.
 */
#include "presentation/commands/BoundVisualZestMoveTo.h"

#include <memory>
#include <utility>

#include "board/model/BoardItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/AccessorTween.h"
#include "presentation/BoardItemVisual.h"

BoundVisualZestMoveTo::BoundVisualZestMoveTo(BoardItemVisual* visual,
                                             const engine::Vector3& localTarget, float duration,
                                             engine::EaseType easeType) {
    engine::TweenTarget<engine::Vector3> target;
    // A null visual leaves the target empty, yet a tween with the same duration and ease is still
    // set up.
    if (visual) {
        engine::Transform* transform = visual->GetTransform();
        target.owner = visual->GetGameObject();
        target.get = [transform] { return transform->LocalPosition(); };
        target.set = [transform, visualRef = engine::Ref<BoardItemVisual>(visual),
                      item = engine::Ref<BoardItem>(visual->OnBoardItem())](
                         const engine::Vector3& position) {
            // The item is tested for null as well, since a visual without an item would otherwise
            // match an item that is gone.
            const BoardItemVisual* bound = visualRef.Get();
            if (bound && item.Get() && bound->OnBoardItem() == item.Get())
                transform->SetLocalPosition(position);
        };
        target.typeName = "Transform";
    }
    auto tween = std::make_shared<engine::AccessorTween<engine::Vector3>>(std::move(target),
                                                                          localTarget, duration);
    tween->SetEase(easeType);
    SetupTween(std::move(tween));
}
