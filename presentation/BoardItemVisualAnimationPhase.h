#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/text/EnumNames.h"

class BoardItemVisual;

// One step of a turn's replay: the visuals that move in one falling pass, or that
// are removed (or hit, or revealed) by one match or one run of power-up hits.
// A visual stays in the phase until it has played its animation for it.
class BoardItemVisualAnimationPhase {
public:
    enum class PhaseType : int { None = 0, Movement = 1, RemovalMatch = 2, RemovalPowerUp = 3 };

    BoardItemVisualAnimationPhase(int inIndex, PhaseType inType);

    // Makes a phase no one holds any more a new, empty one (its list keeps its
    // room): the phase manager recycles its phases.
    void Reuse(int inIndex, PhaseType inType);

    PhaseType Type() const { return _type; }
    int PhaseIndex() const { return _phaseIndex; }
    // Visuals that joined and have not finished their animation for this phase.
    const std::vector<engine::Ref<BoardItemVisual>>& VisualsInPhase() const {
        return _visualsInPhase;
    }

    // Adds a visual unless it is already in.
    void AddVisualToPhase(BoardItemVisual* visual);
    void RemoveVisualFromPhase(const BoardItemVisual* visual);
    // Answered from the visual's marks (so the visual must not be destroyed);
    // only a visual that has joined a newer phase since it joined this one is
    // looked up in the list.
    bool ContainsVisual(const BoardItemVisual* visual) const;

    bool IsRemovalPhase() const { return IsPhaseTypeForRemoval(_type); }
    static bool IsPhaseTypeForRemoval(PhaseType phaseType);

    // A removal phase may start once none of its visuals still has a move to
    // play, unless that visual only takes a hit or a reveal here. Destroyed
    // visuals are dropped on the way, so they never hold a phase back.
    //
    // Every visual of a phase waits on this question, each frame: the answer
    // is kept until the phase's members change or some visual notes a change
    // of what it still has to play (NoteMemberStateChanged), a destroyed one
    // included.
    bool IsPhaseReadyToStart();
    // The same by a walk of the members, nothing kept and nothing dropped: the
    // answer the kept one must always equal.
    bool IsPhaseReadyToStartByWalk() const;

    // Some visual's hold on the removal phases it is in may have changed: a
    // move group, hit or reveal was recorded, started or played, its lists
    // were reset, or it is destroyed. Every kept readiness answer is stale.
    static void NoteMemberStateChanged() { ++memberStateVersion; }
    // Every visual has played its part. Destroyed visuals are dropped on the
    // way; the check ends at the first live one, the newest first, for that one
    // is the likeliest still to play.
    bool IsPhaseComplete();

private:
    bool IsInList(const BoardItemVisual* visual) const;
    bool WalkReadyToStart();
    void ForgetReadiness() { _readyVersion = 0; }

    // Visuals are changed and phases asked on the main thread only. Starts
    // above 0, which marks a phase with no kept answer.
    static inline std::uint64_t memberStateVersion = 1;

    PhaseType _type;
    int _phaseIndex;
    // Unique among all phases ever made or reused, growing: what a visual's
    // marks name a phase by.
    std::uint64_t _serial;
    std::vector<engine::Ref<BoardItemVisual>> _visualsInPhase;
    // The readiness answer kept, and the member state version it was taken at.
    std::uint64_t _readyVersion = 0;
    bool _ready = false;
};

template <>
struct KeloUtilities::EnumNames<BoardItemVisualAnimationPhase::PhaseType> {
    using T = BoardItemVisualAnimationPhase::PhaseType;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::None, "None"},
        E{T::Movement, "Movement"},
        E{T::RemovalMatch, "RemovalMatch"},
        E{T::RemovalPowerUp, "RemovalPowerUp"},
    };
};
