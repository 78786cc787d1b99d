#pragma once

#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

// A sprite drawn over the rectangle, or a plain colour without one.
//
// - Simple: the sprite stretched over the rectangle (or fitted inside it,
//   keeping its shape, with PreserveAspect).
// - Sliced: nine-sliced by the sprite's border; the borders keep their size
//   (one sprite pixel per canvas unit at the canvas's reference pixels per
//   unit, times PixelsPerUnitMultiplier) and shrink together when the
//   rectangle is smaller than both; the middle stretches.
// - Filled: only FillAmount (0 .. 1) of the sprite shows, cut horizontally
//   from the left or right edge or vertically from the bottom or top.
//
// The texture's size is read from its file the first time it is needed.
class Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // For a horizontal fill Left and Right, for a vertical one Bottom and Top.
    enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

    Image();
    explicit Image(Sprite sprite);

    const std::optional<Sprite>& GetSprite() const { return _sprite; }
    // Swaps the picture; nothing draws the plain colour.
    void SetSprite(std::optional<Sprite> sprite);
    // Drawn in place of the sprite while set (a button's pressed look), so
    // the sprite itself stays as game code set it.
    const std::optional<Sprite>& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::optional<Sprite> sprite);
    // What is drawn: the override, else the sprite.
    const std::optional<Sprite>& ActiveSprite() const {
        return _overrideSprite ? _overrideSprite : _sprite;
    }
    Type GetType() const { return _type; }
    void SetType(Type type);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    std::string MainTexture() const override;

    float MinWidth() const override;
    float PreferredWidth() const override;
    float MinHeight() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    struct Frame {
        Rect rect;  // the sprite's part of the texture, in pixels, y down
        float textureWidth = 1.0f;
        float textureHeight = 1.0f;
    };
    std::optional<Frame> SpriteFrame() const;
    void PopulateSimple(VertexHelper& vertices, const Rect& area, const Frame* frame);
    void PopulateSliced(VertexHelper& vertices, const Rect& area, const Frame& frame);
    void PopulateFilled(VertexHelper& vertices, const Rect& area, const Frame* frame);
    Rect AspectFitted(const Rect& area, const Frame& frame) const;

    std::optional<Sprite> _sprite;
    std::optional<Sprite> _overrideSprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1.0f;
    float _pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace engine
