#pragma once

#include <cstddef>
#include <cstdint>

// What the animation phases and the phase manager note on a visual, so that
// neither has to search a list for it: a phase asks whether the visual is
// already a member, the manager what it has already queued for the visual in
// the batch it is triggering.
struct BoardItemVisualPhaseMarks {
    // The serial of the newest phase the visual joined (0: none), and whether
    // it is still a member there. Serials only grow, so a phase with a larger
    // serial than this one has never had the visual.
    std::uint64_t newestPhaseJoined = 0;
    bool inNewestPhase = false;

    // The trigger sweep these entries belong to (0: none); the entries of an
    // older sweep count as empty.
    std::uint64_t sweep = 0;
    // The sweep's first removal phases that the visual's queue already waits for.
    std::size_t removalPhasesAwaited = 0;
    // The visual is in the sweep's list of queues to start.
    bool toStart = false;
};
