#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "home/leaderboard/LeaderboardList.h"

// Holds the leaderboard screen's list, for whoever builds the screen.
class LeaderboardUI : public engine::Behaviour {
public:
    void SetEntryList(LeaderboardList* list) { _entryList = list; }
    LeaderboardList* EntryList() const { return _entryList.Get(); }

private:
    engine::Ref<LeaderboardList> _entryList;
};
