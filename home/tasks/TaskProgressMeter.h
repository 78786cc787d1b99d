#pragma once

#include <functional>

#include "commands/core/Command.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class ProgressMeter;

// The game-won popup's meter of the levels toward the next task: "6/10" for the level
// before the one just won, rising to "7/10" as the bar fills to the new level.
class TaskProgressMeter : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* DISPLAY_TEXT_FORMAT = "{0}/{1}";
    static constexpr float FILL_DURATION = 1.0f;
    static constexpr float TICK_DELAY = 0.4f;
    static constexpr float TEXT_DELAY_AFTER_TICK = 0.6f;

    void SetParts(ProgressMeter* progressMeter, engine::Text* displayText);

    // `prevLevelWithTaskCard` and `nextLevelWithTaskCard` are the levels of the tasks around
    // the one just won (0 for none before). `onComplete` runs when the fill ends full: the
    // level just won carries the task. Levels out of that order are refused with an error
    // and show the text alone.
    void InitializeTaskProgressMeter(int levelJustFinished, int prevLevelWithTaskCard,
                                     int nextLevelWithTaskCard, Callback onComplete);
    static float NormalizedProgress(float targLevel, float startLevel, float endLevel);

protected:
    void OnDestroy() override;

private:
    void ShowCount(int level, int nextLevelWithTaskCard);

    engine::Ref<ProgressMeter> _progressMeter;
    engine::Ref<engine::Text> _displayText;
    KeloDesignPatterns::Command::CommandPtr _countUp;
};
