/*
 * These tests drive the desktop side of picture sharing: the file copy on its own, the Java call
 * that starts it, and the desktop notification. The copy tests each build a scratch directory, put
 * a picture or something worse in the source place, and check the returned path, where an empty
 * string means that nothing was copied. The sharing test goes in through JavaCalls instead and
 * follows the picture from the writable directory to the path named in the message to the player.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/app/java_class_paths.h"
#include "engine/files/file_system.h"
#include "engine/java/java_calls.h"
#include "engine/system/message_box.h"
#include "host/desktop/desktop_java.h"
#include "host/desktop/desktop_notifier.h"
#include "tests/support/fifo_releaser.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps parallel test runs apart, and removing the directory first clears what an
// earlier run with the same id left behind.
fs::path freshDirectory(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string("chalk-share-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened reads as an empty string, so a missing copy fails the comparison
// with the expected bytes.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SharePicture, CopiesUnderNewNamesAndNeverOverwrites) {
    fs::path dir = freshDirectory("copy");
    fs::path source = dir / "Image_Save.png";
    std::ofstream(source, std::ios::binary) << "first";
    fs::path pictures = dir / "Pictures" / "nested";

    std::string first = copySharePicture(source.string(), pictures.string());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(contents(first), "first");

    // The source keeps its path and only its bytes change, so a second copy that reused the first
    // name would show up in the first file's contents.
    std::ofstream(source, std::ios::binary | std::ios::trunc) << "second";
    std::string second = copySharePicture(source.string(), pictures.string());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(contents(first), "first");
    EXPECT_EQ(contents(second), "second");
    fs::remove_all(dir);
}

TEST(SharePicture, AMissingPictureCopiesNothing) {
    fs::path dir = freshDirectory("missing");
    EXPECT_EQ(copySharePicture((dir / "Image_Save.png").string(), (dir / "Pictures").string()), "");
    EXPECT_FALSE(fs::exists(dir / "Pictures"));
    fs::remove_all(dir);
}

TEST(SharePicture, AFifoOrADeviceInThePicturesPlaceCopiesNothingAndWaitsForNothing) {
    fs::path dir = freshDirectory("fifo");
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never reaches
    // an end, so neither can be treated like a picture file.
    ASSERT_EQ(mkfifo((dir / "Image_Save.png").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "zero.png");
    chalk_test::FifoReleaser releaser((dir / "Image_Save.png").string(), std::chrono::seconds(3));
    for (const char* name : {"Image_Save.png", "zero.png"})
        EXPECT_EQ(copySharePicture((dir / name).string(), (dir / "Pictures").string()), "") << name;
    EXPECT_FALSE(releaser.released()) << "the copy waited for a writer";
    EXPECT_FALSE(fs::exists(dir / "Pictures"));
    fs::remove_all(dir);
}

// The phone's share sheet leaves the game running: the desktop's stand-in
// copies the picture and tells the player without a modal box.
TEST(SharePicture, SharingTellsThePlayerWithoutStoppingTheGame) {
    fs::path dir = freshDirectory("tell");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "Image_Save.png", std::ios::binary) << "drawing";
    std::string home = "HOME=" + dir.string();
    putenv(const_cast<char*>(home.c_str()));
    engine::FileSystem::instance().setWritableDirectory((dir / "data").string());
    std::vector<std::string> boxes, told;
    engine::setMessageBoxHandler([&boxes](const std::string& text, const std::string&) { boxes.push_back(text); });
    DesktopJavaState state;
    registerDesktopJavaHandlers(state, [&told](const std::string& message) { told.push_back(message); });

    engine::JavaCalls::callStatic(kBridgeClass, "SaveImageAndroidJNI", "()V");

    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(boxes.empty()) << "a modal box stops the game: " << boxes.front();
    ASSERT_EQ(told.size(), 1u);
    const std::string saved = "Your picture is saved as ";
    // rfind with position 0 matches only at the start of the string. It is an ASSERT because the
    // substr below needs the whole prefix to be there.
    ASSERT_EQ(told[0].rfind(saved, 0), 0u) << told[0];
    EXPECT_EQ(contents(told[0].substr(saved.size())), "drawing");
    // Both handlers hold references to this test's local vectors, so they must be gone before the
    // test returns.
    engine::setMessageBoxHandler(nullptr);
    engine::JavaCalls::clearHandlers();
    fs::remove_all(dir);
}

TEST(DesktopNotification, WithoutASessionBusItSaysWhy) {
    std::string problem;
    std::string bus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/chalk-bus";
    putenv(const_cast<char*>(bus.c_str()));
    EXPECT_FALSE(sendDesktopNotification("Share", "Your picture is saved", problem));
    EXPECT_FALSE(problem.empty());
}
