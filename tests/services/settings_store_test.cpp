/*
 * Drives a settings store through real files in a temporary directory and judges it by what a
 * second store on the same path reads back, by the lines it logs and by the text it leaves on
 * disk. Values live in memory until flush writes them, so the tests of persistence flush first and
 * reopen afterwards. Loading happens in the constructor, so a test of a bad file prepares it,
 * starts the log capture and only then creates the store. Damaged and oversized files start as
 * valid text from formatSettings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

#include "engine/files/file_system.h"
#include "engine/settings/settings_format.h"
#include "engine/settings/settings_store.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using chalk_test::LogCapture;
using chalk_test::TempDir;

TEST(SettingsStore, KeysNeverWrittenReadFalseAndZero) {
    TempDir dir;
    engine::SettingsStore store(dir.file("settings.txt"));
    EXPECT_FALSE(store.getBool("isGameLaunchFirstTime"));
    EXPECT_EQ(store.getInt("Photo_main"), 0);
}

TEST(SettingsStore, FlushedValuesSurviveAReopenAndUnflushedOnesDoNot) {
    TempDir dir;
    {
        engine::SettingsStore store(dir.file("settings.txt"));
        store.setBool("isGameLaunchFirstTime", true);
        store.setInt("Photo_main", 12);
        store.setInt("Photo_check", -1);
        ASSERT_TRUE(store.flush());
        store.setInt("Photo_main", 13);  // never flushed
    }
    // The first store is already destroyed here, so reading 12 and not 13 also shows that
    // destruction does not flush.
    engine::SettingsStore reopened(dir.file("settings.txt"));
    EXPECT_TRUE(reopened.getBool("isGameLaunchFirstTime"));
    EXPECT_EQ(reopened.getInt("Photo_main"), 12);
    EXPECT_EQ(reopened.getInt("Photo_check"), -1);
}

TEST(SettingsStore, BooleansAndIntegersOfTheSameNameAreSeparate) {
    TempDir dir;
    engine::SettingsStore store(dir.file("settings.txt"));
    store.setBool("music", true);
    // If both kinds shared one table by name, this second write would replace the boolean.
    store.setInt("music", 5);
    EXPECT_TRUE(store.getBool("music"));
    EXPECT_EQ(store.getInt("music"), 5);
}

TEST(SettingsStore, ADamagedFileKeepsTheValuesBeforeTheDamage) {
    TempDir dir;
    engine::SettingsValues values;
    values.bools["IsLocalAppLanguage"] = true;
    values.ints["MyLanguageCode"] = 9;
    values.ints["Photo_main"] = 3;
    std::string text = engine::formatSettings(values);
    // Bools come first, then ints in key order: damage the second int line.
    size_t second = text.find("i Photo_main");
    // Offset 2 skips the i and the space, so the P becomes X. The line keeps its shape, yet it
    // must be refused and not loaded as a key named Xhoto_main.
    text[second + 2] = 'X';
    dir.write("settings.txt", text);

    LogCapture log;
    engine::SettingsStore store(dir.file("settings.txt"));
    EXPECT_TRUE(store.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(store.getInt("MyLanguageCode"), 9);
    EXPECT_EQ(store.getInt("Photo_main"), 0);
    EXPECT_EQ(log.count("damaged line at line 4; kept the 2 values before it, dropped the rest"), 1u);

    // The next flush writes a clean file again.
    ASSERT_TRUE(store.flush());
    // Nothing was set since loading, so this holds only if flush rewrites the file without a
    // pending change.
    EXPECT_EQ(engine::parseSettings(*engine::FileSystem::readFile(dir.file("settings.txt"))).problem, "");
}

TEST(SettingsStore, ASpecialFileInItsPlaceDoesNotBlockStartUp) {
    TempDir dir;
    // Opening a named pipe for reading normally waits for a writer, and none comes here.
    ASSERT_EQ(mkfifo(dir.file("settings.txt").c_str(), 0600), 0);
    auto started = std::chrono::steady_clock::now();
    engine::SettingsStore store(dir.file("settings.txt"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(store.getInt("Photo_main"), 0);
}

TEST(SettingsStore, AFailedFlushIsReportedAndLogged) {
    TempDir dir;
    engine::SettingsStore store(dir.file("gone/settings.txt"));
    store.setInt("Photo_main", 1);
    // The capture starts after construction, so only what flush logs is counted.
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.count("cannot write"), 1u);
}

TEST(SettingsStore, ThreadsMaySetAndFlushAtOnce) {
    TempDir dir;
    engine::SettingsStore store(dir.file("settings.txt"));
    constexpr int kThreads = 6;
    constexpr int kKeys = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&store, t] {
            for (int k = 0; k < kKeys; ++k) {
                store.setInt("t" + std::to_string(t) + "k" + std::to_string(k), k);
                // Threads race on this one key, but each ends with k = 39, which is odd, so the
                // final value is false whichever finishes last.
                store.setBool("isAdColonyAdAvailable", k % 2 == 0);
                store.flush();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    // Each thread's last flush follows its own last set, so the file must now hold all 240
    // integers. A flush that put an older snapshot over a newer one would lose some.
    engine::SettingsStore reopened(dir.file("settings.txt"));
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(reopened.getInt("t" + std::to_string(t) + "k" + std::to_string(k)), k);
    EXPECT_FALSE(reopened.getBool("isAdColonyAdAvailable"));
}

TEST(SettingsStore, AFileLargerThanAnyStoreIsReadOnlyUpToTheLimit) {
    TempDir dir;
    engine::SettingsValues values;
    // Keys are written in sorted order and P sorts before z, so this one stands well ahead of the
    // cut.
    values.ints["Photo_main"] = 3;
    // Far more keys than the game ever writes: the limit falls among them.
    for (int k = 0; k < 20000; ++k) values.ints["zz_filler_" + std::to_string(100000 + k)] = k + 1;
    const std::string text = engine::formatSettings(values);
    ASSERT_GT(text.size(), engine::kSettingsFileLimit);
    dir.write("settings.txt", text);

    LogCapture log;
    engine::SettingsStore store(dir.file("settings.txt"));
    EXPECT_EQ(store.getInt("Photo_main"), 3);
    EXPECT_EQ(store.getInt("zz_filler_100000"), 1);
    // Its written value is 20000, so 0 means the key was dropped.
    EXPECT_EQ(store.getInt("zz_filler_119999"), 0) << "past the limit";
    EXPECT_EQ(log.count("settings: " + dir.file("settings.txt") + " is larger than"), 1u);
    EXPECT_EQ(log.lines().size(), 2u) << "the size, then what was kept as for any damaged file";
}

TEST(SettingsStore, APlantedLinkAtTheTemporaryNameIsNotFollowed) {
    TempDir dir;
    dir.write("elsewhere.txt", "not the game's");
    // An ordinary open for writing would follow the link and overwrite elsewhere.txt. The flush
    // must still succeed, so giving up on finding the link is not enough.
    ASSERT_EQ(symlink(dir.file("elsewhere.txt").c_str(), dir.file("settings.txt.tmp").c_str()), 0);
    engine::SettingsStore store(dir.file("settings.txt"));
    store.setInt("Photo_main", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(engine::FileSystem::readFile(dir.file("elsewhere.txt")), "not the game's");
    EXPECT_EQ(engine::SettingsStore(dir.file("settings.txt")).getInt("Photo_main"), 5);
}

}  // namespace
