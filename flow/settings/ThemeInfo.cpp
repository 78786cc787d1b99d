/*
 * Maps a colour type to the matching colour of this theme and returns a copy.
 */
#include "flow/settings/ThemeInfo.h"

#include "engine/core/Exceptions.h"

engine::Color ThemeInfo::GetColourValue(ThemeColourType type) const {
    switch (type) {
        case ThemeColourType::BoardBackground:
            return boardBackgroundColour;
        case ThemeColourType::BoardStroke:
            return boardStrokeColour;
        case ThemeColourType::MoveText:
            return moveTextColour;
        case ThemeColourType::UIBackground:
            return uiBackgroundColour;
    }
    // Reached only by a number cast to the enum, such as 4; a new enumerator without a case above
    // would also end here.
    throw engine::ArgumentException("Unknown theme colour", "type");
}
