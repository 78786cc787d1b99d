#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/level/SpeakerEmotion.h"
#include "foundation/grid/IntVector2.h"
#include "foundation/text/EnumNames.h"

// One step of a level's tutorial: what the speaker says, where the dialogue stands, and
// which board cells the step highlights (and, for the board steps, which davi the player
// may use).
struct TutorialMove {
    enum class DialoguePlacement : int {
        TopOfScreen = 1,
        BottomOfScreen = 2,
    };

    // Chooses how the step is presented and what it lets the player do.
    enum class HighlightCategory : int {
        PotentialMatch = 0,
        Nothing = 1,
        GoalHUD = 2,
        IGPU_Claw = 3,
        IGPU_LaserGun = 4,
        IGPU_Activated_BoardCells = 5,
        DoubleTapSingleCell = 6,
        HighlightBoardItemsOnly = 7,
    };

    // Value-initialised like the content it is read from: placement 0 (no placement yet).
    DialoguePlacement placement{};
    SpeakerEmotion speakerEmotion = SpeakerEmotion::Neutral;
    std::string speechText;
    HighlightCategory highlightCategory = HighlightCategory::PotentialMatch;
    std::vector<IntVector2> highLightIndices;

    friend bool operator==(const TutorialMove&, const TutorialMove&) = default;
};

template <>
struct KeloUtilities::EnumNames<TutorialMove::DialoguePlacement> {
    using T = TutorialMove::DialoguePlacement;
    static constexpr std::array ENTRIES{
        KeloUtilities::EnumEntry<T>{T::TopOfScreen, "TopOfScreen"},
        KeloUtilities::EnumEntry<T>{T::BottomOfScreen, "BottomOfScreen"},
    };
};

template <>
struct KeloUtilities::EnumNames<TutorialMove::HighlightCategory> {
    using T = TutorialMove::HighlightCategory;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::PotentialMatch, "PotentialMatch"},
        E{T::Nothing, "Nothing"},
        E{T::GoalHUD, "GoalHUD"},
        E{T::IGPU_Claw, "IGPU_Claw"},
        E{T::IGPU_LaserGun, "IGPU_LaserGun"},
        E{T::IGPU_Activated_BoardCells, "IGPU_Activated_BoardCells"},
        E{T::DoubleTapSingleCell, "DoubleTapSingleCell"},
        E{T::HighlightBoardItemsOnly, "HighlightBoardItemsOnly"},
    };
};
