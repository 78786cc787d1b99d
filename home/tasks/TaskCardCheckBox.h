#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The round box in a task card's corner: the level's number while the task is open, a tick
// over it once the task is done.
class TaskCardCheckBox : public engine::Behaviour {
public:
    void SetParts(engine::Text* numText, engine::GameObject* tick);

    // The number as decimal text.
    void SetNum(int num);
    void SetChecked(bool checked);
    bool IsChecked() const { return _checked; }
    engine::Text* NumText() const { return _numText.Get(); }

private:
    engine::Ref<engine::Text> _numText;
    engine::Ref<engine::GameObject> _tick;
    bool _checked = false;
};
