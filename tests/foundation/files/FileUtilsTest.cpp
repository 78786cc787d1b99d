/*
 * Checks copying, deleting, measuring and listing of files on a real directory tree, together with
 * path joining and name patterns. The fixture tests work in the app's persistent data folder,
 * which SetUp creates, and use places directly under dataDir as ground the helpers must refuse.
 * CopyDirectory appends what it makes to a caller's list, and DeleteFiles can take that list to
 * undo the copy, so the order of its entries matters to both. Several tests look at the disk after
 * an exception, to pin down what a refused or broken-off call leaves behind.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "foundation/files/FileExceptions.h"
#include "foundation/files/FileUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

namespace fs = std::filesystem;
using engine::LogLevel;
using Strings = std::vector<std::string>;

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FileUtilsTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        // The base must run first, since app is used on the next line.
        EngineFixture::SetUp();
        data = app->PersistentDataPath();
        fs::create_directories(data);
    }

    // Writes a file, making its folders.
    fs::path Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the bytes are written
        // out before a test reads the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A source tree: a.txt, b.txt, sub/c.txt, sub/deeper/d.bin.
    fs::path MakeSource() {
        // The contents are 1, 2, 3 and 4 bytes long, which gives the size test a distinct share
        // for each file.
        const fs::path source = data / "source";
        Write(source / "a.txt", "A");
        Write(source / "b.txt", "BB");
        Write(source / "sub" / "c.txt", "CCC");
        Write(source / "sub" / "deeper" / "d.bin", "DDDD");
        return source;
    }

    fs::path data;
    engine::ScopedLogCapture capture;
};

TEST(FileUtilsPathTest, CombineMultiplePathsJoinsLeftToRightAndARootedPartRestarts) {
    struct Case {
        Strings parts;
        const char* expected;
    };
    // An absolute part discards what stands to its left, so the result need not lie under the
    // first part. An empty part adds no separator, and an empty list gives an empty path.
    const Case cases[] = {
        {{}, ""},
        {{"levels"}, "levels"},
        {{"levels", "world1", "1.json"}, "levels/world1/1.json"},
        {{"levels", "/var/data", "x"}, "/var/data/x"},
        {{"a", "", "b"}, "a/b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUtils::CombineMultiplePaths(c.parts), c.expected);
}

TEST(FileUtilsPathTest, PatternsMatchWithStarAndQuestionMark) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern must cover the whole name, and case counts. "*.*" matches names without a dot
    // too, so Makefile passes. For "abcabd" against "*abd", the first "ab" runs into c, so the
    // star has to be retried until it has taken "abc". A star accepts nothing at all; a question
    // mark needs one character.
    const Case cases[] = {
        {"level.json", "*.json", true},
        {"level.json.bak", "*.json", false},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {"Makefile", "*.*", true},
        {"x", "*", true},
        {"abcabd", "*abd", true},
        {"level.JSON", "*.json", false},
        {"", "*", true},
        {"", "?", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUtils::MatchesPattern(c.name, c.pattern), c.matches)
            << c.name << " ~ " << c.pattern;
}

TEST_F(FileUtilsTest, CopyDirectoryCopiesTheTreeAndRecordsDirectoriesAfterTheirContents) {
    const fs::path source = MakeSource();
    const fs::path target = data / "copy";
    Strings copied;
    FileUtils::CopyDirectory(source.string(), target.string(), copied);

    // Files of a directory come before its subfolders, in name order, and each directory follows
    // its contents. The list can then be deleted front to back, since a directory goes only once
    // it is empty.
    const Strings expected{
        (target / "a.txt").string(),
        (target / "b.txt").string(),
        (target / "sub" / "c.txt").string(),
        (target / "sub" / "deeper" / "d.bin").string(),
        (target / "sub" / "deeper").string(),
        (target / "sub").string(),
        target.string(),
    };
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(ReadFile(target / "sub" / "deeper" / "d.bin"), "DDDD");
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "Copying " + (source / "a.txt").string()));

    // The record undoes the copy: files go before their directories.
    FileUtils::DeleteFiles(copied);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(FileUtilsTest, AFileAlreadyThereRollsTheCopyBack) {
    const fs::path source = MakeSource();
    const fs::path target = data / "copy";
    // a.txt is copied before b.txt is reached, so there is something to roll back when the clash
    // comes. The rollback must remove that copy and spare the file that was there before.
    Write(target / "b.txt", "mine");
    Strings copied;
    if (const auto e = ExpectThrows<engine::IOException>(
            [&] { FileUtils::CopyDirectory(source.string(), target.string(), copied); },
            "already exists")) {
        EXPECT_EQ(std::string(e->what()),
                  "Can't move directory. File " + (target / "b.txt").string() + " already exists");
    }
    EXPECT_FALSE(fs::exists(target / "a.txt")) << "the copy so far was not rolled back";
    EXPECT_EQ(ReadFile(target / "b.txt"), "mine");
    // Subfolders are handled after the files, so the clash stops the copy before sub is made.
    EXPECT_FALSE(fs::exists(target / "sub"));
}

TEST_F(FileUtilsTest, SideFilesAndHiddenFilesAreOverwrittenWithoutAClash) {
    const fs::path source = data / "source";
    // Names ending in .meta and names starting with a dot are exempt from the clash that stops an
    // ordinary file, and the new content wins.
    Write(source / "icon.png.meta", "new meta");
    Write(source / ".version", "new hidden");
    const fs::path target = data / "copy";
    Write(target / "icon.png.meta", "old meta");
    Write(target / ".version", "old hidden");
    Strings copied;
    FileUtils::CopyDirectory(source.string(), target.string(), copied);
    EXPECT_EQ(ReadFile(target / "icon.png.meta"), "new meta");
    EXPECT_EQ(ReadFile(target / ".version"), "new hidden");
}

TEST_F(FileUtilsTest, CopiesAreConfinedToTheGamesFolders) {
    const fs::path source = MakeSource();
    const fs::path outside = dataDir / "outside";
    Strings copied;
    // The second path begins with the data folder and climbs out through its dots, so a comparison
    // of the unresolved text would let it through.
    const std::string escapes[] = {outside.string(), (data / ".." / ".." / "outside").string(),
                                   "/etc/solvane-copy"};
    for (const std::string& target : escapes) {
        SCOPED_TRACE(target);
        EXPECT_THROW(FileUtils::CopyDirectory(source.string(), target, copied),
                     engine::ArgumentException);
    }
    // Now the direction is reversed: the source lies outside and the target inside, and this is
    // refused too.
    Write(outside / "secret.txt", "s");
    EXPECT_THROW(FileUtils::CopyDirectory(outside.string(), (data / "copy").string(), copied),
                 engine::ArgumentException);
    // The list was shared by all four attempts; still being empty, it shows that each was refused
    // before a single file was copied.
    EXPECT_TRUE(copied.empty());
    EXPECT_FALSE(fs::exists(data / "copy"));
    EXPECT_FALSE(fs::exists(outside / "a.txt"));
}

TEST_F(FileUtilsTest, ALinkLeadingOutOfTheSourceIsNotFollowed) {
    const fs::path source = MakeSource();
    const fs::path outside = dataDir / "outside";
    Write(outside / "secret.txt", "s");
    // The link itself lies within the source but leads outside, so checking the source folder
    // alone isn't enough; each entry has to be resolved.
    fs::create_symlink(outside / "secret.txt", source / "secret.txt");
    Strings copied;
    EXPECT_THROW(FileUtils::CopyDirectory(source.string(), (data / "copy").string(), copied),
                 engine::ArgumentException);
    EXPECT_FALSE(fs::exists(data / "copy" / "secret.txt"));
}

TEST_F(FileUtilsTest, ACopyIntoItsOwnSourceIsRefused) {
    const fs::path source = MakeSource();
    Strings copied;
    // A target below the source would let the walk meet its own output, so the call is refused
    // before the folder is made.
    EXPECT_THROW(FileUtils::CopyDirectory(source.string(), (source / "backup").string(), copied),
                 engine::ArgumentException);
    EXPECT_FALSE(fs::exists(source / "backup"));
}

TEST_F(FileUtilsTest, DeleteFilesDeletesFilesAndEmptyDirectoriesAndSkipsTheRest) {
    const fs::path file = Write(data / "old" / "a.txt", "A");
    const fs::path full = data / "full";
    Write(full / "keep.txt", "K");
    fs::create_directories(data / "empty");
    const fs::path missing = data / "missing.txt";

    // One list covers the four outcomes: a file and an empty directory go, a full directory stays
    // with an info message, and a missing path gives a warning. None of them stops the run.
    FileUtils::DeleteFiles(
        {file.string(), (data / "empty").string(), full.string(), missing.string()});
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(data / "empty"));
    EXPECT_TRUE(fs::exists(full / "keep.txt"));
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "Deleting: " + file.string()));
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "Couldn't delete: " + full.string()));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "Tried to delete file that doesn't exist: " + missing.string()));
}

TEST_F(FileUtilsTest, DeletionsOutsideTheGamesFoldersAreRefusedBeforeAnythingGoes) {
    const fs::path inside = Write(data / "a.txt", "A");
    const fs::path outside = Write(dataDir / "elsewhere.txt", "E");
    // The permitted file stands first, so its survival shows that the whole list is checked before
    // the first deletion.
    EXPECT_THROW(FileUtils::DeleteFiles({inside.string(), outside.string()}),
                 engine::ArgumentException);
    EXPECT_TRUE(fs::exists(inside));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(FileUtilsTest, ADeniedDeletionStopsAndGoesOnToTheCaller) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    const fs::path locked = data / "locked";
    const fs::path first = Write(locked / "a.txt", "A");
    const fs::path after = Write(data / "b.txt", "B");
    // Removing a file needs write permission on its directory, not on the file. Read and execute
    // stay, so the file can still be found and the failure comes from the deletion itself.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(FileUtils::DeleteFiles({first.string(), after.string()}), engine::IOException);
    // Write permission is given back so that the folder can be cleared away after the test.
    fs::permissions(locked, fs::perms::owner_all);
    // A denied deletion ends the run, unlike a full directory, which is skipped; the later entry
    // is therefore untouched.
    EXPECT_TRUE(fs::exists(after));
}

TEST_F(FileUtilsTest, TheDirectorySizeCountsEveryFileBelow) {
    const fs::path source = MakeSource();
    EXPECT_EQ(FileUtils::GetDirectorySize(source.string()), 1 + 2 + 3 + 4);
    // The link points from sub back up to the source, so following it would count the same files
    // again.
    fs::create_directory_symlink(source, source / "sub" / "loop");
    EXPECT_EQ(FileUtils::GetDirectorySize(source.string()), 10) << "followed a directory link";
    EXPECT_THROW(FileUtils::GetDirectorySize((data / "none").string()), engine::IOException);
}

TEST_F(FileUtilsTest, MatchingFilesAreListedDirectoryByDirectoryDepthFirst) {
    const fs::path source = MakeSource();
    Write(source / "sub" / "z.txt", "Z");
    // The entry already in the list must survive: the results are appended, not put in its place.
    Strings paths{"kept"};
    FileUtils::AddFilesWithPathsRecursive(source.string(), "*.txt", paths);
    // The order again takes a directory's files before its subfolders, and the pattern leaves out
    // d.bin.
    EXPECT_EQ(paths,
              (Strings{"kept", (source / "a.txt").string(), (source / "b.txt").string(),
                       (source / "sub" / "c.txt").string(), (source / "sub" / "z.txt").string()}));

    Strings all;
    FileUtils::AddFilesWithPathsRecursive(source.string(), "*.*", all);
    // The four source files and z.txt make five; directories aren't listed, though "*.*" would
    // match their names.
    EXPECT_EQ(all.size(), 5u);
    EXPECT_THROW(FileUtils::AddFilesWithPathsRecursive("relative/dir", "*", all),
                 engine::ArgumentException);
}

TEST(FileExceptionsTest, TheFailureTypesCarryAMessageAndTheirCause) {
    const DeleteFileException plain;
    EXPECT_STREQ(plain.what(), "Exception of type 'DeleteFileException' was thrown.");
    EXPECT_STREQ(plain.TypeName(), "DeleteFileException");
    std::exception_ptr cause = std::make_exception_ptr(engine::IOException("disk full"));
    const WriteTextureToFileException wrapped("could not write", cause);
    // Two exception_ptr values are equal when they refer to the same exception object, so the
    // cause is kept as it was passed.
    EXPECT_EQ(wrapped.InnerException(), cause);
    EXPECT_STREQ(ReadTextureFromFileException("bad png").what(), "bad png");
}

}  // namespace
