#include "presentation/OfferedAnimationKinds.h"

#include <array>
#include <cstddef>
#include <typeinfo>

#include "commands/core/EmptyCommand.h"

namespace {

// A board offers a handful of animation types; past this many the answer is
// worked out every time.
constexpr std::size_t KNOWN_TYPES = 16;

struct KnownType {
    const std::type_info* type = nullptr;
    bool isNoAnimation = false;
};

}  // namespace

bool OfferedAnimationKinds::IsNoAnimation(const KeloDesignPatterns::Command::Command& offered) {
    thread_local std::array<KnownType, KNOWN_TYPES> known{};
    thread_local std::size_t knownCount = 0;
    const std::type_info& type = typeid(offered);
    for (std::size_t i = 0; i < knownCount; ++i) {
        // By address: comparing type_info objects compares their names. A type
        // with a second type_info object (another shared library) only takes
        // a second entry.
        if (known[i].type == &type)
            return known[i].isNoAnimation;
    }
    const bool isNoAnimation =
        dynamic_cast<const KeloDesignPatterns::Command::EmptyCommand*>(&offered) != nullptr;
    if (knownCount < KNOWN_TYPES)
        known[knownCount++] = KnownType{&type, isNoAnimation};
    return isNoAnimation;
}
