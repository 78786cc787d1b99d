#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LevelController;
class NodeAnimateInOut;

namespace engine {
class Text;
}

// The world's name and chapter over the home screen's pages.
class HudWorldTitle : public engine::Behaviour {
public:
    void SetParts(engine::Text* titleText, engine::Text* chapterText,
                  NodeAnimateInOut* nodeAnimateInOut, const LevelController* catalogue);

    // Shows the names of the world (1-based) and animates in.
    void TransitionToWorld(int worldIndex);
    void Hide();

private:
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _chapterText;
    engine::Ref<NodeAnimateInOut> _nodeAnimateInOut;
    const LevelController* _catalogue = nullptr;
};
