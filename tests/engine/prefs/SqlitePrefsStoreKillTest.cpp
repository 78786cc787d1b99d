// A writer killed mid-run must leave a readable file holding every write it
// reported done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

using engine::IPrefsStore;
using engine::SqlitePrefsStore;

constexpr std::int32_t MAX_WRITES = 1000000;  // far more than are written before the kill
constexpr int ACKS_BEFORE_KILL = 300;

std::string Key(std::int32_t index) {
    return "k" + std::to_string(index);
}

// Each index writes a different kind, so every kind's write path is covered.
void Write(IPrefsStore& store, std::int32_t index) {
    switch (index % 3) {
        case 0:
            store.SetInt(Key(index), index * 7);
            break;
        case 1:
            store.SetFloat(Key(index), static_cast<float>(index) + 0.5f);
            break;
        default:
            store.SetString(Key(index), "value-" + std::to_string(index));
            break;
    }
}

bool Holds(const IPrefsStore& store, std::int32_t index) {
    switch (index % 3) {
        case 0:
            return store.GetInt(Key(index), -1) == index * 7;
        case 1:
            return store.GetFloat(Key(index), -1.0f) == static_cast<float>(index) + 0.5f;
        default:
            return store.GetString(Key(index), "") == "value-" + std::to_string(index);
    }
}

// The child: writes until killed, reporting each index once its writes returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int ackFd,
                                   std::int32_t first = 0) {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
    if (opened.outcome != SqlitePrefsStore::Outcome::Opened)
        _exit(2);
    for (std::int32_t index = first; index < MAX_WRITES; ++index) {
        Write(*opened.store, index);
        opened.store->SetInt("last", index);  // an overwrite, as well as new keys
        if (write(ackFd, &index, sizeof index) != sizeof index)
            _exit(3);
    }
    _exit(0);
}

bool ReadAck(int fd, std::int32_t& index) {
    // Writes of this size to a pipe are atomic, so a read returns all or nothing.
    return read(fd, &index, sizeof index) == sizeof index;
}

TEST(SqlitePrefsStoreKillTest, KilledWriterLeavesEveryAcknowledgedWrite) {
    prefs_test::TempFolder folder;
    std::filesystem::path file = folder / SqlitePrefsStore::FILE_NAME;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(file, fds[1]);
    }
    close(fds[1]);

    std::int32_t lastAck = -1;
    std::int32_t index = 0;
    for (int acks = 0; acks < ACKS_BEFORE_KILL && ReadAck(fds[0], index); ++acks)
        lastAck = index;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Acknowledgements already in the pipe count too.
    while (ReadAck(fds[0], index))
        lastAck = index;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    ASSERT_GE(lastAck, ACKS_BEFORE_KILL - 1);

    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
    ASSERT_EQ(opened.outcome, SqlitePrefsStore::Outcome::Opened) << opened.error;
    for (std::int32_t acked = 0; acked <= lastAck; ++acked) {
        ASSERT_TRUE(Holds(*opened.store, acked)) << Key(acked) << " of " << lastAck;
    }
    EXPECT_GE(opened.store->GetInt("last", -1), lastAck);
}

// Kills at seeded moments, round after round on the same file: each new writer
// opens what the last kill left (a log to replay, a checkpoint cut short) and
// writes on; after every kill the store reopens with every write acknowledged
// in any round.
TEST(SqlitePrefsStoreKillTest, RepeatedKillsAtSeededMomentsLoseNoAcknowledgedWrite) {
    constexpr int ROUNDS = 8;
    std::mt19937 random(7727);
    std::uniform_int_distribution<int> acksBeforeKill(1, 80);
    prefs_test::TempFolder folder;
    std::filesystem::path file = folder / SqlitePrefsStore::FILE_NAME;
    std::int32_t lastAck = -1;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::int32_t first = lastAck + 1;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, fds[1], first);
        }
        close(fds[1]);
        std::int32_t index = 0;
        for (int acks = acksBeforeKill(random); acks > 0 && ReadAck(fds[0], index); --acks)
            lastAck = index;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (ReadAck(fds[0], index))
            lastAck = index;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child status " << status;

        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
        ASSERT_EQ(opened.outcome, SqlitePrefsStore::Outcome::Opened) << opened.error;
        for (std::int32_t acked = 0; acked <= lastAck; ++acked)
            ASSERT_TRUE(Holds(*opened.store, acked)) << Key(acked) << " of " << lastAck;
        EXPECT_GE(opened.store->GetInt("last", -1), lastAck);
    }
    EXPECT_GE(lastAck, ROUNDS - 1);
}

}  // namespace
