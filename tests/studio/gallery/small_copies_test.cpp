// The gallery's small copies of the drawings: one per slot, made on the first
// opening, and never shown for a content the slot no longer holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/seed.h"

namespace chalk_test {
namespace {

// The tests open the gallery in one run of the game, alter the files it left where the case needs
// it, and open it again in a second run on the same directory. Only those files carry over between
// the runs, so whatever the second one shows comes from a drawing or its copy. Copies are found by
// the start of their name, and slot 2's frame is judged by its colour.
std::string slotFile(const TempDir& data, int slot) { return data.file("Photo_click_" + std::to_string(slot) + ".png"); }

void seedGallery(const TempDir& data, int saves) {
    writeSettings(data.path(), {{"Photo_main", saves}, {"Photo_check", saves}, {"only_once_popup", 1},
                                {"Drawing_comes_from_home_screen", 1}});
    for (int slot = 1; slot <= saves; ++slot) writeDrawing(slotFile(data, slot), slotColour(slot));
}

// The small copies kept for a slot.
std::vector<std::string> copiesOf(const TempDir& data, int slot) {
    // The closing dot matters: it leaves out the drawing itself, whose name ends at .png, while
    // the .png after the number keeps slot 1 from matching slot 10.
    const std::string prefix = "Photo_click_" + std::to_string(slot) + ".png.";
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) copies.push_back(name);
    }
    return copies;
}

// Six saved drawings, the gallery opened once; the one copy of slot 2.
std::string slotTwosCopyAfterAnOpening(const TempDir& data) {
    seedGallery(data, 6);
    runGame(data.path(), openGallery().wait(1.2));
    const std::vector<std::string> copies = copiesOf(data, 2);
    // An empty name stands for no copy as well as for several, so callers must check it before
    // using it as a file name.
    return copies.size() == 1 ? copies[0] : std::string();
}

bool showsColour(const TempDir& data, const std::string& shot, engine::Color3B colour) {
    const auto screen = Picture::load(data.file(shot));
    // Place 1 is slot 2's frame on the first page. A screenshot that cannot be loaded counts as
    // not showing the colour.
    return screen && screen->at(kFramePlaces[1]).nearColour(colour, 10);
}

TEST(GallerySmallCopies, TheFirstOpeningKeepsOneSmallCopyPerSlotAndLaterOpeningsShowIt) {
    TempDir data;
    seedGallery(data, 6);
    runGame(data.path(), openGallery().wait(1.2));
    for (int slot = 1; slot <= 6; ++slot) {
        const std::vector<std::string> copies = copiesOf(data, slot);
        ASSERT_EQ(copies.size(), 1u) << slot;
        const auto copy = Picture::load(data.file(copies[0]));
        ASSERT_TRUE(copy) << copies[0];
        // A quarter of the 1024 x 768 window each way.
        EXPECT_EQ(copy->width(), 256);
        EXPECT_EQ(copy->height(), 192);
    }
    runGame(data.path(), openGallery().wait(1.2).shot(data.file("again.png")));
    EXPECT_TRUE(showsColour(data, "again.png", slotColour(2)));
    EXPECT_EQ(copiesOf(data, 2).size(), 1u);
}

// As after a save over slot 2, or a kill between the drawing and its copy:
// the copy on disk is of the slot's old content.
TEST(GallerySmallCopies, ADrawingChangedSinceItsCopyWasMadeShowsItsNewContent) {
    TempDir data;
    const std::string before = slotTwosCopyAfterAnOpening(data);
    ASSERT_FALSE(before.empty());
    // Slot 30 is not among the six seeded, so its colour serves to tell the new content from the
    // old.
    const engine::Color3B changed = slotColour(30);
    writeDrawing(slotFile(data, 2), changed);
    runGame(data.path(), openGallery().wait(1.2).shot(data.file("changed.png")));
    EXPECT_TRUE(showsColour(data, "changed.png", changed));
    const std::vector<std::string> after = copiesOf(data, 2);
    ASSERT_EQ(after.size(), 1u) << "the old copy is gone";
    // The name has to change with the drawing's content; that is how a copy of the old content is
    // told from a current one.
    EXPECT_NE(after[0], before);
}

TEST(GallerySmallCopies, ABrokenCopyIsMadeAgainAndAMissingDrawingShowsNoOldCopy) {
    TempDir data;
    const std::string copy = slotTwosCopyAfterAnOpening(data);
    ASSERT_FALSE(copy.empty());
    // The copy keeps its name and loses its content, so the name alone cannot reveal that it is
    // broken.
    std::ofstream(data.file(copy), std::ios::trunc) << "torn";
    std::filesystem::remove(slotFile(data, 3));
    const GameRun run = runGame(data.path(), openGallery().wait(1.2).shot(data.file("page.png")).dump());
    EXPECT_EQ(run.lastScene(), "Gallery");
    EXPECT_TRUE(showsColour(data, "page.png", slotColour(2)));
    const auto page = Picture::load(data.file("page.png"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->at(kFramePlaces[2]).nearColour(slotColour(3), 10)) << "slot 3's drawing is gone";
    // Using at() makes a missing copy throw instead of reading past an empty list.
    const auto remade = Picture::load(data.file(copiesOf(data, 2).at(0)));
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->width(), 256);
}

}  // namespace
}  // namespace chalk_test
