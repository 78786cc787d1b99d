#include "engine/render/SpriteGeometry.h"

#include <array>

namespace engine {

namespace {

float PixelsPerUnit(const Sprite& sprite) {
    return sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : Sprite::DEFAULT_PIXELS_PER_UNIT;
}

// The edges of the slices along one axis: positions in units and texture
// coordinates. `low` and `high` are the border widths in pixels; borders that
// do not fit the drawn size shrink together.
struct Axis {
    std::array<float, 4> positions;
    std::array<float, 4> coords;
    int count;  // 2 without borders, 4 with
};

Axis MakeAxis(float start, float length, float low, float high, float ppu, float coordStart,
              float coordEnd, float texturePixels) {
    if (low <= 0.0f && high <= 0.0f)
        return {{start, start + length}, {coordStart, coordEnd}, 2};
    float lowUnits = low / ppu;
    float highUnits = high / ppu;
    const float both = lowUnits + highUnits;
    const float room = length < 0.0f ? -length : length;
    if (both > room && both > 0.0f) {
        lowUnits *= room / both;
        highUnits *= room / both;
    }
    const float direction = length < 0.0f ? -1.0f : 1.0f;
    const float coordDirection = coordEnd < coordStart ? -1.0f : 1.0f;
    // The stretched middle starts half a texel inside the border, so smooth
    // sampling does not smear the border's last texels across it.
    const float lowInset = low > 0.0f ? low + 0.5f : 0.0f;
    const float highInset = high > 0.0f ? high + 0.5f : 0.0f;
    return {{start, start + direction * lowUnits, start + length - direction * highUnits,
             start + length},
            {coordStart, coordStart + coordDirection * lowInset / texturePixels,
             coordEnd - coordDirection * highInset / texturePixels, coordEnd},
            4};
}

}  // namespace

Vector2 SpriteGeometry::NaturalSize(const Sprite& sprite, TextureInfo texture) {
    const Rect rect =
        sprite.ResolvedRect(static_cast<float>(texture.width), static_cast<float>(texture.height));
    const float ppu = PixelsPerUnit(sprite);
    return {rect.width / ppu, rect.height / ppu};
}

void SpriteGeometry::Append(Mesh& mesh, const Sprite& sprite, TextureInfo texture,
                            const Options& options) {
    if (texture.width <= 0 || texture.height <= 0)
        return;
    const float texW = static_cast<float>(texture.width);
    const float texH = static_cast<float>(texture.height);
    const Rect rect = sprite.ResolvedRect(texW, texH);
    const float ppu = PixelsPerUnit(sprite);
    const bool sliced = options.slicedSize.has_value();
    const Vector2 size = sliced ? *options.slicedSize : NaturalSize(sprite, texture);
    const Vector2 origin{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};

    // x runs left to right with u; y runs bottom to top while v runs top to
    // bottom in the texture, so the bottom edge takes the rect's larger v.
    const Axis xs =
        MakeAxis(origin.x, size.x, sliced ? sprite.border.x : 0.0f, sliced ? sprite.border.z : 0.0f,
                 ppu, rect.x / texW, rect.XMax() / texW, texW);
    const Axis ys =
        MakeAxis(origin.y, size.y, sliced ? sprite.border.y : 0.0f, sliced ? sprite.border.w : 0.0f,
                 ppu, rect.YMax() / texH, rect.y / texH, texH);
    const float sx = options.flipX ? -1.0f : 1.0f;
    const float sy = options.flipY ? -1.0f : 1.0f;

    const int first = static_cast<int>(mesh.vertices.size());
    for (int j = 0; j < ys.count; ++j) {
        for (int i = 0; i < xs.count; ++i) {
            mesh.vertices.push_back({{sx * xs.positions[i], sy * ys.positions[j], 0.0f},
                                     options.color,
                                     {xs.coords[i], ys.coords[j]}});
        }
    }
    for (int j = 0; j + 1 < ys.count; ++j) {
        for (int i = 0; i + 1 < xs.count; ++i) {
            const int a = first + j * xs.count + i;
            const int b = a + 1;
            const int c = a + xs.count + 1;
            const int d = a + xs.count;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
}

}  // namespace engine
