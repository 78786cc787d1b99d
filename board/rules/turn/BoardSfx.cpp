/*
 * Hands board sounds to the AudioPlayer instance, looked up on every call.
 */
#include "board/rules/turn/BoardSfx.h"

void PlayBoardSfx(AudioPlayer::SFX_IDs sfx) {
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->PlaySFX(sfx);
}
