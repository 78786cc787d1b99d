/*
 * Runs an in-memory leaderboard service over HTTPS on the loopback address: a player is created
 * with a token, joins a board filled with the rivals set by the test, then reads it or raises a
 * score. Each route is wrapped in one guard that records the request, holds it if asked, lets a
 * fault switch replace the answer, and only then does the route's work. The guard owns the mutex
 * throughout, except while it waits, so the private helpers it calls use the shared state without
 * locking. The public setters and getters take that same mutex and must not be called from a
 * route.
 */
#include "tests/support/FakeGameService.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace solvane::testing {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* TOKEN_HEADER = "X-Leaderboard-Token-V1";

std::string Lower(std::string text) {
    // Takes an unsigned char because tolower is undefined for negative values, which a plain char
    // may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::int32_t PathId(const httplib::Request& request) {
    // Group 0 is the whole path, so the id is group 1; only routes whose pattern captures digits
    // there may call this.
    return static_cast<std::int32_t>(std::stol(request.matches[1].str()));
}

}  // namespace

// Record stores the names in lower case, so a name with a capital letter is never found. An absent
// header and an empty one both give an empty string.
std::string FakeGameService::Received::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

FakeGameService::FakeGameService(const std::filesystem::path& folder)
    : _certificates(TestCertificates::Make(folder)) {
    _server = std::make_unique<httplib::SSLServer>(_certificates.serverCertificate.c_str(),
                                                   _certificates.serverKey.c_str());
    if (!_server->is_valid())
        throw std::runtime_error("fake game service: the TLS server did not start");
    // The handlers are registered before the thread starts, so no request can arrive ahead of its
    // route.
    Routes();
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0)
        throw std::runtime_error("fake game service: no port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop() that arrives before the server loop runs is lost and the
    // loop would then never end: wait for it to run.
    while (!_server->is_running())
        std::this_thread::yield();
}

FakeGameService::~FakeGameService() {
    {
        // Set under the lock so that a held handler cannot miss it between testing its condition
        // and going to sleep. A handler left waiting would keep the server loop from finishing,
        // and the join below would hang.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _released.notify_all();
    _server->stop();
    _thread.join();
}

std::string FakeGameService::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(_port) + "/";
}

// A request already held stays held even if the new switches no longer ask for it; after Release
// it meets the switches in force then.
void FakeGameService::SetFaults(const Faults& faults) {
    std::lock_guard lock(_mutex);
    _faults = faults;
}

void FakeGameService::Release() {
    {
        std::lock_guard lock(_mutex);
        // A count rather than a flag, so one call frees every request waiting now and none that
        // comes later. Two requests that arrive at count 3 both go on when it becomes 4; a third
        // that then arrives sees 4 and waits for 5. A call with nothing waiting is not saved up.
        ++_releaseCount;
    }
    _released.notify_all();
}

// Boards copy the rivals when they are joined, so this changes later boards only.
void FakeGameService::SetRivals(std::vector<Score> rivals) {
    std::lock_guard lock(_mutex);
    _rivals = std::move(rivals);
}

// Later joins count up from this id. Reusing the id of an existing board replaces that board.
void FakeGameService::SetNextLeaderboardId(std::int32_t id) {
    std::lock_guard lock(_mutex);
    _nextBoardId = id;
}

std::vector<FakeGameService::Received> FakeGameService::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

// Gives a copy, which stays valid and unchanged while the server's threads go on working.
std::optional<FakeGameService::Player> FakeGameService::FindPlayer(std::int32_t id) const {
    std::lock_guard lock(_mutex);
    const auto found = _players.find(id);
    return found == _players.end() ? std::nullopt : std::optional<Player>(found->second);
}

std::optional<FakeGameService::Board> FakeGameService::FindBoard(std::int32_t id) const {
    std::lock_guard lock(_mutex);
    const auto found = _boards.find(id);
    return found == _boards.end() ? std::nullopt : std::optional<Board>(found->second);
}

// The caller holds the mutex. When a header is repeated, the last value wins.
void FakeGameService::Record(const httplib::Request& request) {
    Received received{request.method, request.path, {}, request.body};
    for (const auto& [name, value] : request.headers)
        received.headers[Lower(name)] = value;
    _requests.push_back(std::move(received));
}

