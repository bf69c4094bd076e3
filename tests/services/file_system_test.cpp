/*
 * Checks how the game names, reads and replaces its files, working on the real file system. Tests
 * that touch the disk do so in fresh temporary directories, and those that need an asset or
 * writable directory point a FileSystem at one first. Asset names may be absolute but must not
 * climb out with "..", while names for writing must be plain ones. A read gives the contents, or
 * nothing and a reason. A write goes to a neighbour ending in ".tmp" that then takes the target's
 * place, and leftovers with that ending are swept away when the writable directory is first used.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <optional>
#include <unistd.h>
#include <string>

#include "engine/files/atomic_file.h"
#include "engine/files/data_directory.h"
#include "engine/files/file_system.h"
#include "engine/files/path_names.h"
#include "environment_override.h"
#include "log_capture.h"
#include "support/fifo_releaser.h"
#include "temp_dir.h"

namespace {

using chalk_test::EnvironmentOverride;
using chalk_test::LogCapture;
using chalk_test::TempDir;

// Two dots count only when they are a whole path component: "..hidden" and "a..b.png" pass. "a/.."
// is refused although it lands on the directory itself, and so is the empty name, as neither names
// anything inside it.
TEST(PathNames, OnlyNamesThatStayInsideTheDirectoryAreContained) {
    struct Case {
        const char* name;
        bool contained;
    } cases[] = {
        {"MAIN SCREEN.mp3", true}, {"flags/Language_3.png", true}, {"..hidden", true},
        {"a..b.png", true},        {"", false},                    {"..", false},
        {"../settings.txt", false}, {"a/../../b", false},          {"a/..", false},
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isContainedName(c.name), c.contained) << c.name;
}

// The two files differ in nothing but case, so this needs a file system that keeps both. The third
// spelling matches neither and gives nothing, which rules out a fallback that ignores case.
TEST(FileSystem, ResolvesAssetNamesCaseSensitively) {
    TempDir assets;
    assets.write("OTHER BUTTON.mp3", "upper");
    assets.write("other button.mp3", "lower");
    engine::FileSystem files;
    // TempDir's path ends with '/', which is cut off here so that the next check shows the setter
    // putting it back.
    files.setAssetDirectory(assets.path().substr(0, assets.path().size() - 1));

    EXPECT_EQ(files.assetDirectory(), assets.path());
    EXPECT_EQ(files.assetPath("OTHER BUTTON.mp3"), assets.file("OTHER BUTTON.mp3"));
    EXPECT_EQ(files.readAsset("OTHER BUTTON.mp3"), "upper");
    EXPECT_EQ(files.readAsset("other button.mp3"), "lower");
    EXPECT_EQ(files.readAsset("Other Button.mp3"), std::nullopt);
}

// An absolute name reaches a file outside the asset directory, while a relative one with ".." is
// turned down before any file is looked for and leaves one log line.
TEST(FileSystem, TakesAbsolutePathsAsTheyStandButRefusesClimbingOut) {
    TempDir assets;
    TempDir elsewhere;
    elsewhere.write("Image_save_photo.png", "png");
    engine::FileSystem files;
    files.setAssetDirectory(assets.path());
    LogCapture log;

    EXPECT_EQ(files.readAsset(elsewhere.file("Image_save_photo.png")), "png");
    EXPECT_EQ(files.assetPath("../secret.txt"), std::nullopt);
    EXPECT_EQ(log.count("refused asset name \"../secret.txt\""), 1u);
}

TEST(FileSystem, WritableDirectoryIsCreatedOnFirstUseAndTakesOnlyPlainNames) {
    TempDir root;
    engine::FileSystem files;
    files.setWritableDirectory(root.path() + "deep/er");
    EXPECT_FALSE(engine::FileSystem::isFile(root.path() + "deep"));

    std::string directory = files.writableDirectory();
    EXPECT_EQ(directory, root.path() + "deep/er/");
    EXPECT_TRUE(engine::makeDirectories(directory));  // already there: still fine

    EXPECT_EQ(files.writablePath("Image_Save.png"), directory + "Image_Save.png");
    LogCapture log;
    // Unlike assetPath, writablePath refuses absolute names as well. Each refusal logs one line,
    // hence the count of two.
    EXPECT_EQ(files.writablePath("/tmp/Image_Save.png"), std::nullopt);
    EXPECT_EQ(files.writablePath("../Image_Save.png"), std::nullopt);
    EXPECT_EQ(log.count("refused file name"), 2u);
}

TEST(FileSystem, AWritableDirectoryGivenRelativeGivesFullPathsReadAsFiles) {
    TempDir root;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    // Asked of the system instead of taken from root.path(), because the working directory comes
    // back with symbolic links resolved and without a final '/'.
    const std::string here = std::filesystem::current_path().string();
    engine::FileSystem files;
    files.setAssetDirectory(here + "/assets");
    files.setWritableDirectory("d10");
    // Must run before the working directory is put back, as "d10" is relative to it. The checks
    // come after the restore, so a failing one cannot leave the process in a directory about to be
    // deleted.
    const std::optional<std::string> path = files.writablePath("Image_save_photo.png");
    std::filesystem::current_path(before);
    EXPECT_EQ(path, here + "/d10/Image_save_photo.png");
    // The saved drawing is read from where it was written, never as an asset.
    EXPECT_EQ(files.assetPath(path.value_or("")), path);
}

// HOME stays overridden for the whole test, while each XDG_DATA_HOME lives in its own block and is
// gone before the next is set.
TEST(DataDirectory, FollowsXdgDataHomeElseFallsBackToLocalShare) {
    EnvironmentOverride home("HOME", "/home/child");
    {
        EnvironmentOverride xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(engine::defaultWritableDirectory(), "/srv/data/chalkstudio/");
    }
    {
        // The XDG rules accept absolute paths only, so a relative value counts as none and the
        // result is built from HOME.
        EnvironmentOverride xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(engine::defaultWritableDirectory(), "/home/child/.local/share/chalkstudio/");
    }
    {
        EnvironmentOverride xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(engine::defaultWritableDirectory(), "/home/child/.local/share/chalkstudio/");
    }
}

TEST(FileSystem, ReadsWholeFilesIncludingZeroBytes) {
    TempDir dir;
    // The explicit length of 4 keeps the bytes after the zero; without it the string would end at
    // "a".
    const std::string binary("a\0b\xff", 4);
    dir.write("blob", binary);
    EXPECT_EQ(engine::FileSystem::readFile(dir.file("blob")), binary);
    EXPECT_EQ(engine::FileSystem::readFile(dir.file("missing")), std::nullopt);
    EXPECT_EQ(engine::FileSystem::readFile(dir.path()), std::nullopt);
}

// Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never ends, so the
// kind of file has to be settled before reading. Links are judged by what they lead to. The empty
// name stands for the temporary directory itself.
TEST(FileSystem, RefusesWhatIsNotARegularFileAtOnceAndSaysWhy) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir.file("fifo"), dir.file("link-to-fifo"));
    std::filesystem::create_symlink("/dev/zero", dir.file("link-to-zero"));
    std::filesystem::create_symlink("/dev/urandom", dir.file("link-to-urandom"));
    struct Case {
        std::string name;
        const char* problem;
    } cases[] = {{"fifo", "not a regular file"},
                 {"link-to-fifo", "not a regular file"},
                 {"link-to-zero", "not a regular file"},
                 {"link-to-urandom", "not a regular file"},
                 {"", "a directory, not a regular file"},
                 {"missing", "No such file or directory"}};
    // Ends a blocked read after three seconds, so a reader that waits fails the check at the
    // bottom instead of hanging the run.
    chalk_test::FifoReleaser releaser(dir.file("fifo"), std::chrono::seconds(3));
    for (const Case& c : cases) {
        std::string problem;
        // With SIZE_MAX as the limit, size cannot be the cause of a refusal here.
        EXPECT_EQ(engine::FileSystem::readFile(dir.file(c.name), SIZE_MAX, &problem), std::nullopt) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_EQ(engine::FileSystem::readFileOfAtMost(dir.file(c.name), 100, &problem), std::nullopt) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
    EXPECT_FALSE(releaser.released()) << "a read waited for a writer";
}

// The limit is inclusive: 100 bytes pass a limit of 100 and 101 do not. The reason text gives both
// numbers.
TEST(FileSystem, ReadsAFileOfAtMostTheLimitAndRefusesALargerOneUnread) {
    TempDir dir;
    dir.write("exact", std::string(100, 'x'));
    dir.write("over", std::string(101, 'x'));
    std::string problem;
    EXPECT_EQ(engine::FileSystem::readFileOfAtMost(dir.file("exact"), 100, &problem), std::string(100, 'x'));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(engine::FileSystem::readFileOfAtMost(dir.file("over"), 100, &problem), std::nullopt);
    EXPECT_EQ(problem, "101 bytes, more than 100");
    // Two gibibytes that take no room on disk: refused by their size, never read.
    { std::ofstream(dir.file("sparse")); }
    // The cast matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold. The limit
    // below, 4 << 20, is 4194304.
    std::filesystem::resize_file(dir.file("sparse"), std::uintmax_t{2} << 30);
    EXPECT_EQ(engine::FileSystem::readFileOfAtMost(dir.file("sparse"), 4 << 20, &problem), std::nullopt);
    EXPECT_EQ(problem, "2147483648 bytes, more than 4194304");
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempDir dir;
    dir.write("store", "old");
    ASSERT_TRUE(engine::writeFileAtomically(dir.file("store"), "new contents"));
    EXPECT_EQ(engine::FileSystem::readFile(dir.file("store")), "new contents");
    EXPECT_FALSE(engine::FileSystem::isFile(dir.file("store.tmp")));
}

// The blocker file makes "store.tmp" a directory that is not empty, so the temporary file cannot
// be created there. The target has to stay untouched until the new contents are complete.
TEST(AtomicFile, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    dir.write("store", "old");
    dir.write("store.tmp/blocker", "");  // the temporary name is taken by a directory
    LogCapture log;
    EXPECT_FALSE(engine::writeFileAtomically(dir.file("store"), "new"));
    EXPECT_EQ(log.count("cannot write"), 1u);
    EXPECT_EQ(engine::FileSystem::readFile(dir.file("store")), "old");
}

// Regular files and links whose names end in ".tmp" go. A name with ".tmp" in the middle stays, as
// does a directory with that ending, along with what it holds.
TEST(FileSystem, StaleTemporaryFilesAreRemovedWhenTheWritableDirectoryIsFirstUsed) {
    TempDir root;
    root.write("elsewhere.png", "kept");
    root.write("data/settings.txt.tmp", "half a store");
    root.write("data/Photo_click_3.png", "a drawing");
    root.write("data/notes.tmp.txt", "not a temporary name");
    root.write("data/folder.tmp/inside", "a directory is not ours to remove");
    ASSERT_EQ(symlink(root.file("elsewhere.png").c_str(), root.file("data/Photo_click_3.png.tmp").c_str()), 0);
    engine::FileSystem files;
    files.setWritableDirectory(root.path() + "data");
    // Called for its effect, not its result: this first use is what triggers the sweep.
    files.writableDirectory();
    EXPECT_FALSE(std::filesystem::exists(root.file("data/settings.txt.tmp")));
    // is_symlink looks at the link itself. exists would follow it to elsewhere.png, which is still
    // there, and would say nothing about whether the link was removed.
    EXPECT_FALSE(std::filesystem::is_symlink(root.file("data/Photo_click_3.png.tmp")));
    EXPECT_EQ(engine::FileSystem::readFile(root.file("elsewhere.png")), "kept");
    EXPECT_EQ(engine::FileSystem::readFile(root.file("data/Photo_click_3.png")), "a drawing");
    EXPECT_TRUE(std::filesystem::exists(root.file("data/notes.tmp.txt")));
    EXPECT_TRUE(std::filesystem::exists(root.file("data/folder.tmp/inside")));
}

// Opening "store.tmp" through the link would overwrite the file it points to. That file must keep
// its text while the store still gets the new contents.
TEST(AtomicFile, APlantedLinkAtTheTemporaryNameIsReplacedNotFollowed) {
    TempDir dir;
    dir.write("elsewhere", "not the game's");
    dir.write("store", "old");
    ASSERT_EQ(symlink(dir.file("elsewhere").c_str(), dir.file("store.tmp").c_str()), 0);
    ASSERT_TRUE(engine::writeFileAtomically(dir.file("store"), "new"));
    EXPECT_EQ(engine::FileSystem::readFile(dir.file("elsewhere")), "not the game's");
    EXPECT_EQ(engine::FileSystem::readFile(dir.file("store")), "new");
}

}  // namespace
