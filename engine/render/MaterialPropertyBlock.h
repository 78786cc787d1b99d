#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

// Per-renderer values of named shader properties: textures, vectors and colours,
// keyed by property ids, so renderers that share one mesh and one way of drawing
// can each show their own textures and tint. Setting a value of one kind under an
// id leaves the other kinds under it alone.
class MaterialPropertyBlock {
public:
    // The id of a property name, the same for the same name for the whole run; look
    // it up once, not per frame.
    static int PropertyToID(std::string_view name);

    void SetTexture(int id, std::string texturePath) { _textures[id] = std::move(texturePath); }
    void SetVector(int id, const Vector4& value) { _vectors[id] = value; }
    void SetColor(int id, const Color& value) { _colors[id] = value; }

    // Null when the block has no texture under `id`.
    const std::string* GetTexture(int id) const;
    std::optional<Vector4> GetVector(int id) const;
    std::optional<Color> GetColor(int id) const;

    bool IsEmpty() const { return _textures.empty() && _vectors.empty() && _colors.empty(); }
    void Clear();

private:
    std::unordered_map<int, std::string> _textures;
    std::unordered_map<int, Vector4> _vectors;
    std::unordered_map<int, Color> _colors;
};

}  // namespace engine
