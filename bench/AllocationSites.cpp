#include "bench/AllocationSites.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string_view>

#include "bench/AllocationCounter.h"

namespace solvane::bench {

namespace {

constexpr std::size_t SITES_PRINTED = 40;

AllocationSites* g_recording = nullptr;
// The stack walk may allocate itself; those allocations are not the work's.
thread_local bool t_walking = false;

// The classes of the board visuals (presentation/ and presentation/commands/),
// and the board item's spawn of its visual from the visual's pool and its call
// of the visual's break. A frame of
// one of them on an allocation's stack makes it the presentation's.
constexpr std::string_view PRESENTATION_SCOPES[] = {
    "AirplaneDizVisual::",
    "AnchorDizVisual::",
    "BIVAnimationPhaseManager::",
    "BabyBombDizVisual::",
    "BlackholeDizVisual::",
    "BlockTileVisual::",
    "BoardItemVisual::",
    "BoardItemVisualAnimationPhase::",
    "BoardItemVisualFallCommand::",
    "BoardItemVisualPhaseQueue::",
    "BoardItemVisualShrinkCommand::",
    "BoundVisualZestMoveTo::",
    "ChainTileVisual::",
    "ClassicDizVisual::",
    "ClawSquashesBoardItemCommand::",
    "CreateAndRevealBoardItem::",
    "DiscoballDizVisual::",
    "DizSwapIndicesAndAnimateVisuals::",
    "EmptyBoardSpaceVisual::",
    "GapSpaceVisual::",
    "GrassSpaceVisual::",
    "IceTileVisual::",
    "IgpuBoosterCommand::",
    "LaserGunShootsBoardItemCommand::",
    "MeteorDizVisual::",
    "NestingDizVisual::",
    "PooledGameBoardEffect::",
    "PooledIgpuHeroAnimation::",
    "PowerUpDizVisual::",
    "RemoveVisualFromAnimationPhaseCommand::",
    "SoilSpaceVisual::",
    "SuperAirplaneDizVisual::",
    "SuperBlackholeDizVisual::",
    "SuperDiscoballDizVisual::",
    "SuperMeteorDizVisual::",
    "TrappedGemstoneDizVisual::",
    "TriggerVisualAnimationPhaseCommand::",
    "BoardItem::CreateVisuals",
    // Its only work is the visual's break; the optimiser may inline that into it,
    // and then no frame of the visual is left on the stack.
    "BoardItem::BreakVisuals",
    "RegisterBoardItemVisualTemplates",
    "RegisterBoosterEffectTemplates",
};

// Namespaces of code that serves the game rather than deciding anything: the
// nearest frame outside them is where the game asked for the memory.
constexpr std::string_view LIBRARY_SCOPES[] = {
    "std::", "__gnu_cxx::", "engine::", "KeloDesignPatterns::", "operator new",
};

// The benchmarks' own code.
constexpr std::string_view BENCH_SCOPES[] = {"solvane::bench::", "BM_"};

// The engine and the command framework, as opposed to the standard library.
constexpr std::string_view GAME_LIBRARY_SCOPES[] = {"engine::", "KeloDesignPatterns::"};

std::string Demangle(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(symbol);
}

// "void std::vector<int>::push_back(int const&)" -> "std::vector::push_back":
// template arguments, the argument list and a leading return type go.
std::string ShortName(const std::string& name) {
    std::string out;
    int angle = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' && name.compare(i, 10, "<lambda()>") != 0 && i > 0 && name[i - 1] != ' ')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        else if (angle == 0 && c == '(' && !out.empty() && out.back() != '{' && out.back() != ' ')
            break;
        else if (angle == 0)
            out += c;
    }
    // A leading return type goes; "operator new" and "(anonymous namespace)"
    // keep their spaces.
    const std::size_t space = out.rfind(' ');
    const bool isOperator =
        space != std::string::npos && space >= 8 && out.compare(space - 8, 8, "operator") == 0;
    if (space != std::string::npos && !isOperator &&
        out.find("(anonymous namespace)") == std::string::npos)
        out = out.substr(space + 1);
    return out;
}

bool StartsWithAny(std::string_view name, std::span<const std::string_view> scopes) {
    constexpr std::string_view ANONYMOUS = "(anonymous namespace)::";
    if (name.substr(0, ANONYMOUS.size()) == ANONYMOUS)
        name.remove_prefix(ANONYMOUS.size());
    return std::any_of(scopes.begin(), scopes.end(), [name](std::string_view scope) {
        return name.substr(0, scope.size()) == scope;
    });
}

bool IsAllocatorFrame(std::string_view name) {
    return name.find("AllocationSites") != std::string_view::npos ||
           name.find("solvane::bench::") != std::string_view::npos ||
           name.find("(anonymous namespace)::Count") != std::string_view::npos ||
           name.find("(anonymous namespace)::Allocate") != std::string_view::npos ||
           name == "backtrace";
}

// The executable's base and whether its addresses are relative to it (PIE).
struct ExecutableImage {
    const void* base = nullptr;
    bool relative = false;
    std::string path;
};

ExecutableImage FindExecutable() {
    ExecutableImage image;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FindExecutable), &info) && info.dli_fbase) {
        image.base = info.dli_fbase;
        const auto* header = static_cast<const Elf64_Ehdr*>(info.dli_fbase);
        image.relative = header->e_type == ET_DYN;
    }
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length > 0)
        image.path.assign(path.data(), static_cast<std::size_t>(length));
    return image;
}

