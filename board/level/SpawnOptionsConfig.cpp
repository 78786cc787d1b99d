/*
 * Keeps a map from spawn option to the colour descriptors new davi are drawn from. The constructor
 * fills it with the standard sets, LoadFrom swaps in a map read from content, and
 * GetDizDescriptorsToSpawn asks the shared instance through Find, turning a missing option into an
 * exception. Callers receive references or pointers into that map, so they must not keep them
 * across a LoadFrom.
 */
#include "board/level/SpawnOptionsConfig.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "board/level/ContentReader.h"
#include "board/model/DizColorHelpers.h"
#include "foundation/text/EnumUtils.h"

namespace {

constexpr std::array<DizColor, 6> STANDARD_COLORS{DizColor::Red,    DizColor::Green,
                                                  DizColor::Blue,   DizColor::Yellow,
                                                  DizColor::Purple, DizColor::Cyan};

// Takes colours from the front of the array, so 4 gives Red, Green, Blue and Yellow. The count
// must not exceed 6, because the index is not checked.
std::vector<DizDescriptor> ClassicDaviOf(std::size_t colorCount) {
    std::vector<DizDescriptor> davi;
    for (std::size_t i = 0; i < colorCount; ++i)
        davi.emplace_back(BoardItemType::ClassicDiz, STANDARD_COLORS[i]);
    return davi;
}

// Both tests are needed: the first turns down a combination such as Red with Green, the second a
// single flag outside the normal colours.
bool IsRealColor(DizColor color) {
    return IsSingleFlag(color) && DizColorHelpers::ContainsAll(DizColor::NORMAL_COLORS, color);
}

std::vector<DizDescriptor> ReadColorList(const ContentReader& colors) {
    const std::size_t count = colors.ExpectArray();
    if (count == 0)
        colors.Fail("an empty colour list would leave new davi without a colour");
    std::vector<DizDescriptor> davi;
    for (std::size_t i = 0; i < count; ++i) {
        const ContentReader entry = colors.Element(i);
        const auto color = entry.AsFlags<DizColor>();
        if (!IsRealColor(color))
            entry.Fail("must be one of Red, Green, Blue, Yellow, Purple, Cyan");
        const DizDescriptor descriptor(BoardItemType::ClassicDiz, color);
        // The kind is the same for every entry, so a match here means the colour was already
        // listed.
        if (std::find(davi.begin(), davi.end(), descriptor) != davi.end())
            entry.Fail("repeats a colour");
        davi.push_back(descriptor);
    }
    return davi;
}

}  // namespace

SpawnOptionsConfig::SpawnOptionsConfig() {
    _options[SpawnOption::StandardColors_4] = ClassicDaviOf(4);
    _options[SpawnOption::StandardColors_5] = ClassicDaviOf(5);
    _options[SpawnOption::StandardColors_6] = ClassicDaviOf(6);
}

const std::vector<DizDescriptor>& SpawnOptionsConfig::GetDizDescriptorsToSpawn(
    SpawnOption targetSpawnOption) {
    const std::vector<DizDescriptor>* davi = Instance().Find(targetSpawnOption);
    if (davi == nullptr)
        throw engine::InvalidOperationException(
            fmt::format("{0} SpawnOption was not configured correctly.",
                        KeloUtilities::EnumUtils::ToString(targetSpawnOption)));
    return *davi;
}

const std::vector<DizDescriptor>* SpawnOptionsConfig::Find(SpawnOption option) const {
    const auto found = _options.find(option);
    return found == _options.end() ? nullptr : &found->second;
}

void SpawnOptionsConfig::LoadFrom(const nlohmann::ordered_json& json) {
    const ContentReader root(json, ResourcePath() + ".json");
    root.ExpectOnlyKeys({"spawnOptions"});
    const ContentReader list = root.Child("spawnOptions");
    // Entries gather in a local map, so a refusal halfway through leaves _options as it was.
    std::map<SpawnOption, std::vector<DizDescriptor>> options;
    for (std::size_t i = 0, count = list.ExpectArray(); i < count; ++i) {
        const ContentReader entry = list.Element(i);
        entry.ExpectOnlyKeys({"option", "colors"});
        const ContentReader optionField = entry.Child("option");
        const auto option = optionField.AsEnum<SpawnOption>();
        if (options.contains(option))
            optionField.Fail("repeats an option");
        options[option] = ReadColorList(entry.Child("colors"));
    }
    // The new map replaces the old one whole: content that lists only StandardColors_4 leaves the
    // other two options unset, and asking for them then throws.
    _options = std::move(options);
}
