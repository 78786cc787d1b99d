#pragma once

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level/DizDescriptor.h"
#include "board/model/SpawnOption.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

// The colour sets new davi are drawn from: per spawn option, one classic-diz descriptor
// per colour. Read from "ScriptableObjectSingletons/SpawnOptionsConfig"; without that asset
// (or when it is refused) the standard sets stand: four, five or six of Red, Green, Blue,
// Yellow, Purple, Cyan in that order. Every level with one option shares its list.
class SpawnOptionsConfig : public ScriptableObjectSingleton<SpawnOptionsConfig> {
public:
    SpawnOptionsConfig();

    // The shared list of an option; InvalidOperationException "{0} SpawnOption was not
    // configured correctly." for an option the configuration lacks.
    static const std::vector<DizDescriptor>& GetDizDescriptorsToSpawn(
        SpawnOption targetSpawnOption);

    // The asset's options replace the standard ones. Refused (LevelFormatException) for an
    // unknown or repeated option and for a colour list that is empty, repeats a colour or
    // holds anything but single real colours: a level must never draw from nothing.
    void LoadFrom(const nlohmann::ordered_json& json);

    const std::vector<DizDescriptor>* Find(SpawnOption option) const;

private:
    std::map<SpawnOption, std::vector<DizDescriptor>> _options;
};