// Names the executable's addresses with addr2line, which reads the symbol
// table (the release build keeps it; it has no line information).
void NameExecutableAddresses(const ExecutableImage& image,
                             const std::vector<const void*>& addresses,
                             std::map<const void*, std::string>& names) {
    if (addresses.empty() || image.path.empty())
        return;
    char listPath[] = "/tmp/solvane-bench-addresses-XXXXXX";
    const int fd = ::mkstemp(listPath);
    if (fd < 0)
        return;
    ::close(fd);
    {
        std::ofstream list(listPath);
        for (const void* address : addresses) {
            const auto value = reinterpret_cast<std::uintptr_t>(address) -
                               (image.relative ? reinterpret_cast<std::uintptr_t>(image.base) : 0);
            list << std::hex << "0x" << value << '\n';
        }
    }
    const std::string command =
        "addr2line -f -C -e '" + image.path + "' < '" + std::string(listPath) + "'";
    if (FILE* output = ::popen(command.c_str(), "r")) {
        std::array<char, 8192> line{};
        std::size_t index = 0;
        bool functionLine = true;
        while (std::fgets(line.data(), static_cast<int>(line.size()), output) &&
               index < addresses.size()) {
            if (functionLine) {
                std::string name(line.data());
                while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
                    name.pop_back();
                names[addresses[index]] = name == "??" ? std::string("[unknown]") : name;
            } else {
                ++index;
            }
            functionLine = !functionLine;
        }
        ::pclose(output);
    }
    std::remove(listPath);
}

}  // namespace

struct AllocationSitesRecorder {
    static void Observe() {
        if (!g_recording || t_walking)
            return;
        t_walking = true;
        g_recording->Keep();
        t_walking = false;
    }
};

AllocationSites::AllocationSites(std::size_t capacity) : _stacks(capacity) {}

AllocationSites::~AllocationSites() {
    if (g_recording == this)
        End();
}

void AllocationSites::Begin() {
    // The first stack walk loads the unwinder, which allocates.
    void* warm[4];
    ::backtrace(warm, 4);
    _kept = 0;
    _count = 0;
    _resolved = false;
    g_recording = this;
    SetAllocationObserver(&AllocationSitesRecorder::Observe);
}

void AllocationSites::End() {
    SetAllocationObserver(nullptr);
    g_recording = nullptr;
}

void AllocationSites::Keep() {
    ++_count;
    if (_kept == _stacks.size())
        return;
    Stack& stack = _stacks[_kept++];
    stack.depth = ::backtrace(stack.frames, MAX_DEPTH);
}

std::size_t AllocationSites::ModelCount() const {
    Resolve();
    return _kept - _presentation;
}

