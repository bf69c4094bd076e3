// The gallery through the real game: frames, pages and thumbnails for the
// gallery counts the ring can leave, the first swipe that turns no page,
// taps that open a drawing, and the ways back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/seed.h"

namespace chalk_test {
namespace {

// Every test seeds a temporary data directory with settings and slot drawings, scripts a visit to
// the gallery, runs the game on that directory and then judges the log, the dumped state and the
// screenshots. A drawing's colour follows from its slot number, so the pixel at a frame's place
// tells which slot is shown there. Seeding has to come before the run, and the screenshots are
// read while the directory still exists.
constexpr int kMostPages = 10;

std::string slotFile(const TempDir& data, int slot) { return data.file("Photo_click_" + std::to_string(slot) + ".png"); }

// The save count and the number of drawings written are separate, because they can differ: a count
// of 57 goes with 40 drawings, and -3 with none.
void seedGallery(const TempDir& data, int saves, int filled) {
    writeSettings(data.path(), {{"Photo_main", filled}, {"Photo_check", saves}, {"only_once_popup", 1},
                                {"Drawing_comes_from_home_screen", 1}});
    for (int slot = 1; slot <= filled; ++slot) writeDrawing(slotFile(data, slot), slotColour(slot));
}

const Picture& background() {
    // Loaded once, on the first call, and shared by all later ones. The dereference requires that
    // the picture can be read.
    static const Picture picture = *Picture::load(std::string(CHALK_ASSETS_DIR) + "/level_screen_Bg.png");
    return picture;
}

// A point of a frame's paper that the thumbnail leaves clear (the drawings'
// squares fill only the middle of the thumbnail).
engine::Vec2 paperOf(engine::Vec2 place) { return place + engine::Vec2{-80, 70}; }

bool frameAt(const Picture& screen, engine::Vec2 place) {
    // A frame counts as present when its paper point differs from the bare background at the same
    // point, so it is found whether or not it holds a drawing.
    return !screen.at(paperOf(place)).near(background().at(paperOf(place)), 10);
}

std::string pageShot(const TempDir& data, int page) { return data.file("page-" + std::to_string(page) + ".png"); }

// In the cases below, frames follow the save count up to 40, while zero or a negative count gives
// 40 frames without thumbnails. Pages are frames divided by four, rounded up: 5 frames need 2
// pages.
struct GalleryCase {
    int saves;       // "Photo_check"
    int frames;      // frames shown
    int pages;
    int thumbnails;  // slots whose drawing is read, 1 on
};

void PrintTo(const GalleryCase& c, std::ostream* out) { *out << "Photo_check " << c.saves; }

class GalleryPages : public ::testing::TestWithParam<GalleryCase> {};

TEST_P(GalleryPages, ShowSlotKInFrameKFourToAPage) {
    const GalleryCase& c = GetParam();
    TempDir data;
    seedGallery(data, c.saves, c.thumbnails);
    Script script = openGallery().wait(1.2).dump().shot(pageShot(data, 1));
    // The first swipe turns no page; each later one turns a page while there is one.
    swipeToNextPage(script).dump();
    for (int page = 2; page <= kMostPages + 1; ++page) swipeToNextPage(script).dump().shot(pageShot(data, page));
    const GameRun run = runGame(data.path(), script);

    ASSERT_EQ(run.lastScene(), "Gallery");
    // A negative count is damage, rebuilt at launch from the drawings on disk: none.
    EXPECT_TRUE(run.has("log: check_main_object===" + std::to_string(std::max(c.saves, 0))));
    EXPECT_EQ(run.starting("log: i_main_I====").size(), static_cast<std::size_t>(c.frames));
    EXPECT_EQ(run.starting("log: main_I_Vlaue_out=").size(), static_cast<std::size_t>(c.thumbnails));
    EXPECT_EQ(run.valueInDump(0, "state", "Which_Page"), "1");
    EXPECT_EQ(run.valueInDump(1, "state", "Which_Page"), "1") << "the first swipe turns no page";
    for (int page = 2; page <= kMostPages + 1; ++page)
        EXPECT_EQ(run.valueInDump(page, "state", "Which_Page"), std::to_string(std::min(page, c.pages)));

    // Page p shows slots 4 (p - 1) + 1 to 4 p, each in its own frame.
    for (int page = 1; page <= c.pages; ++page) {
        const auto screen = Picture::load(pageShot(data, page));
        ASSERT_TRUE(screen) << page;
        for (int place = 0; place < 4; ++place) {
            const int slot = 4 * (page - 1) + place + 1;
            const engine::Vec2 at = kFramePlaces[place];
            EXPECT_EQ(frameAt(*screen, at), slot <= c.frames) << "frame of slot " << slot;
            if (slot <= c.thumbnails) {
                EXPECT_TRUE(screen->at(at).nearColour(slotColour(slot), 10)) << "drawing of slot " << slot;
            } else if (slot <= c.frames) {
                EXPECT_TRUE(screen->at(at).near(screen->at(paperOf(at)), 10)) << "empty frame of slot " << slot;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SaveCounts, GalleryPages,
                         // No count of saves: forty empty frames on ten pages.
                         ::testing::Values(GalleryCase{0, 40, 10, 0}, GalleryCase{-3, 40, 10, 0},
                                           GalleryCase{1, 1, 1, 1}, GalleryCase{5, 5, 2, 5},
                                           GalleryCase{40, 40, 10, 40}, GalleryCase{57, 40, 10, 40}),
                         [](const auto& info) {
                             const int saves = info.param.saves;
                             // Test names may not contain a minus sign, so -3 becomes
                             // PhotoCheckMinus3.
                             return "PhotoCheck" + std::string(saves < 0 ? "Minus" : "") + std::to_string(std::abs(saves));
                         });

TEST(Gallery, APageOfFourLooksRight) {
    TempDir data;
    seedGallery(data, 8, 8);
    Script script = openGallery().wait(1.2);
    swipeToNextPage(swipeToNextPage(script)).shot(data.file("page-2.png"));
    runGame(data.path(), script);
    const std::string kept = std::string(CHALK_BINARY_DIR) + "/gallery-page-of-four.png";
    std::filesystem::copy_file(data.file("page-2.png"), kept, std::filesystem::copy_options::overwrite_existing);
    const auto page = Picture::load(kept);
    ASSERT_TRUE(page);
    for (int place = 0; place < 4; ++place) {
        const engine::Vec2 at = kFramePlaces[place];
        EXPECT_TRUE(frameAt(*page, at));
        EXPECT_TRUE(page->at(at).nearColour(slotColour(5 + place), 10));
        // Each thumbnail is a quarter of its window-sized drawing, as low as
        // its frame is narrow: the 400-unit square shows 85 units high.
        int high = 0;
        for (float y = at.y - 90; y <= at.y + 90; ++y) high += page->at({at.x, y}).nearColour(slotColour(5 + place), 10);
        EXPECT_NEAR(high, 85, 3);
    }
    EXPECT_FALSE(page->at(kGalleryBack).near(background().at(kGalleryBack), 10)) << "the back button is in place";
}

// The frames are squeezed to 0.85 along x; the drawing inside is squeezed as
// much along y, so that it keeps its own proportions and stays inside its
// frame: a circle saved from free drawing shows as wide as it is high.
TEST(Gallery, ASavedCircleShowsRound) {
    TempDir data;
    writeSettings(data.path(), {{"Photo_main", 1}, {"Photo_check", 1}, {"only_once_popup", 1},
                                {"Drawing_comes_from_home_screen", 1}});
    const engine::Color3B colour = slotColour(1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_arc(cr, 512, 384, 240, 0, 2 * 3.14159265358979);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, slotFile(data, 1).c_str());
    cairo_surface_destroy(surface);

    runGame(data.path(), openGallery().wait(1.2).shot(pageShot(data, 1)));
    const auto page = Picture::load(pageShot(data, 1));
    ASSERT_TRUE(page);
    const engine::Vec2 at = kFramePlaces[0];
    int wide = 0;
    int high = 0;
    for (float d = -90; d <= 90; ++d) {
        wide += page->at({at.x + d, at.y}).nearColour(colour, 10);
        high += page->at({at.x, at.y + d}).nearColour(colour, 10);
    }
    // A quarter of the 480-unit circle, at the frame's 0.85.
    EXPECT_NEAR(high, 102, 3);
    EXPECT_NEAR(wide, high, 2) << "the circle shows " << wide << " wide and " << high << " high";
}

// Slot 2's file is gone and slot 3's is no picture: their frames stay empty,
// and a tap hands the slot to free drawing, which starts on a blank sheet.
TEST(Gallery, AFrameWithoutAReadablePictureStaysEmptyAndOpensABlankSheetForItsSlot) {
    for (int slot : {2, 3}) {
        SCOPED_TRACE(slot);
        TempDir data;
        seedGallery(data, 3, 3);
        // Both slots are spoiled in each round and only the tapped one changes, so the page must
        // survive a missing and an unreadable file together.
        std::filesystem::remove(slotFile(data, 2));
        std::ofstream(slotFile(data, 3), std::ios::trunc) << "not a picture";
        Script script = openGallery().wait(1.2).shot(data.file("page.png"));
        script.tap(kFramePlaces[slot - 1]).frames(2).dump().wait(1.6).shot(data.file("sheet.png"));
        const GameRun run = runGame(data.path(), script);
        EXPECT_EQ(run.lastScene(), "FreeDrawing");
        EXPECT_TRUE(run.has("log: photo_click====" + std::to_string(slot)));
        EXPECT_EQ(run.state("photo_click"), std::to_string(slot));
        EXPECT_TRUE(run.has("log: Design_Lanscape: no picture in Photo_click_" + std::to_string(slot) +
                            ".png, a blank sheet instead"));

        const auto page = Picture::load(data.file("page.png"));
        const auto sheet = Picture::load(data.file("sheet.png"));
        ASSERT_TRUE(page && sheet);
        // Places 1 and 2 are the frames of slots 2 and 3.
        for (int place : {1, 2}) {
            EXPECT_TRUE(frameAt(*page, kFramePlaces[place]));
            EXPECT_TRUE(page->at(kFramePlaces[place]).near(page->at(paperOf(kFramePlaces[place])), 10)) << "an empty frame";
        }
        EXPECT_TRUE(sheet->at({512, 384}).nearColour({255, 255, 255}, 4)) << "a blank sheet";
    }
}

TEST(Gallery, TheFirstTouchMayBeATapThatOpensItsDrawing) {
    TempDir data;
    seedGallery(data, 6, 6);
    // No swipe comes before the tap, so this shows that the idle first swipe does not mean the
    // first touch is lost. Place 3 is slot 4.
    Script script = openGallery().wait(0.3).tap(kFramePlaces[3]).wait(0.5).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_TRUE(run.has("audio: effect \"OTHER BUTTON.mp3\""));
    EXPECT_EQ(run.lastScene(), "FreeDrawing");
    EXPECT_EQ(run.state("photo_click"), "4");
    EXPECT_EQ(run.state("is_comefrom_home_drawing_sheet"), "0");
    EXPECT_EQ(run.state("color_view_check_image"), "0") << "free drawing has taken the picture";
}

TEST(Gallery, ATouchThatMovesMoreThanFourUnitsOpensNothing) {
    TempDir data;
    seedGallery(data, 6, 6);
    const engine::Vec2 frame = kFramePlaces[0];
    Script script = openGallery().wait(0.3);
    // The touch moves 20 and then 10 units and is lifted exactly on the frame's place, where a
    // still tap would open slot 1. Only the movement can keep it from opening.
    script.down(frame + engine::Vec2{-30, 0}).frames(1).move(frame + engine::Vec2{-10, 0}).frames(1);
    script.move(frame).frames(1).up(frame).frames(2).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.lastScene(), "Gallery");
    EXPECT_EQ(run.state("Touch_Tap"), "2");
}

TEST(Gallery, TheBackButtonLeavesAtOnceAndTheBackKeyFadesForASecond) {
    TempDir data;
    seedGallery(data, 1, 1);
    const GameRun button = runGame(data.path(), openGallery().wait(1.2).tap(kGalleryBack).frames(1).dump());
    EXPECT_EQ(button.lastScene(), "MainMenu");
    EXPECT_TRUE(button.has("audio: effect \"OTHER BUTTON.mp3\""));

    // The picture is taken 0.5 s after the back key, in the middle of the fade; the dump follows
    // at about 1.2 s, when the menu must have taken over.
    const GameRun key = runGame(data.path(), openGallery().wait(0.5).back().wait(0.5).shot(data.file("fading.png")).wait(0.7).dump());
    EXPECT_EQ(key.lastScene(), "MainMenu");
    // The search starts at the line the gallery logs for its one save, so that an earlier stop of
    // the effects does not count.
    const int back = key.indexOf("audio: effects stop", key.indexOf("log: check_main_object===1"));
    EXPECT_GT(back, 0) << "the back key silences the effects";
    const auto fading = Picture::load(data.file("fading.png"));
    ASSERT_TRUE(fading);
    const Rgba mid = fading->at({512, 700});
    const Rgba bg = background().at({512, 700});
    // The margin is on the sum of the three channels, about 50 for each.
    EXPECT_LT(mid.r + mid.g + mid.b, bg.r + bg.g + bg.b - 150) << "half way through the fade the screen is dark";
}

}  // namespace
}  // namespace chalk_test
