#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestCertificates.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace solvane::testing {

// A local stand-in for the game service: HTTPS on 127.0.0.1 with a CA made
// for it, the player and leaderboard routes, the token check, players and
// leaderboards in memory, switches that make it misbehave, and a record of
// what it was asked. Its handlers run on the server's own threads; every
// accessor locks.
class FakeGameService {
public:
    struct Player {
        std::int32_t id = 0;
        std::string token;
        std::string name;
        std::string avatar;
    };
    struct Score {
        std::int32_t id = 0;
        std::string name;
        std::int32_t score = 0;
    };
    struct Board {
        std::int32_t id = 0;
        std::int32_t createdAt = 1700000000;
        std::int32_t endsAt = 1700600000;
        std::vector<Score> scores;
    };
    struct Received {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        std::string Header(const std::string& lowerCaseName) const;
    };
    // What the next answers do wrong. Each switch holds until changed.
    struct Faults {
        int httpStatus = 0;                                 // answer with this status instead
        std::optional<int> metaStatus;                      // envelope status instead of 200
        std::string metaMessage;                            // with this message
        bool junkBody = false;                              // a body that is not JSON
        bool invalidPayload = false;                        // a payload that fails validation
        bool omitToken = false;                             // a created player without a token
        bool duplicateEntries = false;                      // every score listed twice
        bool emptyScores = false;                           // a leaderboard with no entries
        bool hold = false;                                  // keep answers until Release()
        std::optional<std::int32_t> leaderboardIdOverride;  // answer for another board
        std::string redirectTo;                             // 302 to this address
    };

    // Starts listening on a free port of 127.0.0.1; certificates go under `folder`.
    explicit FakeGameService(const std::filesystem::path& folder);
    ~FakeGameService();
    FakeGameService(const FakeGameService&) = delete;
    FakeGameService& operator=(const FakeGameService&) = delete;

    // "https://127.0.0.1:<port>/".
    std::string BaseUrl() const;
    int Port() const { return _port; }
    const std::filesystem::path& CaCertificate() const { return _certificates.caCertificate; }

    void SetFaults(const Faults& faults);
    // Lets held answers go.
    void Release();
    // Seats `count` other players on the next leaderboard a player joins.
    void SetRivals(std::vector<Score> rivals);
    // Makes the next join answer with the leaderboard of this id.
    void SetNextLeaderboardId(std::int32_t id);

    std::vector<Received> Requests() const;
    std::optional<Player> FindPlayer(std::int32_t id) const;
    std::optional<Board> FindBoard(std::int32_t id) const;

private:
    void Routes();
    bool Faulted(httplib::Response& response);
    const Player* Authorised(const httplib::Request& request) const;
    std::string Envelope(const std::string& payload) const;
    std::string BoardJson(const Board& board) const;
    void Record(const httplib::Request& request);
    void AnswerBoard(const Board& board, httplib::Response& response);
    static void Refuse(httplib::Response& response, int status, const std::string& message);

    TestCertificates _certificates;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    std::uint64_t _releaseCount = 0;
    Faults _faults;
    std::vector<Received> _requests;
    std::map<std::int32_t, Player> _players;
    std::map<std::int32_t, Board> _boards;
    std::vector<Score> _rivals;
    std::int32_t _nextPlayerId = 1;
    std::int32_t _nextBoardId = 100;
    std::uint64_t _tokenCounter = 0;
};

}  // namespace solvane::testing
