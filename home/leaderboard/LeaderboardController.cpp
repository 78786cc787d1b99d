/*
 * Keeps the player's current leaderboard in memory and in the preference store, and talks to the
 * game service about it. RefreshLeaderboard chooses between joining and updating; each sends a
 * request, and an accepted answer goes through HandleLeaderboardUpdate, which checks the id,
 * stores the board and raises CurrentLeaderboardUpdated. The static methods share the single State
 * below, which is filled from the store at first use and written back through StoreCurrent. A join
 * clears the held board before it sends, and a flag admits one join at a time.
 */
#include "home/leaderboard/LeaderboardController.h"

#include <memory>
#include <optional>

#include "foundation/cache/CachedValue.h"
#include "foundation/cache/SerializableInt.h"
#include "foundation/logging/ErrorReporter.h"
#include "home/leaderboard/LeaderboardControllerException.h"
#include "home/player/PlayerData.h"
#include "services/game/LeaderboardRequests.h"

namespace {

using KeloServices::KeloMetaResponse;
using KeloServices::KeloRequestBase;

// The stored leaderboard, with "none" written as a missing value: the store
// holds the object or nothing.
struct StoredLeaderboard {
    std::optional<Leaderboard> board;
    // Tells "not read yet" from "read, and there was none"; without it, having no board would send
    // each Current() call back to the cache.
    bool loaded = false;
};

struct State {
    std::unique_ptr<CachedValue<Leaderboard>> current;
    std::unique_ptr<CachedValue<SerializableInt>> lastId;
    StoredLeaderboard stored;
    bool attemptingJoin = false;
};

State& TheState() {
    static State state;
    return state;
}

CachedValue<Leaderboard>& CurrentCache() {
    State& state = TheState();
    if (!state.current)
        state.current =
            std::make_unique<CachedValue<Leaderboard>>(LeaderboardController::CACHE_KEY);
    return *state.current;
}

CachedValue<SerializableInt>& LastIdCache() {
    State& state = TheState();
    if (!state.lastId)
        state.lastId =
            std::make_unique<CachedValue<SerializableInt>>(LeaderboardController::LAST_ID_KEY);
    return *state.lastId;
}

std::optional<Leaderboard>& Current() {
    StoredLeaderboard& stored = TheState().stored;
    if (!stored.loaded) {
        stored.loaded = true;
        CachedValue<Leaderboard>& cache = CurrentCache();
        // A stored id of 0 is how "no leaderboard" is written.
        if (cache.HasSetValue() && cache.Value().Id() > 0)
            stored.board = cache.Value();
    }
    return stored.board;
}

// Going through Current() also marks the store as read, so a later call cannot replace this value
// with the older cached one. Having no board is written as a default Leaderboard, not by removing
// the key.
void StoreCurrent(std::optional<Leaderboard> board) {
    Current() = std::move(board);
    CurrentCache().SetValue(Current().value_or(Leaderboard()));
}

// Lets the request handlers call the callback without a test; calling an empty std::function
// throws std::bad_function_call.
LeaderboardController::Callback Settled(LeaderboardController::Callback callback) {
    if (callback)
        return callback;
    return [](bool) {};
}

}  // namespace

engine::Event<>& LeaderboardController::CurrentLeaderboardUpdated() {
    static engine::Event<> event = [] {
        engine::Event<> made;
        made.Add([] {});
        return made;
    }();
    return event;
}

bool LeaderboardController::IsCurrentlyAttemptingJoin() {
    return TheState().attemptingJoin;
}

// The pointer leads into the shared state. Clearing or joining ends the object behind it, so fetch
// it again after such a call.
const Leaderboard* LeaderboardController::CurrentLeaderboard() {
    std::optional<Leaderboard>& current = Current();
    return current ? &*current : nullptr;
}

void LeaderboardController::ClearCurrentLeaderboard() {
    StoreCurrent(std::nullopt);
}

void LeaderboardController::RefreshLeaderboard(Callback onRefreshed, bool forceNewLeaderboard) {
    Callback callback = Settled(std::move(onRefreshed));
    PlayerData::CreatePlayerIfNeeded([callback, forceNewLeaderboard](bool haveToken) {
        if (!haveToken) {
            callback(false);
            return;
        }
        // Decided inside the callback, so the choice goes by the board held once the player
        // exists, not by the one held when the refresh was asked for.
        if (CurrentLeaderboard() == nullptr || forceNewLeaderboard)
            JoinNewLeaderboard(callback);
        else
            UpdateLeaderboard(callback);
    });
}

