/*
 * Reads and writes the local player's record through one lazily made cache and keeps the service
 * in step with it. Readers such as HaveToken go through GetPlayerInfo, so a first read also stores
 * a default profile. A nickname change is stored first and then sent, by creating the player when
 * there is no token or by an update when there is one. Creation ends in FinishCreation on success
 * and failure alike, which answers the waiting callbacks.
 */
#include "home/player/PlayerData.h"

#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "foundation/cache/CachedValue.h"
#include "foundation/extensions/CollectionsExtensions.h"
#include "foundation/logging/ErrorReporter.h"
#include "home/player/PlayerNamesConfig.h"
#include "services/game/CreatePlayerRequest.h"
#include "services/game/TarnikPlayerRequest.h"
#include "services/game/UpdatePlayerRequest.h"

namespace {

struct State {
    std::unique_ptr<CachedValue<KeloServices::PlayerInfo>> cache;
    // The creation in flight and the callbacks waiting for its outcome.
    bool creating = false;
    std::vector<PlayerData::CreatedCallback> waiting;
};

State& TheState() {
    static State state;
    return state;
}

CachedValue<KeloServices::PlayerInfo>& Cache() {
    State& state = TheState();
    if (!state.cache) {
        // The cache is in place before the token source is set, because the source itself comes
        // back through Cache(). It reads the token at each call, so a token stored after a
        // creation is picked up without registering again.
        state.cache =
            std::make_unique<CachedValue<KeloServices::PlayerInfo>>(PlayerData::CACHE_KEY);
        // Player requests read the token when they are built, from here.
        KeloServices::PlayerTokenSource::Set([] { return PlayerData::PlayerToken(); });
    }
    return *state.cache;
}

}  // namespace

engine::Event<>& PlayerData::PlayerDataUpdated() {
    static engine::Event<> event = [] {
        engine::Event<> made;
        made.Add([] {});
        return made;
    }();
    return event;
}

const PlayerData::PlayerInfo& PlayerData::GetPlayerInfo() {
    CachedValue<PlayerInfo>& cache = Cache();
    if (!cache.HasSetValue())
        cache.SetValue(CreateDefaultPlayerProfile());
    return cache.Value();
}

void PlayerData::SetPlayerInfo(const PlayerInfo& info) {
    Cache().SetValue(info);
}

PlayerData::PlayerInfo PlayerData::CreateDefaultPlayerProfile() {
    PlayerInfo profile;
    profile.name = KeloUtilities::CollectionsExtensions::RandomElement(
        PlayerNamesConfig::Instance().startingPlayerNames);
    return profile;
}

void PlayerData::CreatePlayerIfNeeded(CreatedCallback onCreated) {
    if (HaveToken()) {
        if (onCreated)
            onCreated(true);
        return;
    }
    CreatePlayer(std::move(onCreated));
}

void PlayerData::CreatePlayer(CreatedCallback onCreated) {
    State& state = TheState();
    // Queued before the in-flight check, so that a caller who joins a running creation is answered
    // too.
    if (onCreated)
        state.waiting.push_back(std::move(onCreated));
    if (state.creating)
        return;
    state.creating = true;
    auto request = std::make_shared<KeloServices::CreatePlayerRequest>(Nickname(), AVATAR_TEXT);
    // Both outcomes are hooked up before Send, and each ends in FinishCreation; an outcome that
    // skipped it would leave creating set and make later calls wait for nothing.
    request->ThisRequestCompletedEvent().Add(
        [](const PlayerInfo& created) { OnPlayerCreated(created); });
    request->ThisRequestFailedEvent().Add(
        [](KeloServices::KeloRequestBase::FailureType, const KeloServices::KeloMetaResponse&) {
            FinishCreation(false);
        });
    request->Send();
}

void PlayerData::OnPlayerCreated(const PlayerInfo& created) {
    if (created.token.empty()) {
        // Without a token the player cannot act on the service; storing the
        // record would hide that and no later call would try again.
        ErrorReporter::LogHandledException(engine::InvalidOperationException(
            "Create Player Request Failed. Error: The reply carries no token"));
        FinishCreation(false);
        return;
    }
    // Stored before the callbacks run, so that a callback asking HaveToken already sees the new
    // token.
    SetPlayerInfo(created);
    ErrorReporter::SetUser(std::to_string(created.id));
    FinishCreation(true);
}

void PlayerData::FinishCreation(bool created) {
    State& state = TheState();
    // The flag is cleared and the list moved out before any callback runs. A callback may call
    // CreatePlayer again: it then starts a new request and fills a fresh list, instead of growing
    // the vector this loop walks.
    state.creating = false;
    std::vector<CreatedCallback> waiting = std::move(state.waiting);
    state.waiting.clear();
    for (const CreatedCallback& callback : waiting)
        callback(created);
}

bool PlayerData::SetNickname(const std::string& newNickname) {
    if (newNickname.empty())
        return false;
    // A copy of the whole record, so that the id and token are kept when only the name changes.
    PlayerInfo info = GetPlayerInfo();
    info.name = newNickname;
    SetPlayerInfo(info);
    UpdatePlayerInfo();
    return true;
}

void PlayerData::UpdatePlayerInfo() {
    if (!HaveToken())
        CreatePlayer();
    else
        UpdatePlayer();
    // Raised once the request is on its way, without waiting for the reply: listeners hear of the
    // local change.
    PlayerDataUpdated().Raise();
}

void PlayerData::UpdatePlayer() {
    std::make_shared<KeloServices::UpdatePlayerRequest>(GetPlayerInfo())->Send();
}

bool PlayerData::IsCreatingPlayer() {
    return TheState().creating;
}

void PlayerData::ResetForTesting() {
    State& state = TheState();
    state.cache.reset();
    state.creating = false;
    state.waiting.clear();
    // The next Cache() call finds no cache and registers the source again.
    KeloServices::PlayerTokenSource::Set({});
}
