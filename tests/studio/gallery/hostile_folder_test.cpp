// The gallery and free drawing on a data folder that a clumsy user or an
// attacker has filled: FIFOs, devices and huge files in the slots, small
// copies of the wrong size under the right names, look-alike names of the
// user's own, and files that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/seed.h"
#include "support/fifo_releaser.h"

namespace chalk_test {
namespace {

std::string slotName(int slot) { return "Photo_click_" + std::to_string(slot) + ".png"; }

void seedGallery(const TempDir& data, int saves) {
    writeSettings(data.path(), {{"Photo_main", saves}, {"Photo_check", saves}, {"only_once_popup", 1},
                                {"Drawing_comes_from_home_screen", 1}});
    for (int slot = 1; slot <= saves; ++slot) writeDrawing(data.file(slotName(slot)), slotColour(slot));
}

// The files of the folder whose names start with `prefix`.
std::vector<std::string> filesStarting(const TempDir& data, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
}

// The one small copy the game keeps for the slot ("" unless exactly one).
std::string copyOf(const TempDir& data, int slot) {
    const std::vector<std::string> copies = filesStarting(data, slotName(slot) + ".");
    return copies.size() == 1 ? copies[0] : std::string();
}

void writeSquare(const std::string& path, int width, int height, engine::Color3B colour) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

std::string cannotRead(const TempDir& data, int slot, const std::string& why) {
    return "log: gallery: cannot read " + data.file(slotName(slot)) + ": " + why;
}

Script galleryAndNextPage(const TempDir& data) {
    Script script = openGallery().wait(1.2).shot(data.file("page-1.png"));
    swipeToNextPage(script);
    swipeToNextPage(script).dump();
    return script;
}

// A FIFO, or a link to one, in a slot or under a small copy's very name
// hangs nothing: it is refused at once with a line saying so.
TEST(GalleryHostileFolder, AFifoInASlotOrUnderACopysNameIsRefusedAtOnce) {
    TempDir data;
    seedGallery(data, 6);
    runGame(data.path(), openGallery().wait(1.2));
    const std::string copy = copyOf(data, 4);
    ASSERT_FALSE(copy.empty());
    std::filesystem::remove(data.file(slotName(2)));
    std::filesystem::remove(data.file(slotName(3)));
    std::filesystem::remove(data.file(copy));
    ASSERT_EQ(mkfifo(data.file(slotName(2)).c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(data.file("elsewhere").c_str(), 0644), 0);
    std::filesystem::create_symlink(data.file("elsewhere"), data.file(slotName(3)));
    ASSERT_EQ(mkfifo(data.file(copy).c_str(), 0644), 0);

    std::vector<std::unique_ptr<FifoReleaser>> releasers;
    for (const std::string& name : {slotName(2), std::string("elsewhere"), copy})
        releasers.push_back(std::make_unique<FifoReleaser>(data.file(name), std::chrono::seconds(20)));
    // Slot 2 is then opened in free drawing, which starts on a blank sheet.
    Script script = galleryAndNextPage(data);
    script.back().wait(4).tap(kMenuGallery).wait(1.2).tap(kFramePlaces[1]).wait(0.5).dump();
    const GameRun run = runGame(data.path(), script);
    for (const auto& releaser : releasers) EXPECT_FALSE(releaser->released()) << "a read waited for a writer";

    EXPECT_EQ(run.lastScene(), "FreeDrawing");
    EXPECT_EQ(run.count(cannotRead(data, 2, "not a regular file")), 2) << "once each opening";
    EXPECT_EQ(run.count(cannotRead(data, 3, "not a regular file")), 2);
    EXPECT_TRUE(run.has("log: cannot read image " + data.file(slotName(2)) + ": not a regular file"));
    const auto page = Picture::load(data.file("page-1.png"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->at(kFramePlaces[3]).nearColour(slotColour(4), 10)) << "slot 4 is made again from its drawing";
    EXPECT_TRUE(std::filesystem::is_regular_file(data.file(copy)));
}

// Devices and a two-gibibyte sparse file in the slots: refused unread, each
// with its reason, and the gallery opens and turns its page.
TEST(GalleryHostileFolder, DevicesAndHugeFilesInTheSlotsAreRefusedUnread) {
    TempDir data;
    seedGallery(data, 6);
    for (int slot : {1, 2, 3}) std::filesystem::remove(data.file(slotName(slot)));
    std::filesystem::create_symlink("/dev/zero", data.file(slotName(1)));
    std::filesystem::create_symlink("/dev/urandom", data.file(slotName(2)));
    { std::ofstream(data.file(slotName(3))); }
    std::filesystem::resize_file(data.file(slotName(3)), std::uintmax_t{2} << 30);
    const GameRun run = runGame(data.path(), galleryAndNextPage(data));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lastScene(), "Gallery");
    EXPECT_EQ(run.state("Which_Page"), "2");
    EXPECT_TRUE(run.has(cannotRead(data, 1, "not a regular file")));
    EXPECT_TRUE(run.has(cannotRead(data, 2, "not a regular file")));
    EXPECT_TRUE(run.has(cannotRead(data, 3, "2147483648 bytes, more than 4194304")));
    const auto page = Picture::load(data.file("page-1.png"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->at(kFramePlaces[3]).nearColour(slotColour(4), 10));
}

// Copies of 4000 x 4000 pixels under the right names are not the gallery's:
// each slot gets its 256 x 192 copy again, and the back button stays in view.
TEST(GalleryHostileFolder, ACopyOfAnyOtherSizeThanTheGallerysIsMadeAgain) {
    TempDir data;
    seedGallery(data, 4);
    runGame(data.path(), openGallery().wait(1.2));
    std::vector<std::string> copies;
    for (int slot = 1; slot <= 4; ++slot) {
        copies.push_back(copyOf(data, slot));
        ASSERT_FALSE(copies.back().empty());
        writeSquare(data.file(copies.back()), 4000, 4000, {255, 0, 255});
    }
    const GameRun run = runGame(data.path(), openGallery().wait(1.2).shot(data.file("page.png")).dump());
    EXPECT_EQ(run.lastScene(), "Gallery");
    const auto page = Picture::load(data.file("page.png"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->at(kGalleryBack).nearColour({255, 0, 255}, 30)) << "the back button is not covered";
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(page->at(kFramePlaces[slot - 1]).nearColour(slotColour(slot), 10)) << slot;
        const auto copy = Picture::load(data.file(copies[static_cast<std::size_t>(slot - 1)]));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->width(), 256);
        EXPECT_EQ(copy->height(), 192);
    }
}

// A drawing larger than the window is shrunk into its frame, not beyond it.
TEST(GalleryHostileFolder, ADrawingLargerThanTheWindowFitsItsFrame) {
    TempDir data;
    seedGallery(data, 2);
    writeSquare(data.file(slotName(1)), 4000, 4000, {255, 0, 255});
    const GameRun run = runGame(data.path(), openGallery().wait(1.2).shot(data.file("page.png")).dump());
    EXPECT_EQ(run.lastScene(), "Gallery");
    const auto copy = Picture::load(data.file(copyOf(data, 1)));
    ASSERT_TRUE(copy);
    // Shrunk 21 times, the most that leaves 4000 pixels within 192.
    EXPECT_EQ(copy->width(), 191);
    EXPECT_EQ(copy->height(), 191);
    const auto page = Picture::load(data.file("page.png"));
    ASSERT_TRUE(page);
    const engine::Vec2 frame = kFramePlaces[0];
    EXPECT_TRUE(page->at(frame).nearColour({255, 0, 255}, 10));
    EXPECT_TRUE(page->at(frame + engine::Vec2{70, 75}).nearColour({255, 0, 255}, 10));
    EXPECT_FALSE(page->at(frame + engine::Vec2{0, 90}).nearColour({255, 0, 255}, 30)) << "no higher than its frame";
    EXPECT_FALSE(page->at(frame + engine::Vec2{110, 0}).nearColour({255, 0, 255}, 30)) << "no wider than 191";
    EXPECT_FALSE(page->at(kGalleryBack).nearColour({255, 0, 255}, 30));
    EXPECT_TRUE(page->at(kFramePlaces[1]).nearColour(slotColour(2), 10));
}

// The clean-up of old copies takes only files named as the game names its
// copies: the user's notes and a directory of a similar name stay.
TEST(GalleryHostileFolder, TheCleanUpRemovesOnlyTheGamesOwnOldCopies) {
    TempDir data;
    seedGallery(data, 2);
    const std::string notes = data.file("Photo_click_2.png.thumbnail-notes.txt");
    std::ofstream(notes) << "mine";
    std::filesystem::create_directory(data.file("Photo_click_2.png.old.thumbnail"));
    std::filesystem::create_directory(data.file("Photo_click_2.png.5-0badf00d.thumbnail"));
    writeSquare(data.file("Photo_click_2.png.17-0123abcd.thumbnail"), 256, 192, {0, 0, 0});
    runGame(data.path(), openGallery().wait(1.2));
    EXPECT_TRUE(std::filesystem::exists(notes));
    EXPECT_TRUE(std::filesystem::is_directory(data.file("Photo_click_2.png.old.thumbnail")));
    EXPECT_TRUE(std::filesystem::is_directory(data.file("Photo_click_2.png.5-0badf00d.thumbnail")));
    EXPECT_FALSE(std::filesystem::exists(data.file("Photo_click_2.png.17-0123abcd.thumbnail"))) << "an old copy";
    EXPECT_EQ(filesStarting(data, "Photo_click_2.png.").size(), 4u);
}

// Each failure says which file and why, once; an unreadable drawing is
// reported at each opening.
TEST(GalleryHostileFolder, FailuresSayWhichFileAndWhy) {
    TempDir data;
    seedGallery(data, 3);
    runGame(data.path(), openGallery().wait(1.2));
    const std::string copy = copyOf(data, 2);
    ASSERT_FALSE(copy.empty());
    std::filesystem::remove(data.file(copy));
    // A directory that holds a file cannot be replaced by the copy written aside.
    std::filesystem::create_directories(data.file(copy + ".tmp/inside"));
    std::ofstream(data.file(slotName(3)), std::ios::trunc) << "torn";
    // Nor by the next drawing.
    std::filesystem::create_directories(data.file("Photo_click_4.png.tmp/inside"));
    Script script = openGallery().wait(1.2);
    script.tap(kGalleryBack).wait(4).tap(kMenuEdit).wait(1).tap(kCamera).wait(0.5).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.count("log: gallery: cannot keep the small copy " + data.file(copy + ".tmp") + ": File exists"), 1);
    const std::vector<std::string> torn = run.starting(cannotRead(data, 3, "neither a PNG nor a JPEG picture"));
    EXPECT_EQ(torn.size(), 1u);
    EXPECT_EQ(run.count("log: render texture: cannot write " + data.file("Photo_click_4.png.tmp") + ": File exists"),
              1);
    EXPECT_EQ(run.starting("log: capture: cannot write").size(), 0u) << "said once";
}

}  // namespace
}  // namespace chalk_test
