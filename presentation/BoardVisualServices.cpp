/*
 * Answers the requests of a board's visuals for goal displays, match sounds and sound choices,
 * keeping the match count and the random state between calls.
 */
#include "presentation/BoardVisualServices.h"

IGoalDisplayTarget::GoalDisplay BoardVisualServices::FindGoalDisplay(BoardItemType type,
                                                                     DizColor color) const {
    const IGoalDisplayTarget* target = _goalDisplays.Get();
    return target ? target->GetUIGoalDisplayByBoardItem(type, color)
                  : IGoalDisplayTarget::GoalDisplay{};
}

int BoardVisualServices::TakeMatchSoundIndex(int soundCount) {
    if (soundCount <= 0)
        return 0;
    // With three sounds, successive calls return 0, 1, 2, 2 and so on until ResetMatchSounds.
    if (_matchCount < soundCount)
        return _matchCount++;
    // Once every sound has played the last one repeats and the count stays.
    return soundCount - 1;
}

void BoardVisualServices::PlaySfx(SfxId id) const {
    if (_sfxListener) {
        _sfxListener(id);
        return;
    }
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->PlaySFX(id);
}

int BoardVisualServices::RandomSoundIndex(int count) {
    if (count <= 1)
        return 0;
    // A xorshift step: a state of 0 would stay 0 for good, which is why SeedSoundChoice turns a
    // seed of 0 into 1.
    _soundRandom ^= _soundRandom << 13;
    _soundRandom ^= _soundRandom >> 17;
    _soundRandom ^= _soundRandom << 5;
    return static_cast<int>(_soundRandom % static_cast<std::uint32_t>(count));
}
