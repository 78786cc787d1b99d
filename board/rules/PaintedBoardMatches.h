#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/rules/BoardItemMatchShape.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

// The match shapes in priority order: for one glob the first shape that fits
// wins. Read from "ScriptableObjectSingletons/PaintedBoardMatches":
//
//     {"shapes": [{"shapeID": "FourInARow", "shapeRotations": "Normal, Clockwise",
//                  "powerUpType": "MeteorDiz", "boolShapeArray": ["XXXX"]}, ...]}
//
// where boolShapeArray lists the rows top row first, 'X' for a diz of the
// shape and '.' for none. Without the asset, or when it is refused, the
// standard table below stands, so the board always has its matches.
class PaintedBoardMatches : public ScriptableObjectSingleton<PaintedBoardMatches> {
public:
    // The standard table.
    PaintedBoardMatches();

    // The shapes of the loaded asset, in priority order.
    static const std::vector<BoardItemMatchShape>& GetAllShapes();

    // The asset's shapes replace the standard ones. Refused (LevelFormatException)
    // for an empty list and for a shape without a true cell (it would fit every
    // glob and match no davi), with rows of unequal length or other characters,
    // without an orientation, or awarding a kind that is not a power-up a match
    // can create.
    void LoadFrom(const nlohmann::ordered_json& json);
    static std::vector<BoardItemMatchShape> ReadShapes(const nlohmann::ordered_json& json,
                                                       const std::string& file);

    const std::vector<BoardItemMatchShape>& Shapes() const { return shapes; }

    // The standard table in the asset's form; the shipped asset holds the same.
    static const char* const STANDARD_SHAPES_JSON;

    std::vector<BoardItemMatchShape> shapes;
};
