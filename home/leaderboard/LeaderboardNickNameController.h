#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class LeaderboardList;

namespace engine {
class InputField;
class Text;
}  // namespace engine

// The nickname field above the leaderboard: its placeholder shows the stored
// nickname; ending an edit stores and sends the new one (an empty text is
// refused) and the list's own row shows the stored name again.
class LeaderboardNickNameController : public engine::Behaviour {
public:
    void SetParts(engine::InputField* field, engine::Text* placeholder, LeaderboardList* list);
    void OnEndEditFinished(const std::string& textValue);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::InputField> _field;
    engine::Ref<engine::Text> _placeholder;
    engine::Ref<LeaderboardList> _leaderboardList;
    engine::EventHandle _endEditHandle = 0;
};
