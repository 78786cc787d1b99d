/*
 * Keeps the two events in function-local statics, each built on first use, so subscribing works at
 * any moment, even during static initialisation. The Fire methods raise the very instances the
 * accessors return.
 */
#include "flow/tutorial/TutorialUIEventGateway.h"

TutorialUIEventGateway::TutorialUIClickledEvent& TutorialUIEventGateway::TutorialUIClicked() {
    static TutorialUIClickledEvent event;
    return event;
}

TutorialUIEventGateway::TutorialBoardItemClickledEvent&
TutorialUIEventGateway::TutorialBoardItemClicked() {
    static TutorialBoardItemClickledEvent event;
    return event;
}

void TutorialUIEventGateway::FireTutorialUIClickedEvent(ITutorialLockable* lockable) {
    TutorialUIClicked().Raise(lockable);
}

void TutorialUIEventGateway::FireTutorialBoardItemClickedEvent(BoardItem* boardItem) {
    TutorialBoardItemClicked().Raise(boardItem);
}
