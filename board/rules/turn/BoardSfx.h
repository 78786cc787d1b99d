#pragma once

#include "flow/audio/AudioPlayer.h"

// Plays one of the board's sounds through the game's audio player, which
// applies the player's sound setting and the repeat rule. Nothing happens while
// the application quits and the player is gone.
void PlayBoardSfx(AudioPlayer::SFX_IDs sfx);
