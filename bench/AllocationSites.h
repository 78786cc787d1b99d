#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace solvane::bench {

// Where the allocations of some work come from. While recording it
// keeps the call stack of every allocation (through the allocation counter's
// observer); afterwards it names the frames from the executable's symbols and
// sorts each allocation into the model's or the presentation's: an
// allocation is the presentation's when a function of the board visuals (the
// visuals, their animation phases, the board effects, the visual's pool
// spawn) is on its stack. Everything else is the model's (the rules, the board,
// the game flow and what they call).
//
// Only one records at a time, on one thread. Recording is slow (one stack walk
// per allocation): never inside a timed region.
class AllocationSites {
public:
    struct Site {
        // The game's function nearest to the allocation, with the engine or
        // library function under it that allocated, when there is one.
        std::string function;
        std::size_t count = 0;
        bool presentation = false;
    };

    explicit AllocationSites(std::size_t capacity = 1 << 16);
    ~AllocationSites();
    AllocationSites(const AllocationSites&) = delete;
    AllocationSites& operator=(const AllocationSites&) = delete;

    template <class Work>
    void Record(Work&& work) {
        Begin();
        std::forward<Work>(work)();
        End();
    }

    // Allocations recorded; beyond the capacity they are counted but not
    // kept, and sorted into neither half.
    std::size_t Count() const { return _count; }
    std::size_t ModelCount() const;
    std::size_t PresentationCount() const;
    // Most allocating first.
    const std::vector<Site>& Sites() const;
    // The `top` sites, one per line.
    void Print(std::ostream& out, std::size_t top) const;
    // Prints the sites under the heading to stderr when the environment asks
    // for it (AllocationSitesRequested), once per heading: a benchmark's
    // function runs more than once, and its sites are the same every time.
    void PrintIfRequested(const std::string& heading) const;

private:
    friend struct AllocationSitesRecorder;
    static constexpr int MAX_DEPTH = 40;
    struct Stack {
        void* frames[MAX_DEPTH];
        int depth;
    };

    void Begin();
    void End();
    void Keep();
    void Resolve() const;

    std::vector<Stack> _stacks;
    std::size_t _kept = 0;
    std::size_t _count = 0;
    mutable bool _resolved = false;
    mutable std::vector<Site> _sites;
    mutable std::size_t _presentation = 0;
};

// True when the environment asks the benchmarks to print where they allocate
// (SOLVANE_BENCH_ALLOCATION_SITES set and not "0").
bool AllocationSitesRequested();

}  // namespace solvane::bench
