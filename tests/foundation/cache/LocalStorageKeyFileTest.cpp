// The key file under kills and the leftovers of interrupted key making.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "foundation/cache/LocalStorageCipher.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

// The id of a process that has ended and been reaped.
pid_t EndedProcess() {
    // The child leaves through _exit so that it runs none of the test program's exit handlers or
    // remaining tests.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child still occupies its id and would look alive to a check
    // by process id.
    waitpid(child, nullptr, 0);
    return child;
}

bool HasCorruptKeyAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            return true;
    return false;
}

TEST(LocalStorageKeyFileTest, LeftoversOfAnInterruptedKeyAreReplacedWithoutLoss) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*leave)(const fs::path& folder);
    };
    const Case cases[] = {
        {"an empty key file, as older builds left when killed",
         [](const fs::path& folder) {
             WriteBytes(folder / LocalStorageCipher::KEY_FILE_NAME, "");
         }},
        {"a whole pending key of a writer that was killed",
         [](const fs::path& folder) {
             // Pending keys carry the id of the process writing them. The id of an ended process
             // makes this one a leftover that nobody will finish.
             const std::string name = std::string(LocalStorageCipher::KEY_FILE_NAME) + ".new-" +
                                      std::to_string(EndedProcess());
             WriteBytes(folder / name, std::string(LocalStorageCipher::KEY_SIZE, 'k'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.leave(folder.Path());
        // Starts before the cipher is made, so that errors logged while the leftovers are handled
        // are counted.
        engine::ScopedLogCapture capture;

        const auto cipher = LocalStorageCipher::ForFolder(folder.Path());
        EXPECT_EQ(capture->Count(LogLevel::Error), 0u) << "nothing was encrypted, nothing is lost";
        EXPECT_FALSE(HasCorruptKeyAside(folder.Path()));
        // Only the key is left in the folder, and it is whole.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()),
                  1);
        EXPECT_EQ(fs::file_size(cipher->KeyFile()), LocalStorageCipher::KEY_SIZE);
        // The second argument must be the same for both calls. Decrypting through a second cipher
        // shows that the key was saved to the folder and not just held in memory.
        const std::string sealed = cipher->Encrypt("coins", "wallet");
        EXPECT_EQ(LocalStorageCipher::ForFolder(folder.Path())->Decrypt(sealed, "wallet"), "coins");
    }
}

// The child: makes a key in folder 0, 1, 2, ... until killed, reporting each
// folder's index and key bytes once its key was made.
[[noreturn]] void MakeKeysUntilKilled(const fs::path& root, std::int32_t first, int ackFd) {
    // A new folder for each pass means that each pass has to make a key instead of loading one.
    for (std::int32_t index = first;; ++index) {
        const auto cipher = LocalStorageCipher::ForFolder(root / std::to_string(index));
        const std::string bytes = ReadBytes(cipher->KeyFile());
        if (bytes.size() != LocalStorageCipher::KEY_SIZE)
            _exit(2);
        // Index and key have fixed sizes, so messages need no length or separator. ReadAck relies
        // on the same layout.
        char message[sizeof index + LocalStorageCipher::KEY_SIZE];
        std::memcpy(message, &index, sizeof index);
        std::memcpy(message + sizeof index, bytes.data(), bytes.size());
        if (write(ackFd, message, sizeof message) != static_cast<ssize_t>(sizeof message))
            _exit(3);
    }
}

bool ReadAck(int fd, std::int32_t& index, std::string& key) {
    // Writes of this size to a pipe are atomic, so a read returns all or nothing.
    char message[sizeof index + LocalStorageCipher::KEY_SIZE];
    // Also ends the callers' loops: once no writer is left and the pipe is empty, read returns 0,
    // which is not a full message.
    if (read(fd, message, sizeof message) != static_cast<ssize_t>(sizeof message))
        return false;
    std::memcpy(&index, message, sizeof index);
    key.assign(message + sizeof index, LocalStorageCipher::KEY_SIZE);
    return true;
}

// Kills a key maker after a seeded number of keys, in several rounds: every key
// it reported is found as it was, and no folder holds a partial key file.
TEST(LocalStorageKeyFileTest, AKillWhileMakingKeysLeavesNoPartialKeyFile) {
    constexpr int ROUNDS = 6;
    // The fixed seed repeats the same kill counts on a given library. The exact instant of the
    // kill still varies between runs.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> acksBeforeKill(1, 25);
    TempFolder root;
    std::map<std::int32_t, std::string> acknowledged;
    std::int32_t next = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child cannot fall through into the parent's part of the
            // test.
            MakeKeysUntilKilled(root.Path(), next, fds[1]);
        }
        // The parent must give up its own write end, or the draining loop below would wait forever
        // for data after the child is gone.
        close(fds[1]);
        std::int32_t index = 0;
        std::string key;
        for (int acks = acksBeforeKill(random); acks > 0 && ReadAck(fds[0], index, key); --acks)
            acknowledged[index] = key;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child may have reported more keys before the kill took effect. They are still in the
        // pipe and count as acknowledged.
        while (ReadAck(fds[0], index, key))
            acknowledged[index] = key;
        close(fds[0]);
        // A child that ended through one of its own exit codes, 2 or 3, fails here, since only
        // death by signal is expected.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
        // Skips the folder in which the child may have been killed. If 7 was the last report, 8
        // may be half made, so the next round starts at 9 and leaves 8 for the scan below.
        next = acknowledged.empty() ? next : acknowledged.rbegin()->first + 2;
    }
    ASSERT_FALSE(acknowledged.empty());

    for (const auto& entry : fs::directory_iterator(root.Path())) {
        const fs::path keyFile = entry.path() / LocalStorageCipher::KEY_FILE_NAME;
        // A folder without a key file is allowed, as the kill may have come before the key was put
        // in place. A file that exists must be whole.
        if (fs::exists(keyFile)) {
            EXPECT_EQ(fs::file_size(keyFile), LocalStorageCipher::KEY_SIZE) << keyFile;
        }
    }
    engine::ScopedLogCapture capture;
    for (const auto& [index, key] : acknowledged) {
        const fs::path folder = root / std::to_string(index);
        // Compared inside EXPECT_TRUE so that a failure prints the index and not raw key bytes.
        EXPECT_TRUE(ReadBytes(folder / LocalStorageCipher::KEY_FILE_NAME) == key) << index;
        // Opens the folder as a later run would; an unusable key would log an error, which the
        // final count catches.
        LocalStorageCipher::ForFolder(folder);
    }
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
}

}  // namespace
