#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/AccessorTween.h"

namespace engine {

// The properties a tween can drive by name. The names form a closed set:
// "alpha", "fillAmount", "color" and "volume". Component classes register how
// they read and write those of the names they have (a sprite renderer its
// "color" and "alpha"); a tween by name then works on any object whose class
// registered that name with that value type.
//
// Asking for a name outside the set, or one the object's class did not
// register, throws ArgumentException: a misspelt property is a programming
// error, found when the tween is built rather than silently doing nothing.
class TweenProperties {
public:
    static constexpr std::array<std::string_view, 4> NAMES = {"alpha", "fillAmount", "color",
                                                              "volume"};

    static bool IsKnownName(std::string_view name);

    // Registers (or replaces) property `name` of components of class TComponent
    // (and classes derived from it). `typeName` names the class in messages.
    template <typename TComponent, typename TValue>
    static void Register(std::string_view name, std::string typeName,
                         std::function<TValue(const TComponent&)> get,
                         std::function<void(TComponent&, const TValue&)> set);

    // Registers "color" and "alpha" of a class with a colour: the alpha tween
    // changes only the alpha channel and keeps r, g and b as they are.
    template <typename TComponent>
    static void RegisterColor(std::string typeName, std::function<Color(const TComponent&)> get,
                              std::function<void(TComponent&, const Color&)> set) {
        if (!get)
            throw ArgumentNullException("get");
        if (!set)
            throw ArgumentNullException("set");
        Register<TComponent, Color>("color", typeName, get, set);
        Register<TComponent, float>(
            "alpha", std::move(typeName), [get](const TComponent& c) { return get(c).a; },
            [get, set](TComponent& c, const float& alpha) { set(c, get(c).WithAlpha(alpha)); });
    }

    // Whether `target` has property `name` of value type TValue.
    template <typename TValue>
    static bool Has(const Object* target, std::string_view name) {
        return target && Find(*target, name, typeid(TValue)) != nullptr;
    }

    // A tween of property `name` of `target`. A null target gives a tween
    // without target; see the class comment for what throws.
    template <typename TValue>
    static std::shared_ptr<ValueTween<TValue>> Create(Object* target, std::string_view name,
                                                      const TValue& to, float duration);

private:
    template <typename TValue>
    struct Accessor {
        std::function<TValue(Object&)> get;
        std::function<void(Object&, const TValue&)> set;
    };

    struct Entry {
        std::string name;
        std::type_index valueType;
        std::type_index componentType;
        std::function<bool(const Object&)> accepts;
        std::shared_ptr<const void> accessor;
        std::string typeName;
    };

    static std::vector<Entry>& Entries();
    static void RequireKnownName(std::string_view name);
    static void Add(Entry entry);
    static const Entry* Find(const Object& target, std::string_view name,
                             std::type_index valueType);
    // Throws when `target` lacks the property.
    static const Entry& Require(const Object& target, std::string_view name,
                                std::type_index valueType);
};

template <typename TComponent, typename TValue>
void TweenProperties::Register(std::string_view name, std::string typeName,
                               std::function<TValue(const TComponent&)> get,
                               std::function<void(TComponent&, const TValue&)> set) {
    RequireKnownName(name);
    if (!get)
        throw ArgumentNullException("get");
    if (!set)
        throw ArgumentNullException("set");
    auto accessor = std::make_shared<Accessor<TValue>>();
    accessor->get = [get = std::move(get)](Object& object) {
        return get(dynamic_cast<const TComponent&>(object));
    };
    accessor->set = [set = std::move(set)](Object& object, const TValue& value) {
        set(dynamic_cast<TComponent&>(object), value);
    };
    Add({std::string(name), typeid(TValue), typeid(TComponent),
         [](const Object& object) { return dynamic_cast<const TComponent*>(&object) != nullptr; },
         std::move(accessor), std::move(typeName)});
}

template <typename TValue>
std::shared_ptr<ValueTween<TValue>> TweenProperties::Create(Object* target, std::string_view name,
                                                            const TValue& to, float duration) {
    RequireKnownName(name);
    if (!target)
        return MakePooled<AccessorTween<TValue>>(TweenTarget<TValue>{}, to, duration);
    const Entry& entry = Require(*target, name, typeid(TValue));
    auto accessor = std::static_pointer_cast<const Accessor<TValue>>(entry.accessor);
    // The tween calls these only while `target` is alive, and holds the accessor.
    const Accessor<TValue>* access = accessor.get();
    TweenTarget<TValue> tweenTarget{
        target,
        [access, target] { return access->get(*target); },
        [access, target](const TValue& value) { access->set(*target, value); },
        entry.typeName,
        std::move(accessor),
    };
    return MakePooled<AccessorTween<TValue>>(std::move(tweenTarget), to, duration);
}

}  // namespace engine