void LeaderboardController::JoinNewLeaderboard(Callback onComplete) {
    State& state = TheState();
    if (state.attemptingJoin) {
        ErrorReporter::LogHandledException(
            LeaderboardControllerException("Already trying to join a new leaderboard", -1));
        return;
    }
    Callback callback = Settled(std::move(onComplete));
    state.attemptingJoin = true;
    // Cleared before sending so that the answer is taken as a new board: with board 7 still held,
    // an answer for board 9 would be turned down as a mismatch. A failed join therefore leaves no
    // board, and the next refresh joins again.
    StoreCurrent(std::nullopt);
    auto request = std::make_shared<KeloServices::JoinLeaderboardRequest>();
    request->ThisRequestCompletedEvent().Add([callback](const LeaderboardResponse& response) {
        TheState().attemptingJoin = false;
        CachedValue<SerializableInt>& lastId = LastIdCache();
        // The last joined id outlives the cleared board. If it is 12 and the service answers 12
        // again, the answer is reported and dropped, and the callback hears false.
        if (lastId.HasSetValue() && static_cast<int>(lastId.Value()) == response.id) {
            ErrorReporter::LogHandledException(LeaderboardControllerException(
                "Tried to join the same leaderboard. Completed last too early", response.id));
            callback(false);
            return;
        }
        ErrorReporter::LeaveBreadcrumb("Joined leaderboard: " + std::to_string(response.id));
        lastId.SetValue(SerializableInt(response.id));
        HandleLeaderboardUpdate(response);
        callback(true);
    });
    request->ThisRequestFailedEvent().Add(
        [callback](KeloRequestBase::FailureType, const KeloMetaResponse&) {
            TheState().attemptingJoin = false;
            callback(false);
        });
    try {
        request->Send();
    } catch (...) {
        // A join that cannot go out must not leave the guard set for good.
        state.attemptingJoin = false;
        throw;
    }
}

void LeaderboardController::UpdateLeaderboard(Callback onComplete) {
    const Leaderboard* current = CurrentLeaderboard();
    if (current == nullptr)
        throw LeaderboardControllerException("Not currently in a leaderboard", -1);
    Callback callback = Settled(std::move(onComplete));
    const std::int32_t askedId = current->Id();
    std::shared_ptr<KeloServices::GetLeaderboardRequest> request;
    // A local score is sent when the board has one and lists the player; otherwise the board is
    // only fetched. The entry test must come before the lookup. One pointer type holds both
    // requests, so the handlers below serve either.
    if (current->HasLocalPlayerScore() && current->HasEntryForPlayerId(PlayerData::Id())) {
        const std::int32_t score = current->GetEntryForPlayerId(PlayerData::Id()).score;
        request = std::make_shared<KeloServices::SetLeaderboardScoreRequest>(askedId, score);
    } else {
        request = std::make_shared<KeloServices::GetLeaderboardRequest>(askedId);
    }
    request->ThisRequestCompletedEvent().Add([callback](const LeaderboardResponse& response) {
        // An answer for another leaderboard is not the one asked for.
        callback(HandleLeaderboardUpdate(response));
    });
    request->ThisRequestFailedEvent().Add(
        [callback](KeloRequestBase::FailureType, const KeloMetaResponse&) { callback(false); });
    request->Send();
}

bool LeaderboardController::HandleLeaderboardUpdate(const LeaderboardResponse& updated) {
    std::optional<Leaderboard>& current = Current();
    if (current && current->Id() != updated.id) {
        ErrorReporter::LogHandledException(LeaderboardControllerException(
            "Downloaded leaderboard ID does not match local", current->Id()));
        return false;
    }
    if (current) {
        current->UpdatePlayersFromServerResponse(updated);
        StoreCurrent(current);
    } else {
        StoreCurrent(Leaderboard(updated));
    }
    // Raised after StoreCurrent, so a listener that asks for CurrentLeaderboard gets the new
    // standings.
    CurrentLeaderboardUpdated().Raise();
    return true;
}

void LeaderboardController::AddScoreToLocalPlayer(std::int32_t newHighScore) {
    std::optional<Leaderboard>& current = Current();
    if (!current || !current->AddScoreToLocalPlayer(newHighScore))
        return;
    // Stored before the send, because UpdateLeaderboard reads the score from the stored board; a
    // failed request also leaves it there for a later update.
    StoreCurrent(current);
    UpdateLeaderboard();
}

void LeaderboardController::ResetForTesting() {
    // Field by field: GCC 12 at -O3 takes a moved-in empty optional for an
    // uninitialised board.
    State& state = TheState();
    state.current.reset();
    state.lastId.reset();
    state.stored.board.reset();
    // Makes the next Current() read the cache again; the reset itself clears memory and writes
    // nothing to the store.
    state.stored.loaded = false;
    state.attemptingJoin = false;
}
