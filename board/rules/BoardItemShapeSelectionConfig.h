#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/rules/BoardItemShapeSelection.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

// The area selections of the area attacks, read from
// "ScriptableObjectSingletons/BoardItemShapeSelectionConfig":
//
//     {"_shapeSelections": [{"_shapeID": "ThreeByThreeCircle",
//                            "_shapeArray": ["XXX", "XOX", "XXX"]}, ...]}
//
// with the rows top row first, 'X' a selected cell, 'O' the origin cell and
// '.' a cell left out. Without the asset, or when it is refused, the standard
// selections below stand.
class BoardItemShapeSelectionConfig
    : public ScriptableObjectSingleton<BoardItemShapeSelectionConfig> {
public:
    // The standard selections.
    BoardItemShapeSelectionConfig();

    // The first selection of the loaded asset with the id, or null.
    static const BoardItemShapeSelection* GetShapeSelectionByShapeId(ShapeSelectionID id);
    const BoardItemShapeSelection* Find(ShapeSelectionID id) const;

    // Refused (LevelFormatException) for a selection without exactly one origin
    // cell (an attack would be anchored off its centre), with rows of unequal
    // length or other characters, or without rows.
    void LoadFrom(const nlohmann::ordered_json& json);
    static std::vector<BoardItemShapeSelection> ReadSelections(const nlohmann::ordered_json& json,
                                                               const std::string& file);

    static const char* const STANDARD_SELECTIONS_JSON;

    std::vector<BoardItemShapeSelection> _shapeSelections;
};
