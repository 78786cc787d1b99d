/*
 * Shows the names of the current world and animates them in and out. The texts are replaced before
 * the node animates in, so it does not appear with the previous world's names.
 */
#include "home/screen/HudWorldTitle.h"

#include "board/level/LevelCollection.h"
#include "engine/ui/Text.h"
#include "flow/game/LevelController.h"
#include "flow/ui/NodeAnimateInOut.h"

void HudWorldTitle::SetParts(engine::Text* titleText, engine::Text* chapterText,
                             NodeAnimateInOut* nodeAnimateInOut, const LevelController* catalogue) {
    _titleText = titleText;
    _chapterText = chapterText;
    _nodeAnimateInOut = nodeAnimateInOut;
    _catalogue = catalogue;
}

// Despite its name, worldIndex counts from 1: the home screen passes 1 for page 0. Without a
// catalogue the texts stay as they are, but the title still animates in.
void HudWorldTitle::TransitionToWorld(int worldIndex) {
    if (_catalogue) {
        const LevelCollection& world = _catalogue->GetWorldInfo(worldIndex);
        if (engine::Text* title = _titleText.Get())
            title->SetText(world.CollectionName());
        if (engine::Text* chapter = _chapterText.Get())
            chapter->SetText(world.ChapterName());
    }
    if (NodeAnimateInOut* animate = _nodeAnimateInOut.Get())
        animate->AnimateIn(false, {});
}

void HudWorldTitle::Hide() {
    if (NodeAnimateInOut* animate = _nodeAnimateInOut.Get())
        animate->AnimateOut(false, {});
}
