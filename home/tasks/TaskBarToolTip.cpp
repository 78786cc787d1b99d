/*
 * Fills, places and fades the bubble of the task bar. HideToolTip is the common reset: it lowers
 * the bubble, makes it transparent and reads the texts afresh from the row's first card. A press
 * runs that reset as the first command of a queue, followed by the reveal, a wait and the
 * fade-out. Both the lowered and the raised place derive from one resting position, cached before
 * the first move.
 */
#include "home/tasks/TaskBarToolTip.h"

#include <memory>
#include <string>

#include "commands/core/ParallelCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/ObjectZestAnimateFloatProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "home/tasks/TaskCard.h"
#include "home/tasks/TaskCardHorizontalLayoutGroup.h"

using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::ParallelCommand;
using FrameworkSimpleCommand = KeloDesignPatterns::Command::SimpleCommand;
using KeloDesignPatterns::Command::WaitCommand;

void TaskBarToolTip::SetParts(const Parts& parts) {
    _canvasGroup = parts.canvasGroup;
    _toolTipTitle = parts.toolTipTitle;
    _toolTipRequiremetText = parts.toolTipRequirementText;
    _activeCards = parts.activeCards;
    // Parts come after the first enable: hide now, or the bubble would show empty.
    HideToolTip();
}

// The resting position is read once, on the first call, which HideToolTip makes before it moves
// the bubble. Read again later it could be the lowered place, and with the default offset the
// bubble would sink another 120 with each hide.
engine::Vector3 TaskBarToolTip::StartingPosition() {
    if (!_cachedStartingPosition_)
        _cachedStartingPosition_ = GetTransform()->LocalPosition();
    return *_cachedStartingPosition_;
}

void TaskBarToolTip::HideToolTip() {
    GetTransform()->SetLocalPosition(StartingPosition() + _relativeHideLocation);
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(0.0f);
    const TaskCardHorizontalLayoutGroup* row = _activeCards.Get();
    const TaskCard* first = row ? row->FirstCard() : nullptr;
    // With no open task the old texts stay; the bubble is already transparent, and OnTaskBarPress
    // does not reveal it for an empty row.
    if (!first)
        return;
    if (engine::Text* title = _toolTipTitle.Get())
        title->SetText(first->TaskDescription());
    if (engine::Text* requirement = _toolTipRequiremetText.Get())
        requirement->SetText(REQUIREMENT_PREFIX + std::to_string(first->GlobalLevelNumber()));
}

void TaskBarToolTip::OnTaskBarPress() {
    const TaskCardHorizontalLayoutGroup* row = _activeCards.Get();
    if (row && row->FirstCard())
        AnimateRevealToolTip();
}

void TaskBarToolTip::AnimateRevealToolTip() {
    _queue.CancelAndClearCommands();
    engine::Ref<TaskBarToolTip> self(this);
    engine::CanvasGroup* group = _canvasGroup.Get();
    _queue.AddCommand(std::make_shared<FrameworkSimpleCommand>([self] {
        if (TaskBarToolTip* tip = self.Get())
            tip->HideToolTip();
    }));
    // Fade and rise start together; the fade-in takes 0.15 s of the rise's 0.35 s, so the bubble
    // is opaque before it settles.
    auto reveal = std::make_shared<ParallelCommand>();
    if (group) {
        reveal->AddCommand(std::make_shared<ObjectZestAnimateFloatProperty>(
            group, "alpha", 1.0f, FADE_IN, engine::EaseType::SineIn));
    }
    reveal->AddCommand(std::make_shared<GameObjectZestMoveTo>(
        GetGameObject(), StartingPosition(), RISE, engine::EaseType::BackOut, 0.0f, true, true));
    _queue.AddCommand(reveal);
    _queue.AddCommand(std::make_shared<WaitCommand>(SHOWN));
    if (group) {
        _queue.AddCommand(std::make_shared<ObjectZestAnimateFloatProperty>(
            group, "alpha", 0.0f, FADE_OUT, engine::EaseType::SineIn));
    }
    _queue.StartProcessingCommands();
}
