#pragma once

#include "board/level/BoardCell.h"
#include "board/level/ContentReader.h"
#include "board/level/GoalData.h"
#include "board/level/TutorialLevelData.h"

// Reads the parts of a level file: descriptors, cells, goals and the tutorial. Only the
// form is checked here (types, member names, unknown keys); what the values mean is judged
// by LevelValidator once the whole level is read and migrated.
class LevelFieldReader {
public:
    LevelFieldReader() = delete;

    // A descriptor is an object of its fields, a kind name alone ("IceTile"), or null for
    // none (kind None).
    static DizDescriptor ReadDiz(const ContentReader& reader);
    static TileDescriptor ReadTile(const ContentReader& reader);
    static BoardSpaceDescriptor ReadSpace(const ContentReader& reader);

    // A cell as stored, before its after-load migration.
    static BoardCell ReadCell(const ContentReader& reader);
    static GoalData ReadGoal(const ContentReader& reader);
    static TutorialLevelData ReadTutorial(const ContentReader& reader);
};
