/*
 * Keeps one process-wide table of layer names and works out the number each layer sorts by. A
 * layer's id is its index in `names` and `values`, while `order` lists the ids in use. Define and
 * Add change the order and have Revalue renumber it; the lookups only read. Nothing here locks, so
 * callers must not change the table while another thread uses it.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {

struct Registry {
    // `names` and `values` stay equally long; `order` can be shorter, because a dropped layer
    // keeps its slot and so its id.
    std::vector<std::string> names{SortingLayers::DEFAULT_NAME};  // by id
    std::vector<int> order{SortingLayers::DEFAULT_ID};            // ids, back to front
    std::vector<int> values{0};                                   // by id
};

Registry& State() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static Registry registry;
    return registry;
}

int IdFor(Registry& registry, const std::string& name) {
    // Dropped layers are searched too, so a name that is defined again gets its old id back.
    auto found = std::find(registry.names.begin(), registry.names.end(), name);
    if (found != registry.names.end())
        return static_cast<int>(found - registry.names.begin());
    registry.names.push_back(name);
    registry.values.push_back(0);
    return static_cast<int>(registry.names.size()) - 1;
}

void Revalue(Registry& registry) {
    // Zeroing first makes layers missing from `order` sort as Default. For the order Background,
    // Default, UI the origin is 1 and the values become -1, 0 and 1. Default must be in `order`,
    // which Define ensures.
    std::fill(registry.values.begin(), registry.values.end(), 0);
    const auto defaultAt =
        std::find(registry.order.begin(), registry.order.end(), SortingLayers::DEFAULT_ID);
    const int origin = static_cast<int>(defaultAt - registry.order.begin());
    for (std::size_t i = 0; i < registry.order.size(); ++i)
        registry.values[registry.order[i]] = static_cast<int>(i) - origin;
}

}  // namespace

void SortingLayers::Define(const std::vector<std::string>& backToFront) {
    Registry& registry = State();
    registry.order.clear();
    if (std::find(backToFront.begin(), backToFront.end(), DEFAULT_NAME) == backToFront.end())
        registry.order.push_back(DEFAULT_ID);
    for (const std::string& name : backToFront) {
        const int id = IdFor(registry, name);
        // A name listed twice keeps its first place.
        if (std::find(registry.order.begin(), registry.order.end(), id) == registry.order.end())
            registry.order.push_back(id);
    }
    Revalue(registry);
}

int SortingLayers::Add(const std::string& name) {
    Registry& registry = State();
    const int id = IdFor(registry, name);
    // True for a new name and also for a dropped one, which returns at the front under its old id.
    if (std::find(registry.order.begin(), registry.order.end(), id) == registry.order.end()) {
        registry.order.push_back(id);
        Revalue(registry);
    }
    return id;
}

std::optional<int> SortingLayers::IdOf(std::string_view name) {
    const Registry& registry = State();
    // Walks `order` rather than `names`, so a dropped layer is not found here although NameOf
    // still knows its id.
    for (int id : registry.order) {
        if (registry.names[id] == name)
            return id;
    }
    return std::nullopt;
}

int SortingLayers::ValueOf(int id) {
    const Registry& registry = State();
    if (id < 0 || id >= static_cast<int>(registry.values.size()))
        return 0;
    return registry.values[id];
}

std::string SortingLayers::NameOf(int id) {
    const Registry& registry = State();
    if (id < 0 || id >= static_cast<int>(registry.names.size()))
        return {};
    return registry.names[id];
}

std::vector<std::string> SortingLayers::Names() {
    const Registry& registry = State();
    std::vector<std::string> names;
    for (int id : registry.order)
        names.push_back(registry.names[id]);
    return names;
}

void SortingLayers::Reset() {
    // Ids handed out earlier, other than Default's, lose their meaning: later layers reuse the
    // same numbers.
    State() = Registry{};
}

}  // namespace engine
