/*
 * Turns the player's saga progress into a single navigation request, made only by the accepted
 * instance.
 */
#include "flow/scenes/InitSceneDelegate.h"

#include "home/ProgressionController.h"

void InitSceneDelegate::Start() {
    if (!IsInstance())
        return;
    // Without a progression the count is 0, which leads to the game scene.
    const int won = _context.progression ? _context.progression->MaxSagaLevelCompleted() : 0;
    if (NavigationManager* navigation = GetNavigationManager())
        navigation->SwitchToScene(StartupScene(won), true);
}
