#pragma once

#include <array>
#include <string>

#include "foundation/text/EnumNames.h"

// The sounds of the board's turns and boosters. The numbers are the game's
// sound ids; a name is also the name of its clip.
enum class BoardSfx : int {
    DoubleTapClear = 7,
    GameOver = 8,
    ClawIGPU_Trigger = 103,
    ClawIGPU_DizDestruction = 104,
    Shuffle = 92,
    RaygunIGPU_Trigger = 107,
};

template <>
struct KeloUtilities::EnumNames<BoardSfx> {
    using E = KeloUtilities::EnumEntry<BoardSfx>;
    static constexpr std::array ENTRIES{
        E{BoardSfx::DoubleTapClear, "DoubleTapClear"},
        E{BoardSfx::GameOver, "GameOver"},
        E{BoardSfx::ClawIGPU_Trigger, "ClawIGPU_Trigger"},
        E{BoardSfx::ClawIGPU_DizDestruction, "ClawIGPU_DizDestruction"},
        E{BoardSfx::Shuffle, "Shuffle"},
        E{BoardSfx::RaygunIGPU_Trigger, "RaygunIGPU_Trigger"},
    };
};

// Plays the sound once on the effects group of the engine's sound output, as
// the board's other rule sounds do; a missing clip plays nothing.
void PlayBoardSfx(BoardSfx sfx);
// "Audio/" followed by the sound's name.
std::string BoardSfxClipPath(BoardSfx sfx);
