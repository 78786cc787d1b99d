/*
 * Maps a step's highlight category to the strategy that presents it. The object comes back without
 * a window or a move, so Init has to be called before it is entered.
 */
#include "presentation/tutorial/TutorialPresentationStrategies.h"

#include "presentation/tutorial/DoubleTapSingleCellPresentationStrategy.h"
#include "presentation/tutorial/GoalHudPresentationStrategy.h"
#include "presentation/tutorial/HighlightBoardItemsOnlyPresentationStrategy.h"
#include "presentation/tutorial/IgpuActivatedPresentationStrategy.h"
#include "presentation/tutorial/IgpuPresentationStrategy.h"
#include "presentation/tutorial/NothingPresentationStrategy.h"
#include "presentation/tutorial/PotentialMatchPresentationStrategy.h"

std::unique_ptr<TutorialPresentationStrategy> MakeTutorialPresentationStrategy(
    TutorialMove::HighlightCategory category) {
    using Category = TutorialMove::HighlightCategory;
    switch (category) {
        case Category::PotentialMatch:
            return std::make_unique<PotentialMatchPresentationStrategy>();
        case Category::GoalHUD:
            return std::make_unique<GoalHudPresentationStrategy>();
        // Both boosters share one class, because it finds its button through the category stored
        // in the step's move rather than through its type.
        case Category::IGPU_Claw:
        case Category::IGPU_LaserGun:
            return std::make_unique<IgpuPresentationStrategy>();
        case Category::IGPU_Activated_BoardCells:
            return std::make_unique<IgpuActivatedPresentationStrategy>();
        case Category::DoubleTapSingleCell:
            return std::make_unique<DoubleTapSingleCellPresentationStrategy>();
        case Category::HighlightBoardItemsOnly:
            return std::make_unique<HighlightBoardItemsOnlyPresentationStrategy>();
        // Leaves the switch for the return below, which also catches values that match no case.
        // Without a default label, compilers can warn when a new category is not handled here.
        case Category::Nothing:
            break;
    }
    return std::make_unique<NothingPresentationStrategy>();
}
