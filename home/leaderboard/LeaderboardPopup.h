#pragma once

#include <memory>

#include "flow/ui/UIBlockerInitValues.h"
#include "flow/ui/UIPopup.h"

// The home screen's leaderboard popup: the nickname field over the list
// (LeaderboardUI), opened through the home scene's popup queue.
class LeaderboardPopup : public UIPopupOf<UIBlockerInitValues> {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/LeaderboardPopup";
    // The popup's template (registered once), and the row's with it.
    static void RegisterTemplate();

    void InitializePopup(const std::shared_ptr<UIBlockerInitValues>&) override {}
};