std::size_t AllocationSites::PresentationCount() const {
    Resolve();
    return _presentation;
}

const std::vector<AllocationSites::Site>& AllocationSites::Sites() const {
    Resolve();
    return _sites;
}

void AllocationSites::Resolve() const {
    if (_resolved)
        return;
    _resolved = true;
    _sites.clear();
    _presentation = 0;

    // A return address points after its call: one byte back is inside it.
    auto callOf = [](void* frame) {
        return static_cast<const void*>(static_cast<const char*>(frame) - 1);
    };
    const ExecutableImage image = FindExecutable();
    std::map<const void*, std::string> names;
    std::vector<const void*> inExecutable;
    for (std::size_t s = 0; s < _kept; ++s) {
        for (int f = 0; f < _stacks[s].depth; ++f) {
            const void* address = callOf(_stacks[s].frames[f]);
            if (names.count(address))
                continue;
            Dl_info info{};
            if (!dladdr(address, &info) || !info.dli_fbase) {
                names[address] = "[unknown]";
            } else if (info.dli_fbase == image.base) {
                names[address] = "[unknown]";
                inExecutable.push_back(address);
            } else {
                names[address] = info.dli_sname ? Demangle(info.dli_sname)
                                                : std::string("[") + info.dli_fname + "]";
            }
        }
    }
    NameExecutableAddresses(image, inExecutable, names);

    std::map<std::pair<std::string, bool>, std::size_t> counts;
    for (std::size_t s = 0; s < _kept; ++s) {
        const Stack& stack = _stacks[s];
        int first = 0;
        while (first < stack.depth && IsAllocatorFrame(names[callOf(stack.frames[first])]))
            ++first;
        // The library function the game called, and the engine or command
        // function nearest to the allocation (the standard library's own
        // helpers say little).
        std::string library;
        std::string innermost;
        std::string game;
        bool presentation = false;
        for (int f = first; f < stack.depth; ++f) {
            const std::string name = ShortName(names[callOf(stack.frames[f])]);
            presentation = presentation || StartsWithAny(name, PRESENTATION_SCOPES);
            if (!game.empty())
                continue;
            if (StartsWithAny(name, BENCH_SCOPES)) {
                // Reached the benchmark itself: the engine allocated on its own.
                game = "(the benchmark)";
            } else if (!StartsWithAny(name, LIBRARY_SCOPES) && name != "[unknown]") {
                game = name;
            } else if (name.rfind("operator new", 0) != 0) {
                library = name;
                if (innermost.empty() && StartsWithAny(name, GAME_LIBRARY_SCOPES))
                    innermost = name;
            }
        }
        _presentation += presentation ? 1 : 0;
        std::string site = library.empty() ? game : game + " > " + library;
        if (!innermost.empty() && innermost != library)
            site += " ... " + innermost;
        ++counts[{site, presentation}];
    }
    for (const auto& [key, count] : counts)
        _sites.push_back({key.first, count, key.second});
    std::sort(_sites.begin(), _sites.end(),
              [](const Site& a, const Site& b) { return a.count > b.count; });
}

void AllocationSites::Print(std::ostream& out, std::size_t top) const {
    Resolve();
    out << "  " << _count << " allocations: " << ModelCount() << " model, " << _presentation
        << " presentation";
    if (_count > _kept)
        out << ", " << (_count - _kept) << " beyond the capacity";
    out << '\n';
    for (std::size_t i = 0; i < _sites.size() && i < top; ++i) {
        const Site& site = _sites[i];
        out << "  " << site.count << (site.presentation ? "  presentation  " : "  model         ")
            << site.function << '\n';
    }
}

void AllocationSites::PrintIfRequested(const std::string& heading) const {
    static std::set<std::string> printed;
    if (!AllocationSitesRequested() || !printed.insert(heading).second)
        return;
    std::cerr << heading << ":\n";
    Print(std::cerr, SITES_PRINTED);
}

bool AllocationSitesRequested() {
    const char* value = std::getenv("SOLVANE_BENCH_ALLOCATION_SITES");
    return value && *value && std::string_view(value) != "0";
}

}  // namespace solvane::bench
