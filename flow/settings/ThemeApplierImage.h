#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

// Gives the UI image on its own object a sprite chosen by the theme, once,
// before its first frame. A subclass says which sprite.
class ThemeApplierImage : public engine::Behaviour {
public:
    virtual engine::Sprite ThemedSprite() const = 0;

protected:
    void Start() override;

private:
    engine::Ref<engine::Image> _image_;
};
