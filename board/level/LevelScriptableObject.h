#pragma once

#include <string>
#include <utility>

#include "board/level/LevelData.h"

// A level asset: its content and its name, which is the level's id (the file's stem).
class LevelScriptableObject {
public:
    LevelScriptableObject(std::string name, LevelData levelData)
        : _name(std::move(name)), _levelData(std::move(levelData)) {}

    const std::string& Name() const { return _name; }
    const LevelData& GetLevelData() const { return _levelData; }

private:
    std::string _name;
    LevelData _levelData;
};
