/*
 * Points the environment at a temporary folder, asks for the default data folder and checks its
 * path, its permissions and what happens when it cannot be created. The environment belongs to the
 * whole process, so each change is undone when its scope ends, also after a failed check.
 */
#include "engine/prefs/DefaultDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/support/ExpectLog.h"

namespace {

using prefs_test::FileMode;

// Sets (or with nullopt, unsets) an environment variable for the scope.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, since the pointer from getenv may not survive a
    // change to the environment. `name` is kept as a pointer and must outlive this object; the
    // tests pass literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name))
            _previous = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was unset before is unset again, which is not the same as setting it to an
    // empty string.
    ~ScopedEnv() {
        if (_previous) {
            setenv(_name, _previous->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _previous;
};

TEST(PrefsDataFolderTest, UsesXdgDataHomeAndCreatesPrivateFolders) {
    prefs_test::TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "data").string());
    std::filesystem::path folder = engine::DefaultDataFolder();
    EXPECT_EQ(folder, temp / "data" / "Solvane");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The parent did not exist either, so it too must be created with access for the owner alone.
    EXPECT_EQ(FileMode(temp / "data"), 0700u);
    EXPECT_EQ(FileMode(folder), 0700u);
}

// A relative path such as "rel/data" counts as no value at all. HOME is replaced as well, so the
// fallback lands in the temporary folder and not in the user's real one.
TEST(PrefsDataFolderTest, FallsBackToHomeWhenXdgIsUnsetOrRelative) {
    for (std::optional<std::string> value :
         {std::optional<std::string>(), std::optional<std::string>("rel/data")}) {
        prefs_test::TempFolder temp;
        ScopedEnv xdg("XDG_DATA_HOME", value);
        ScopedEnv home("HOME", temp.Path().string());
        std::filesystem::path folder = engine::DefaultDataFolder();
        EXPECT_EQ(folder, temp.Path() / ".local" / "share" / "Solvane");
        EXPECT_EQ(FileMode(temp / ".local"), 0700u);
        EXPECT_EQ(FileMode(folder), 0700u);
    }
}

TEST(PrefsDataFolderTest, UncreatableFolderIsLoggedNotThrown) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Cannot prepare the data folder: cannot create folder");
    prefs_test::TempFolder temp;
    // A plain file stands where the parent folder should be, so creation fails even for root. The
    // path is still returned.
    prefs_test::WriteBytes(temp / "file", "x");
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "file").string());
    engine::ScopedLogCapture capture;
    EXPECT_EQ(engine::DefaultDataFolder(), temp / "file" / "Solvane");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Cannot prepare the data folder"));
}

}  // namespace
