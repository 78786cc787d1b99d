#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// A tween of a value that class TObject reads and writes through a plain getter
// and setter (a sprite renderer's GetColor and SetColor). The pair is bound at
// compile time: building one looks nothing up and stores no std::function, and a
// frame's step is two direct calls. Values reached any other way go through
// AccessorTween (a TweenTarget) or a registered name (TweenProperties).
//
// Like every tween it holds its target weakly: once the object is destroyed it
// neither reads nor writes it again.
template <typename T, typename TObject, T (TObject::*Get)() const, void (TObject::*Set)(const T&)>
class MemberTween final : public ValueTween<T> {
    static_assert(std::is_base_of_v<Object, TObject>, "a tween's target is an engine object");

public:
    // A null target gives a tween without target (HasTarget is false).
    MemberTween(TObject* target, std::string_view typeName, const T& to, float duration)
        : ValueTween<T>(target, typeName, to, duration) {}

protected:
    T Read() const override {
        const Object* object = this->TargetObject();
        return object ? (static_cast<const TObject*>(object)->*Get)() : this->TargetValue();
    }
    void Write(const T& value) override {
        if (Object* object = this->TargetObject())
            (static_cast<TObject*>(object)->*Set)(value);
    }
};

}  // namespace engine
