#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A component with an enabled flag that keeps itself on a list of every
// instance of T that is enabled and active in a loaded scene, in the order
// they became so. The draw pass reads these lists instead of searching the
// scenes every frame.
template <typename T>
class RegisteredComponent : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) {
        _enabled = enabled;
        Refresh();
    }
    bool IsActiveAndEnabled() const { return _enabled && _active; }

    static const std::vector<T*>& ActiveInstances() { return List(); }

protected:
    ~RegisteredComponent() override {
        if (_listedAs)
            std::erase(List(), _listedAs);
    }

    void HandleActivated() override {
        _active = true;
        Refresh();
    }
    void HandleDeactivated() override {
        _active = false;
        Refresh();
    }
    void HandleDestroying() override {
        _active = false;
        Refresh();
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> instances;
        return instances;
    }

    void Refresh() {
        if (IsActiveAndEnabled() && !_listedAs) {
            _listedAs = static_cast<T*>(this);
            List().push_back(_listedAs);
        } else if (!IsActiveAndEnabled() && _listedAs) {
            std::erase(List(), _listedAs);
            _listedAs = nullptr;
        }
    }

    bool _enabled = true;
    bool _active = false;
    // The pointer it is listed under; kept so the destructor can unlist it
    // without converting a half-destroyed object.
    T* _listedAs = nullptr;
};

}  // namespace engine
