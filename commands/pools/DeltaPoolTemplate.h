#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What a delta pool makes its instances from. The engine builds object trees
// from templates (builder functions registered under resource paths) rather
// than by copying live objects, so a pool's template is a named maker of fresh
// trees, normally a resource template.
class DeltaPoolTemplate {
public:
    using Factory = std::function<engine::GameObject*(engine::Transform* parent)>;

    // A missing template: making an instance throws.
    DeltaPoolTemplate() = default;
    // `factory` makes one fresh tree under its parent (null: the scene root).
    DeltaPoolTemplate(std::string name, Factory factory);

    // The resource template at `resourcePath`, named after the path's last part
    // as the engine names its instances. Whether the resources hold it is found
    // out when an instance is made.
    static DeltaPoolTemplate FromResource(const std::string& resourcePath);

    const std::string& Name() const { return _name; }
    bool IsMissing() const { return !_factory; }

    // A fresh tree under `parent`. Throws ArgumentException "The Object you want
    // to instantiate is null." when the template is missing.
    engine::GameObject* Instantiate(engine::Transform* parent) const;

private:
    std::string _name;
    Factory _factory;
};