// Puts the same status in the HTTP line and in the body's meta, with a null response.
void FakeGameService::Refuse(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    Json body = {{"meta", {{"message", message}, {"status", status}}}, {"response", nullptr}};
    response.set_content(body.dump(), "application/json");
}

// The switches that replace a whole answer; true when one did.
bool FakeGameService::Faulted(httplib::Response& response) {
    // The order is the precedence when several switches are on: redirect, HTTP status, junk body,
    // then meta status.
    if (!_faults.redirectTo.empty()) {
        response.status = 302;
        response.set_header("Location", _faults.redirectTo);
        return true;
    }
    if (_faults.httpStatus != 0) {
        Refuse(response, _faults.httpStatus, "fault");
        return true;
    }
    if (_faults.junkBody) {
        response.set_content("<html>not json", "text/html");
        return true;
    }
    // Leaves the HTTP status alone, so the failure shows only in the body, which has no "response"
    // key at all.
    if (_faults.metaStatus) {
        Json body = {{"meta", {{"message", _faults.metaMessage}, {"status", *_faults.metaStatus}}}};
        response.set_content(body.dump(), "application/json");
        return true;
    }
    return false;
}

// The result points into the player map, so it may be used only while the mutex is held. Players
// are keyed by id, hence the scan for the token; a missing or empty token matches nobody.
const FakeGameService::Player* FakeGameService::Authorised(const httplib::Request& request) const {
    const std::string token = request.get_header_value(TOKEN_HEADER);
    if (token.empty())
        return nullptr;
    for (const auto& [id, player] : _players) {
        if (player.token == token)
            return &player;
    }
    return nullptr;
}

// The payload must already be JSON text, since it is spliced in unescaped: {"id":7} becomes the
// value of "response" as it stands.
std::string FakeGameService::Envelope(const std::string& payload) const {
    return R"({"meta":{"message":"","status":200},"response":)" + payload + "}";
}

std::string FakeGameService::BoardJson(const Board& board) const {
    Json scores = Json::array();
    const auto add = [&](const Score& s) {
        scores.push_back({{"id", s.id}, {"name", s.name}, {"score", s.score}});
    };
    // Empty scores win over duplicates. With duplicates on, each entry is followed at once by its
    // copy, so A, B is sent as A, A, B, B.
    if (!_faults.emptyScores) {
        for (const Score& s : board.scores) {
            add(s);
            if (_faults.duplicateEntries)
                add(s);
        }
    }
    // Only the answer carries the override; the board stays stored under its own id.
    const std::int32_t id = _faults.leaderboardIdOverride.value_or(board.id);
    Json json = {{"created_at", _faults.invalidPayload ? 0 : board.createdAt},
                 {"ends_at", board.endsAt},
                 {"id", id},
                 {"player_scores", scores}};
    return json.dump();
}

void FakeGameService::AnswerBoard(const Board& board, httplib::Response& response) {
    response.set_content(Envelope(BoardJson(board)), "application/json");
}

