#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "home/InventoryBundle.h"

namespace engine {
class Image;
}

class NodeAnimateInOut;

// One unit of a reward shown on the reward-card overlay: the power-up's icon on a card that
// pops in and out. Pooled under PREFAB_PATH.
class RewardCard : public engine::Behaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/Home/RewardCard";
    static constexpr const char* ANIMATION_PATH = "Animations/Home/RewardCard";

    void SetParts(engine::Image* imageContent, NodeAnimateInOut* animateInOut);
    static void RegisterTemplate();

    void InitializeWithItemDescription(const Solvane::Inventory::InventoryItemDescription& d);
    void AnimateIn();
    void AnimateOut(std::function<void()> callback);

    engine::Image* ImageContent() const { return _imageContent.Get(); }
    NodeAnimateInOut* AnimateInOut() const { return _animateInOut.Get(); }

private:
    engine::Ref<engine::Image> _imageContent;
    engine::Ref<NodeAnimateInOut> _animateInOut;
};
