/*
 * Turns shader property names into small integer ids and reads values back by id. PropertyToID
 * hands out ids from one table shared by the whole process, while each block keeps three separate
 * maps that the getters search. A getter reports a missing id as null or nullopt and adds no
 * entry.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <functional>
#include <mutex>
#include <string>

namespace engine {

namespace {

// The transparent hash, paired with std::equal_to<>, lets find take a string_view without building
// a std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace

int MaterialPropertyBlock::PropertyToID(std::string_view name) {
    // Asked from loading threads as well as the main one.
    static std::mutex guard;
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    const std::lock_guard<std::mutex> lock(guard);
    if (auto found = ids.find(name); found != ids.end())
        return found->second;
    // Ids count up from 0 and entries are not erased, so the table's size is the next free id.
    const int id = static_cast<int>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

const std::string* MaterialPropertyBlock::GetTexture(int id) const {
    auto found = _textures.find(id);
    return found == _textures.end() ? nullptr : &found->second;
}

std::optional<Vector4> MaterialPropertyBlock::GetVector(int id) const {
    auto found = _vectors.find(id);
    return found == _vectors.end() ? std::nullopt : std::optional<Vector4>(found->second);
}

std::optional<Color> MaterialPropertyBlock::GetColor(int id) const {
    auto found = _colors.find(id);
    return found == _colors.end() ? std::nullopt : std::optional<Color>(found->second);
}

void MaterialPropertyBlock::Clear() {
    _textures.clear();
    _vectors.clear();
    _colors.clear();
}

}  // namespace engine
