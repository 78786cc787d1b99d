#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, back to front. A renderer keeps a layer's id; the
// draw order uses the layer's value, its place relative to "Default" (0):
// layers behind it are negative, layers in front positive. Ids stay valid when
// the order is redefined; a layer that is no longer defined sorts as Default.
class SortingLayers {
public:
    static constexpr int DEFAULT_ID = 0;
    static constexpr const char* DEFAULT_NAME = "Default";

    // Sets the order, back to front. "Default" is placed first when the list
    // does not name it.
    static void Define(const std::vector<std::string>& backToFront);
    // Appends a layer in front of every other; an existing name keeps its place.
    static int Add(const std::string& name);
    static std::optional<int> IdOf(std::string_view name);
    // The sort value of a layer; 0 for an unknown id.
    static int ValueOf(int id);
    // The name of a layer; empty for an unknown id.
    static std::string NameOf(int id);
    static std::vector<std::string> Names();
    // Back to only "Default".
    static void Reset();
};

}  // namespace engine
