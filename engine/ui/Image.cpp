/*
 * Builds the quads of an image and reports the sizes it asks of a layout. Setters store a value
 * and mark the graphic dirty; OnPopulateMesh later picks the simple, sliced or filled builder from
 * the type. SpriteFrame supplies the sprite's pixel rectangle and texture size for the UVs, and
 * PixelsPerUnit turns sprite pixels into canvas units for borders and layout sizes. All of them
 * work from ActiveSprite, so an override sprite changes the texture, mesh and layout sizes
 * together.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/TweenProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextures.h"

namespace engine {

namespace {

// Tweens drive an image's fill by the name "fillAmount".
void RegisterTweenProperties() {
    // The static's initialiser runs once, however many images are built. The constructor calls
    // this, so the property is registered before the first image can be tweened.
    static const bool registered = [] {
        TweenProperties::Register<Image, float>(
            "fillAmount", "Image", [](const Image& image) { return image.FillAmount(); },
            [](Image& image, const float& amount) { image.SetFillAmount(amount); });
        return true;
    }();
    (void)registered;
}

void AddQuad(VertexHelper& vertices, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
             Color32 color) {
    // Corners go bottom left, top left, top right, bottom right; positions and UVs must keep the
    // same order or the picture twists.
    vertices.AddUIVertexQuad({UIVertex{{min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y}},
                              UIVertex{{min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y}},
                              UIVertex{{max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y}},
                              UIVertex{{max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y}}});
}

// Borders that do not fit the length shrink together.
void FitBorders(float length, float& low, float& high) {
    const float both = low + high;
    // A length of 30 with borders 20 and 40 gives a ratio of 0.5, so they become 10 and 20 and
    // fill it exactly. A negative length counts as 0, and two zero borders skip the division.
    if (both > 0.0f && length < both) {
        const float ratio = std::max(length, 0.0f) / both;
        low *= ratio;
        high *= ratio;
    }
}

}  // namespace

Image::Image() {
    RegisterTweenProperties();
}

Image::Image(Sprite sprite) : Image() {
    _sprite = std::move(sprite);
}

void Image::SetSprite(std::optional<Sprite> sprite) {
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::optional<Sprite> sprite) {
    if (sprite == _overrideSprite)
        return;
    _overrideSprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    _type = type;
    // The type affects layout as well as the mesh, since only a sliced image reports its borders
    // as minimum size.
    SetAllDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    _preserveAspect = preserve;
    // Aspect, centre and fill settings do not enter the layout sizes, so rebuilding the mesh is
    // enough.
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    _fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin origin) {
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Any amount that is not finite becomes 0, positive infinity included. A stored NaN would
    // never equal itself, and the check below would then dirty the mesh on every call.
    const float clamped = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f;
    if (clamped == _fillAmount)
        return;
    _fillAmount = clamped;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // The floor keeps PixelsPerUnit above zero, as sizes and borders are divided by it.
    _pixelsPerUnitMultiplier = std::max(multiplier, 0.01f);
    SetAllDirty();
}

float Image::PixelsPerUnit() const {
    const std::optional<Sprite>& sprite = ActiveSprite();
    const float spritePixels = sprite && sprite->pixelsPerUnit > 0.0f
                                   ? sprite->pixelsPerUnit
                                   : Sprite::DEFAULT_PIXELS_PER_UNIT;
    const Canvas* canvas = GetCanvas();
    const float reference =
        canvas ? canvas->ReferencePixelsPerUnit() : Canvas::DEFAULT_REFERENCE_PIXELS_PER_UNIT;
    // A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
    // cover 32 canvas units. Raising the multiplier to 2 gives 4 and halves that to 16.
    return spritePixels / reference * _pixelsPerUnitMultiplier;
}

// Empty when there is no usable sprite or its texture size is unknown. Callers then fall back to a
// preferred size of 0 or to a quad with the full 0 to 1 UVs. A returned frame has a positive
// texture width and height, which the UV divisions rely on.
std::optional<Image::Frame> Image::SpriteFrame() const {
    const std::optional<Sprite>& sprite = ActiveSprite();
    if (!sprite || sprite->IsEmpty())
        return std::nullopt;
    const std::optional<TextureInfo> texture = UiTextures::Size(sprite->texturePath);
    if (!texture || texture->width <= 0 || texture->height <= 0)
        return std::nullopt;
    const float width = static_cast<float>(texture->width);
    const float height = static_cast<float>(texture->height);
    return Frame{sprite->ResolvedRect(width, height), width, height};
}

std::string Image::MainTexture() const {
    const std::optional<Sprite>& sprite = ActiveSprite();
    return sprite ? sprite->texturePath : std::string();
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    const std::optional<Frame> frame = SpriteFrame();
    if (!rect || !frame)
        return;
    const float ppu = PixelsPerUnit();
    // The anchors are brought together first, because the size delta equals the whole size only
    // when no stretch between anchors is added to it.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({frame->rect.width / ppu, frame->rect.height / ppu});
}

float Image::MinWidth() const {
    const std::optional<Sprite>& sprite = ActiveSprite();
    if (_type != Type::Sliced || !sprite)
        return 0.0f;
    // Left plus right border. This needs no texture size, so it holds even when SpriteFrame gives
    // nothing.
    return (sprite->border.x + sprite->border.z) / PixelsPerUnit();
}

float Image::MinHeight() const {
    const std::optional<Sprite>& sprite = ActiveSprite();
    if (_type != Type::Sliced || !sprite)
        return 0.0f;
    return (sprite->border.y + sprite->border.w) / PixelsPerUnit();
}

float Image::PreferredWidth() const {
    const std::optional<Frame> frame = SpriteFrame();
    // The fallback is 0, not a negative value, so layouts take it as an answer and not as "no
    // opinion".
    return frame ? frame->rect.width / PixelsPerUnit() : 0.0f;
}

float Image::PreferredHeight() const {
    const std::optional<Frame> frame = SpriteFrame();
    return frame ? frame->rect.height / PixelsPerUnit() : 0.0f;
}

void Image::OnPopulateMesh(VertexHelper& vertices) {
    const RectTransform* rect = GetRectTransform();
    if (!rect)
        return;
    const Rect area = rect->GetRect();
    const std::optional<Frame> frame = SpriteFrame();
    switch (_type) {
        case Type::Sliced:
            // Without a frame or a border there is nothing to slice, and the image is drawn as a
            // simple one. A frame exists only when ActiveSprite does, so the dereference holds.
            if (frame && ActiveSprite()->border != Vector4::Zero()) {
                PopulateSliced(vertices, area, *frame);
                return;
            }
            break;
        case Type::Filled:
            PopulateFilled(vertices, area, frame ? &*frame : nullptr);
            return;
        case Type::Simple:
            break;
    }
    PopulateSimple(vertices, area, frame ? &*frame : nullptr);
}

Rect Image::AspectFitted(const Rect& area, const Frame& frame) const {
    if (frame.rect.height <= 0.0f || area.height <= 0.0f)
        return area;
    const float spriteRatio = frame.rect.width / frame.rect.height;
    const float areaRatio = area.width / area.height;
    const Vector2 pivot = GetRectTransform()->Pivot();
    Rect fitted = area;
    // The wider sprite fills the width, the narrower one the height, and the pivot divides the
    // spare room. A square sprite in a 200 by 100 area becomes 100 by 100, and a pivot of 0.5
    // moves it 50 to the right.
    if (spriteRatio > areaRatio) {
        fitted.height = area.width / spriteRatio;
        fitted.y += (area.height - fitted.height) * pivot.y;
    } else {
        fitted.width = area.height * spriteRatio;
        fitted.x += (area.width - fitted.width) * pivot.x;
    }
    return fitted;
}

void Image::PopulateSimple(VertexHelper& vertices, const Rect& area, const Frame* frame) {
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    Rect drawn = area;
    if (frame) {
        // The sprite rectangle counts y downwards and the UVs upwards, so v is flipped and YMax
        // gives the lower edge. Rows 0 to 32 of a texture 128 high become v 0.75 to 1.
        uvMin = {frame->rect.XMin() / frame->textureWidth,
                 1.0f - frame->rect.YMax() / frame->textureHeight};
        uvMax = {frame->rect.XMax() / frame->textureWidth,
                 1.0f - frame->rect.YMin() / frame->textureHeight};
        if (_preserveAspect)
            drawn = AspectFitted(area, *frame);
    }
    AddQuad(vertices, drawn.Min(), drawn.Max(), uvMin, uvMax, GetColor().ToColor32());
}

void Image::PopulateSliced(VertexHelper& vertices, const Rect& area, const Frame& frame) {
    const Vector4& border = ActiveSprite()->border;  // left, bottom, right, top, in pixels
    const float ppu = PixelsPerUnit();
    float left = border.x / ppu;
    float bottom = border.y / ppu;
    float right = border.z / ppu;
    float top = border.w / ppu;
    // Only the drawn borders shrink. The UV cuts below keep the full pixel borders, so corners in
    // a tight rectangle are scaled down, not cropped.
    FitBorders(area.width, left, right);
    FitBorders(area.height, bottom, top);

    const Rect& r = frame.rect;
    const float tw = frame.textureWidth;
    const float th = frame.textureHeight;
    const std::array<float, 4> xs{area.XMin(), area.XMin() + left, area.XMax() - right,
                                  area.XMax()};
    const std::array<float, 4> ys{area.YMin(), area.YMin() + bottom, area.YMax() - top,
                                  area.YMax()};
    const std::array<float, 4> us{r.XMin() / tw, (r.XMin() + border.x) / tw,
                                  (r.XMax() - border.z) / tw, r.XMax() / tw};
    // Runs from bottom to top to match ys, which is why the bottom border is taken off YMax and
    // the top one added to YMin.
    const std::array<float, 4> vs{1.0f - r.YMax() / th, 1.0f - (r.YMax() - border.y) / th,
                                  1.0f - (r.YMin() + border.w) / th, 1.0f - r.YMin() / th};
    const Color32 color = GetColor().ToColor32();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !_fillCenter)
                continue;
            // Drops cells without area, such as the side of a zero border or the middle once the
            // borders use up the whole length.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f)
                continue;
            AddQuad(vertices, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                    {us[i + 1], vs[j + 1]}, color);
        }
    }
}

void Image::PopulateFilled(VertexHelper& vertices, const Rect& area, const Frame* frame) {
    if (_fillAmount <= 0.0f)
        return;
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    Rect drawn = area;
    if (frame) {
        uvMin = {frame->rect.XMin() / frame->textureWidth,
                 1.0f - frame->rect.YMax() / frame->textureHeight};
        uvMax = {frame->rect.XMax() / frame->textureWidth,
                 1.0f - frame->rect.YMin() / frame->textureHeight};
        if (_preserveAspect)
            drawn = AspectFitted(area, *frame);
    }
    Vector2 min = drawn.Min();
    Vector2 max = drawn.Max();
    const float f = _fillAmount;
    if (_fillMethod == FillMethod::Horizontal) {
        // Top counts as Right here and Bottom as Left, so an origin meant for the other fill
        // method still picks an edge.
        const bool fromRight = _fillOrigin == FillOrigin::Right || _fillOrigin == FillOrigin::Top;
        if (fromRight) {
            // Position and UV are cut by the same fraction, so the visible part keeps its scale.
            // With x from 0 to 200 and an amount of 0.25, this side shows 150 to 200 with the last
            // quarter of the UVs, the other 0 to 50 with the first.
            min.x = max.x - drawn.width * f;
            uvMin.x = uvMax.x - (uvMax.x - uvMin.x) * f;
        } else {
            max.x = min.x + drawn.width * f;
            uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * f;
        }
    } else {
        const bool fromTop = _fillOrigin == FillOrigin::Top || _fillOrigin == FillOrigin::Right;
        if (fromTop) {
            min.y = max.y - drawn.height * f;
            uvMin.y = uvMax.y - (uvMax.y - uvMin.y) * f;
        } else {
            max.y = min.y + drawn.height * f;
            uvMax.y = uvMin.y + (uvMax.y - uvMin.y) * f;
        }
    }
    AddQuad(vertices, min, max, uvMin, uvMax, GetColor().ToColor32());
}

}  // namespace engine
