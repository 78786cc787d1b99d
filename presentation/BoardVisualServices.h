#pragma once

#include <cstdint>
#include <functional>

#include "flow/audio/AudioPlayer.h"
#include "presentation/IGoalDisplayTarget.h"

// What one board's visuals share for the length of a game: the HUD's goal
// displays they fly to, the turn's count of played match sounds and the way out
// to the speakers. It lives on its board (GameBoard::VisualServices), so two
// boards never share a count.
class BoardVisualServices {
public:
    using SfxId = AudioPlayer::SFX_IDs;
    using SfxListener = std::function<void(SfxId)>;

    // Plays a sound of the board through the audio player, or hands it to the
    // listener when one is set (tests, tools) instead.
    void PlaySfx(SfxId id) const;
    void SetSfxListener(SfxListener listener) { _sfxListener = std::move(listener); }

    const GoalDisplayTargetRef& GoalDisplays() const { return _goalDisplays; }
    void SetGoalDisplays(GoalDisplayTargetRef goalDisplays) { _goalDisplays = goalDisplays; }
    // The goal display a cleared item of this kind and colour counts toward;
    // empty without a HUD.
    IGoalDisplayTarget::GoalDisplay FindGoalDisplay(BoardItemType type, DizColor color) const;

    // The index of the next match sound of the turn, out of `soundCount`: each
    // call takes the next one, staying on the last once all have played.
    int TakeMatchSoundIndex(int soundCount);
    int MatchCount() const { return _matchCount; }
    // A turn starts again at the first sound.
    void ResetMatchSounds() { _matchCount = 0; }

    // A random index below `count` for picking one of several sounds. Its own
    // generator, not the shared Random, so what the board shows never changes
    // what the rules draw next.
    int RandomSoundIndex(int count);
    void SeedSoundChoice(std::uint32_t seed) { _soundRandom = seed ? seed : 1u; }

private:
    SfxListener _sfxListener;
    std::uint32_t _soundRandom = 0x2545F491u;
    GoalDisplayTargetRef _goalDisplays;
    int _matchCount = 0;
};
