#pragma once

#include <optional>

#include "commands/queue/CommandQueue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class TaskCardHorizontalLayoutGroup;

// The bubble over the task bar that names the first open task and its level when the bar
// is pressed: it rises in, stays 2 s and fades. A press while it shows starts it again.
class TaskBarToolTip : public engine::Behaviour {
public:
    static constexpr const char* REQUIREMENT_PREFIX = "Beat Level ";
    static constexpr float FADE_IN = 0.15f;
    static constexpr float RISE = 0.35f;
    static constexpr float SHOWN = 2.0f;
    static constexpr float FADE_OUT = 0.35f;

    struct Parts {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Text* toolTipTitle = nullptr;
        engine::Text* toolTipRequirementText = nullptr;
        TaskCardHorizontalLayoutGroup* activeCards = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetRelativeHideLocation(const engine::Vector3& offset) { _relativeHideLocation = offset; }

    void OnTaskBarPress();
    void HideToolTip();
    void AnimateRevealToolTip();

protected:
    void OnEnable() override { HideToolTip(); }
    void OnDestroy() override { _queue.CancelAndClearCommands(); }

private:
    engine::Vector3 StartingPosition();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _toolTipTitle;
    engine::Ref<engine::Text> _toolTipRequiremetText;
    engine::Ref<TaskCardHorizontalLayoutGroup> _activeCards;
    KeloDesignPatterns::Command::CommandQueue _queue;
    engine::Vector3 _relativeHideLocation{0.0f, -120.0f, 0.0f};
    std::optional<engine::Vector3> _cachedStartingPosition_;
};
