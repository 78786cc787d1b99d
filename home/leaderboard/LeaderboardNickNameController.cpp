#include "home/leaderboard/LeaderboardNickNameController.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "home/leaderboard/LeaderboardEntry.h"
#include "home/leaderboard/LeaderboardList.h"
#include "home/player/PlayerData.h"

void LeaderboardNickNameController::SetParts(engine::InputField* field, engine::Text* placeholder,
                                             LeaderboardList* list) {
    if (auto* old = _field.Get())
        old->OnEndEdit().Remove(_endEditHandle);
    _field = field;
    _placeholder = placeholder;
    _leaderboardList = list;
    if (field) {
        field->SetCharacterLimit(static_cast<int>(LeaderboardEntry::MAX_NAME_CHARACTERS));
        _endEditHandle =
            field->OnEndEdit().Add([this](const std::string& text) { OnEndEditFinished(text); });
    }
    OnEnable();
}

void LeaderboardNickNameController::OnEnable() {
    if (auto* placeholder = _placeholder.Get())
        placeholder->SetText(LeaderboardEntry::DisplayName(PlayerData::Nickname()));
}

void LeaderboardNickNameController::OnDestroy() {
    if (auto* field = _field.Get())
        field->OnEndEdit().Remove(_endEditHandle);
}

void LeaderboardNickNameController::OnEndEditFinished(const std::string& textValue) {
    // Spaces around a name are a slip of the keyboard; a name of spaces only
    // would show as a blank row, so it is refused like an empty one.
    const auto first = textValue.find_first_not_of(" \t");
    if (first != std::string::npos)
        PlayerData::SetNickname(
            textValue.substr(first, textValue.find_last_not_of(" \t") - first + 1));
    // The typed text goes; the placeholder shows what was stored.
    if (auto* field = _field.Get())
        field->SetTextWithoutNotify({});
    OnEnable();
    if (auto* list = _leaderboardList.Get())
        if (LeaderboardEntry* row = list->UserEntry())
            row->NickNameUpdated();
}
