/*
 * Keeps the table through which a tween finds a property by name, and raises the errors for names
 * it cannot serve. Each entry is keyed by name, value type and component class. Add fills the
 * table, Find picks the entry that fits a target, and Require turns a miss into an exception that
 * names the object and its class. Registration order matters, because Find falls back on the first
 * class that accepts the target.
 */
#include "engine/tween/TweenProperties.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Component.h"

namespace engine {

namespace {

std::string KnownNames() {
    std::string names;
    for (std::string_view name : TweenProperties::NAMES) {
        if (!names.empty())
            names += ", ";
        names += name;
    }
    return names;
}

// "engine::SpriteRenderer" rather than the mangled name, for messages.
std::string ClassName(const Object& object) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(object).name();
    // The demangled text is allocated with malloc, so it is released with free, which also accepts
    // the null of a failed call.
    std::free(demangled);
    return name;
}

std::string ObjectName(const Object& object) {
    if (const auto* component = dynamic_cast<const Component*>(&object))
        return component->Name();
    return object.Name();
}

}  // namespace

bool TweenProperties::IsKnownName(std::string_view name) {
    return std::find(NAMES.begin(), NAMES.end(), name) != NAMES.end();
}

void TweenProperties::RequireKnownName(std::string_view name) {
    if (IsKnownName(name))
        return;
    throw ArgumentException(
        "No tween property is named '" + std::string(name) + "'; the names are " + KnownNames(),
        "name");
}

std::vector<TweenProperties::Entry>& TweenProperties::Entries() {
    // Built on first use, so classes can register during static initialisation.
    static std::vector<Entry> entries;
    return entries;
}

void TweenProperties::Add(Entry entry) {
    for (Entry& existing : Entries()) {
        if (existing.name == entry.name && existing.valueType == entry.valueType &&
            existing.componentType == entry.componentType) {
            // Replacing in place keeps the entry's rank in Find's fallback order.
            existing = std::move(entry);
            return;
        }
    }
    Entries().push_back(std::move(entry));
}

const TweenProperties::Entry* TweenProperties::Find(const Object& target, std::string_view name,
                                                    std::type_index valueType) {
    const std::type_index exact = typeid(target);
    const Entry* accepted = nullptr;
    // The target's own class first, then the first registered class it derives from.
    for (const Entry& entry : Entries()) {
        if (entry.name != name || entry.valueType != valueType)
            continue;
        // An exact class wins even when registered later: with a base entry first and a derived
        // one second, a derived target still gets the derived entry.
        if (entry.componentType == exact)
            return &entry;
        if (!accepted && entry.accepts(target))
            accepted = &entry;
    }
    return accepted;
}

const TweenProperties::Entry& TweenProperties::Require(const Object& target, std::string_view name,
                                                       std::type_index valueType) {
    if (const Entry* entry = Find(target, name, valueType))
        return *entry;
    throw ArgumentException("The object '" + ObjectName(target) + "' (" + ClassName(target) +
                                ") has no tween property '" + std::string(name) +
                                "' of that value type",
                            "name");
}

}  // namespace engine
