#pragma once

// Something a tutorial step points the player at: while highlighted it shows through
// the tutorial's dimming.
class ITutorialHighlightable {
public:
    virtual ~ITutorialHighlightable() = default;

    virtual void HighlightForTutorial() = 0;
    virtual void UnHighlightForTutorial() = 0;
};
