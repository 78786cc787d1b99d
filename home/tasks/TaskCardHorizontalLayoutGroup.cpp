/*
 * Keeps an ordered list of cards and works out a place in the row for each. PushCard and PopCard
 * change the list and mark the row dirty; Rearrange then sets or tweens the cards to their targets
 * and clears the mark. Destroyed cards may linger in the list, so readers go through the living
 * ones, and indexes and counts refer to those.
 */
#include "home/tasks/TaskCardHorizontalLayoutGroup.h"

#include <cmath>
#include <numbers>

#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "home/tasks/TaskCard.h"

using KeloDesignPatterns::Command::ParallelCommand;

void TaskCardHorizontalLayoutGroup::PushCard(TaskCard* card) {
    if (!card)
        return;
    // There is no check for duplicates: a card pushed twice would take two places, so callers push
    // it once.
    _cards.emplace_back(card);
    card->GetTransform()->SetParent(GetTransform(), true);
    _isDirty = true;
}

TaskCard* TaskCardHorizontalLayoutGroup::PopCard() {
    // A card destroyed with its scene is no card.
    while (!_cards.empty()) {
        // The pointer is taken before the erase, which destroys the ref that holds it. The popped
        // card remains a child of the row until the caller gives it another parent.
        TaskCard* first = _cards.front().Get();
        _cards.erase(_cards.begin());
        _isDirty = true;
        if (first)
            return first;
    }
    return nullptr;
}

TaskCard* TaskCardHorizontalLayoutGroup::FirstCard() const {
    for (const auto& card : _cards) {
        if (TaskCard* alive = card.Get())
            return alive;
    }
    return nullptr;
}

int TaskCardHorizontalLayoutGroup::CardCount() const {
    return static_cast<int>(Cards().size());
}

std::vector<TaskCard*> TaskCardHorizontalLayoutGroup::Cards() const {
    std::vector<TaskCard*> cards;
    for (const auto& card : _cards) {
        if (TaskCard* alive = card.Get())
            cards.push_back(alive);
    }
    return cards;
}

void TaskCardHorizontalLayoutGroup::Rearrange(bool shouldAnimate) {
    // Only a push or a pop sets the mark. A new style, distance or card width alone moves nothing
    // until the next one.
    if (!_isDirty)
        return;
    if (shouldAnimate) {
        // Stops the previous moves first, so that two tweens do not pull the same card to
        // different places.
        ResetAll();
        _positioningCmd = std::make_shared<ParallelCommand>();
    }
    const std::vector<TaskCard*> cards = Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        engine::GameObject* object = cards[i]->GetGameObject();
        const engine::Vector3 target = GetCardTargetPosition(static_cast<int>(i));
        if (shouldAnimate) {
            // With five cards the last one starts after 0.4 s and arrives after 1.0 s.
            _positioningCmd->AddCommand(std::make_shared<GameObjectZestMoveTo>(
                object, target, MOVE_DURATION, engine::EaseType::CircInOut,
                STAGGER * static_cast<float>(i), true, true));
        } else {
            object->GetTransform()->SetLocalPosition(target);
        }
        // Each later card goes under the ones before it.
        object->GetTransform()->SetAsFirstSibling();
        object->SetActive(true);
    }
    _isDirty = false;
    if (shouldAnimate) {
        _commandQueue.AddCommand(_positioningCmd);
        _commandQueue.StartProcessingCommands();
    }
}

void TaskCardHorizontalLayoutGroup::RefreshAllCardVisuals() {
    for (TaskCard* card : Cards())
        card->RefreshVisuals();
}

void TaskCardHorizontalLayoutGroup::ResetAll() {
    _commandQueue.CancelAndClearCommands();
}

// For a row 1000 wide with cards of 182, the first card's centre is at 91 + 20 = 111 and the
// spread is 1000 - 182 - 40 = 778. Three cards then stand at 111, 500 and 889 with Evenly, and at
// about 111, 661 and 889 with SineCurve.
engine::Vector3 TaskCardHorizontalLayoutGroup::GetCardTargetPosition(int index) const {
    const int count = CardCount();
    const float spread = AvailableWidth();
    const float i = static_cast<float>(index);
    float x = 0.0f;
    switch (_distributionStyle) {
        case DistributionStyle::FixedDist:
            x = _fixedDist * i;
            break;
        case DistributionStyle::Evenly:
            // A single card stays at the start; the test also keeps count - 1 from being a zero
            // divisor.
            if (count >= 2)
                x = spread / static_cast<float>(count - 1) * i;
            break;
        case DistributionStyle::SineCurve:
            // The angle runs from 0 to a quarter turn, reached at the last card, where the sine is
            // 1 and the whole spread is used.
            if (count >= 2)
                x = spread *
                    std::sin(i * std::numbers::pi_v<float> / static_cast<float>(2 * count - 2));
            break;
    }
    return {x + _singleCardWidth * 0.5f + SIDE_PADDING, 0.0f, 0.0f};
}

float TaskCardHorizontalLayoutGroup::OriginalWidth() const {
    const engine::RectTransform* rect = RowRect();
    return rect ? rect->SizeDelta().x : 0.0f;
}

float TaskCardHorizontalLayoutGroup::AvailableWidth() const {
    // The row less one card and a padding on each side.
    return OriginalWidth() - _singleCardWidth - 2.0f * SIDE_PADDING;
}

engine::RectTransform* TaskCardHorizontalLayoutGroup::RowRect() const {
    return dynamic_cast<engine::RectTransform*>(GetTransform());
}
