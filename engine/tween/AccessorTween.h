#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Where a tween reads and writes a value it has no class of its own for: a
// getter and a setter on an engine object. The object says whether the target
// is still there; once it is destroyed the tween calls neither again, so the
// functions may use the object freely.
template <typename T>
struct TweenTarget {
    Object* owner = nullptr;
    std::function<T()> get;
    std::function<void(const T&)> set;
    // What kind of object it is, for messages ("CanvasGroup").
    std::string typeName;
    // Held as long as the tween: what `get` and `set` work on, so that they can
    // capture plain pointers only and fit std::function's own storage.
    std::shared_ptr<const void> keep = nullptr;
};

// A tween through a TweenTarget.
template <typename T>
class AccessorTween final : public ValueTween<T> {
public:
    // A target without owner makes a tween without target (HasTarget is false);
    // an owner without getter or setter throws ArgumentNullException.
    AccessorTween(TweenTarget<T> target, const T& to, float duration)
        : ValueTween<T>(target.owner, std::move(target.typeName), to, duration),
          _get(std::move(target.get)),
          _set(std::move(target.set)),
          _keep(std::move(target.keep)) {
        if (target.owner && !_get)
            throw ArgumentNullException("get");
        if (target.owner && !_set)
            throw ArgumentNullException("set");
    }

protected:
    T Read() const override { return this->IsTargetAlive() ? _get() : this->TargetValue(); }
    void Write(const T& value) override {
        if (this->IsTargetAlive())
            _set(value);
    }

private:
    std::function<T()> _get;
    std::function<void(const T&)> _set;
    std::shared_ptr<const void> _keep;
};

}  // namespace engine
