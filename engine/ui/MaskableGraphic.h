#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A graphic that rectangle masks above it clip (images, texts and custom
// shapes). With Maskable off it draws whole even inside a mask.
class MaskableGraphic : public Graphic {
public:
    bool Maskable() const { return _maskable; }
    void SetMaskable(bool maskable) { _maskable = maskable; }

private:
    bool _maskable = true;
};

}  // namespace engine