void FakeGameService::Routes() {
    // Every handler records the request, waits while answers are held, then
    // applies the fault switches before the route's own work.
    const auto guarded = [this](auto route) {
        // The route is captured by value because the handler outlives this call to Routes.
        return [this, route](const httplib::Request& request, httplib::Response& response) {
            // A unique_lock, since the wait below has to release the mutex for Release, the
            // destructor and other requests to get in.
            std::unique_lock lock(_mutex);
            Record(request);
            if (_faults.hold) {
                const std::uint64_t seen = _releaseCount;
                _released.wait(lock, [&] { return _stopping || _releaseCount != seen; });
            }
            // A faulted request has been recorded but changes nothing: no player or board is made
            // and no score moves.
            if (Faulted(response))
                return;
            route(request, response);
        };
    };

    _server->Post(
        "/players", guarded([this](const httplib::Request& request, httplib::Response& response) {
            // With exceptions off, malformed text parses to a discarded value, which is no object
            // and so gets the 400 below.
            const Json body = Json::parse(request.body, nullptr, false);
            if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
                Refuse(response, 400, "bad player");
                return;
            }
            Player player{_nextPlayerId++, "token-" + std::to_string(++_tokenCounter) + "-secret",
                          body["name"].get<std::string>(), body.value("avatar", std::string())};
            _players[player.id] = player;
            // The faults touch only the answer: the stored player keeps its name and token even
            // when the name is sent blank or the token left out.
            Json payload = {{"id", player.id},
                            {"name", _faults.invalidPayload ? std::string() : player.name},
                            {"avatar", player.avatar}};
            if (!_faults.omitToken)
                payload["token"] = player.token;
            response.set_content(Envelope(payload.dump()), "application/json");
        }));

    _server->Put(R"(/players/(\d+))",
                 guarded([this](const httplib::Request& request, httplib::Response& response) {
                     const Player* caller = Authorised(request);
                     // A valid token is not enough; it must belong to the player in the path.
                     if (caller == nullptr || caller->id != PathId(request)) {
                         Refuse(response, 401, "bad token");
                         return;
                     }
                     const Json body = Json::parse(request.body, nullptr, false);
                     // The caller was found in this same map, so the lookup never inserts.
                     Player& player = _players[caller->id];
                     // A missing or unusable name is not refused: the player is answered
                     // unchanged.
                     if (body.is_object() && body.contains("name") && body["name"].is_string())
                         player.name = body["name"].get<std::string>();
                     // Boards hold their own copy of each name, so a rename has to be carried into
                     // every one.
                     for (auto& [id, board] : _boards) {
                         for (Score& s : board.scores) {
                             if (s.id == player.id)
                                 s.name = player.name;
                         }
                     }
                     Json payload = {{"token", player.token},
                                     {"id", player.id},
                                     {"name", player.name},
                                     {"avatar", player.avatar}};
                     response.set_content(Envelope(payload.dump()), "application/json");
                 }));

    _server->Post("/leaderboards/join",
                  guarded([this](const httplib::Request& request, httplib::Response& response) {
                      const Player* caller = Authorised(request);
                      if (caller == nullptr) {
                          Refuse(response, 401, "bad token");
                          return;
                      }
                      Board board;
                      board.id = _nextBoardId++;
                      // Rivals come first in the order they were set, and the caller is added last
                      // with a score of 0.
                      board.scores = _rivals;
                      board.scores.push_back({caller->id, caller->name, 0});
                      _boards[board.id] = board;
                      AnswerBoard(board, response);
                  }));

    _server->Get(R"(/leaderboards/(\d+))",
                 guarded([this](const httplib::Request& request, httplib::Response& response) {
                     // Any known token may read any board, whether or not its player is on it.
                     if (Authorised(request) == nullptr) {
                         Refuse(response, 401, "bad token");
                         return;
                     }
                     const auto found = _boards.find(PathId(request));
                     if (found == _boards.end()) {
                         Refuse(response, 404, "no such leaderboard");
                         return;
                     }
                     AnswerBoard(found->second, response);
                 }));

    _server->Put(R"(/leaderboards/(\d+))",
                 guarded([this](const httplib::Request& request, httplib::Response& response) {
                     const Player* caller = Authorised(request);
                     const auto found = _boards.find(PathId(request));
                     if (caller == nullptr || found == _boards.end()) {
                         // A bad token is reported ahead of a missing board when both apply.
                         Refuse(response, caller == nullptr ? 401 : 404, "refused");
                         return;
                     }
                     const Json body = Json::parse(request.body, nullptr, false);
                     if (!body.is_object() || !body.contains("score") ||
                         !body["score"].is_number_integer()) {
                         Refuse(response, 400, "bad score");
                         return;
                     }
                     // A score only goes up: with 120 stored, sending 90 leaves 120 and sending
                     // 150 gives 150. A caller who is not on the board changes nothing and still
                     // gets the board back.
                     for (Score& s : found->second.scores) {
                         if (s.id == caller->id)
                             s.score = std::max(s.score, body["score"].get<std::int32_t>());
                     }
                     AnswerBoard(found->second, response);
                 }));
}

}  // namespace solvane::testing
