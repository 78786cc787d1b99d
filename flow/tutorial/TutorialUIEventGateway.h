#pragma once

#include "engine/core/Event.h"

class BoardItem;
class ITutorialLockable;

// The clicks a tutorial step waits for, raised by the controls and the booster input
// handlers that see them. Process-wide so that neither side has to know the other; the
// step that subscribes removes its handler when the click it waited for has come.
class TutorialUIEventGateway {
public:
    using TutorialUIClickledEvent = engine::Event<ITutorialLockable*>;
    using TutorialBoardItemClickledEvent = engine::Event<BoardItem*>;

    // A lockable HUD control was clicked.
    static TutorialUIClickledEvent& TutorialUIClicked();
    // A booster picked its target on the board.
    static TutorialBoardItemClickledEvent& TutorialBoardItemClicked();

    static void FireTutorialUIClickedEvent(ITutorialLockable* lockable);
    static void FireTutorialBoardItemClickedEvent(BoardItem* boardItem);
};
