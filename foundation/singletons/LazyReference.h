#pragma once

#include <functional>
#include <utility>

#include "engine/core/Exceptions.h"
#include "foundation/extensions/NullValue.h"

// A value resolved on first access. A null result (a null pointer, an empty
// optional, a destroyed scene object) is not remembered: the function runs again
// on the next access.
template <typename T>
requires KeloUtilities::Nullable<T>
class LazyReference {
public:
    explicit LazyReference(std::function<T()> resolveMethod)
        : _resolveMethod(std::move(resolveMethod)) {
        if (!_resolveMethod)
            throw engine::ArgumentNullException("resolveMethod");
    }

    const T& Reference() {
        if (IsMissing(_reference))
            _reference = _resolveMethod();
        return _reference;
    }

    void ClearReference() { _reference = T{}; }

private:
    static bool IsMissing(const T& value) {
        if constexpr (requires { value.IsAlive(); }) {
            return !value.IsAlive();
        } else {
            return KeloUtilities::IsNullValue(value);
        }
    }

    std::function<T()> _resolveMethod;
    T _reference{};
};
