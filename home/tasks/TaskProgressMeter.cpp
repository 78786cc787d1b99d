/*
 * Shows a won level on the way between two task levels as a count and a filling bar.
 * InitializeTaskProgressMeter shows the old count, checks the levels, then starts the bar's fill
 * and, beside it, a timed sequence that plays a tick and updates the text. The two are tied only
 * by their durations. SetParts has to come first, since a missing bar or text is silently skipped.
 */
#include "home/tasks/TaskProgressMeter.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/widgets/ProgressMeter.h"

using FrameworkSimpleCommand = KeloDesignPatterns::Command::SimpleCommand;
using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

void TaskProgressMeter::SetParts(ProgressMeter* progressMeter, engine::Text* displayText) {
    _progressMeter = progressMeter;
    _displayText = displayText;
}

// Level 17 between 10 and 20 gives 7 / 10 = 0.7. The two ends must differ, which the caller
// ensures by refusing prev >= next before it divides.
float TaskProgressMeter::NormalizedProgress(float targLevel, float startLevel, float endLevel) {
    return (targLevel - startLevel) / (endLevel - startLevel);
}

void TaskProgressMeter::ShowCount(int level, int nextLevelWithTaskCard) {
    if (engine::Text* text = _displayText.Get())
        text->SetText(fmt::format(fmt::runtime(DISPLAY_TEXT_FORMAT), level, nextLevelWithTaskCard));
}

void TaskProgressMeter::InitializeTaskProgressMeter(int levelJustFinished,
                                                    int prevLevelWithTaskCard,
                                                    int nextLevelWithTaskCard,
                                                    Callback onComplete) {
    ShowCount(levelJustFinished - 1, nextLevelWithTaskCard);
    // The meter needs the level just won inside (prev, next]: anything else is a catalogue
    // fault, shown as the bare count rather than a bar that cannot be set up.
    if (prevLevelWithTaskCard >= nextLevelWithTaskCard ||
        levelJustFinished <= prevLevelWithTaskCard || levelJustFinished > nextLevelWithTaskCard) {
        engine::Log::Error("Task meter: level " + std::to_string(levelJustFinished) +
                           " lies outside its tasks' levels " +
                           std::to_string(prevLevelWithTaskCard) + " to " +
                           std::to_string(nextLevelWithTaskCard));
        // Replaces the count of the level before, and returns before any fill starts, so
        // onComplete does not run on this path.
        ShowCount(levelJustFinished, nextLevelWithTaskCard);
        return;
    }
    ProgressMeter* meter = _progressMeter.Get();
    if (meter) {
        // The bar counts from the previous task's level, unlike the text: for level 17 between 10
        // and 20 it spans 0 to 10, starts at 6 and eases to 0.7.
        meter->InitializeProgressMeter(
            0.0f, static_cast<float>(nextLevelWithTaskCard - prevLevelWithTaskCard),
            static_cast<float>(levelJustFinished - 1 - prevLevelWithTaskCard));
        engine::Ref<ProgressMeter> filled(meter);
        meter->SetProgressWithEase(
            NormalizedProgress(static_cast<float>(levelJustFinished),
                               static_cast<float>(prevLevelWithTaskCard),
                               static_cast<float>(nextLevelWithTaskCard)),
            engine::EaseType::QuintIn, FILL_DURATION, false,
            [filled, onComplete = std::move(onComplete)] {
                // The fill ends at 1 only when levelJustFinished equals nextLevelWithTaskCard.
                if (filled.IsAlive() && filled->GetProgress() >= 1.0f && onComplete)
                    onComplete();
            });
    }
    engine::Ref<TaskProgressMeter> self(this);
    // Otherwise an earlier run's delayed text could overwrite the new count.
    if (_countUp)
        _countUp->Cancel();
    // The waits add up to 0.4 + 0.6 = 1 second, equal to FILL_DURATION, so the number changes
    // about when the bar stops.
    _countUp = std::make_shared<SerialCommand>(CommandList{
        std::make_shared<WaitCommand>(TICK_DELAY), std::make_shared<FrameworkSimpleCommand>([] {
            if (AudioPlayer* audio = AudioPlayer::Instance())
                audio->PlaySFX(AudioPlayer::SFX_IDs::ProgressBar_SmallTick);
        }),
        std::make_shared<WaitCommand>(TEXT_DELAY_AFTER_TICK),
        std::make_shared<FrameworkSimpleCommand>([self, levelJustFinished, nextLevelWithTaskCard] {
            if (TaskProgressMeter* shown = self.Get())
                shown->ShowCount(levelJustFinished, nextLevelWithTaskCard);
        })});
    _countUp->Execute();
}

void TaskProgressMeter::OnDestroy() {
    // The move empties _countUp before Cancel runs.
    if (auto running = std::move(_countUp))
        running->Cancel();
}
