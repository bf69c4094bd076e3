// The three ways into free drawing, what each opens on, whether the picture
// becomes part of the drawing, and where back leads.
#include <gtest/gtest.h>

#include "game/drawing/stroke_canvas.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/seed.h"

namespace chalk_test {
namespace {

constexpr engine::Color3B kInk = kPaletteColours[0];
// The middle of the lesson's first stroke (see lessonToFreeDrawing), and the
// middle of the window, where seeded drawings have their square.
constexpr engine::Vec2 kLessonStrokeMiddle{498, 443};
constexpr engine::Vec2 kCentre{512, 384};

// Seeds a gallery of `count` drawings, each in its own colour.
void seedGallery(const TempDir& data, int count) {
    // The last key has to be 1 for the main menu to show the gallery button that openGallery taps.
    writeSettings(data.path(), {{"Photo_main", count}, {"Photo_check", count}, {"only_once_popup", 1},
                                {"Drawing_comes_from_home_screen", 1}});
    // Slots count from 1, in the file names as in the colours. Slot 7 becomes Photo_click_7.png in
    // {210, 80, 60}, which is far enough from white to tell the picture from the bare sheet.
    for (int slot = 1; slot <= count; ++slot) writeDrawing(data.file("Photo_click_" + std::to_string(slot) + ".png"), slotColour(slot));
}

// Works on a copy, so the caller has to assign the result or the eraser steps are lost. The last
// wait lets the controls slide back before a screenshot.
Script eraseAlong(Script script, engine::Vec2 from, engine::Vec2 to) {
    return script.tap(kEraser).wait(0.3).drag(from, to, 0.5).wait(0.3);
}

TEST(FreeDrawingOpening, TheEditButtonOpensABlankSheet) {
    TempDir data;
    // The camera tap comes after the dump and saves the sheet. The directory starts empty, so the
    // drawing goes to slot 1.
    const GameRun run = runGame(data.path(), openBlankSheet().wait(1.5).dump().tap(kCamera).wait(0.3));
    EXPECT_TRUE(run.has("log: is_comefrom_home_drawing_Sheet true"));
    EXPECT_EQ(run.lastScene(), "FreeDrawing");
    EXPECT_EQ(run.state("is_comefrom_home_drawing_sheet"), "1");
    EXPECT_EQ(run.state("scrollview_touch"), "1");
    EXPECT_EQ(run.state("drawing_main_scroll"), "2");
    // Nothing in the canvas: the saved drawing is clear all over.
    const auto saved = Picture::load(data.file("Photo_click_1.png"));
    ASSERT_TRUE(saved);
    // Samples a grid of 64 by 48 points. Alpha alone decides, because white paint would be opaque
    // while an untouched canvas is clear.
    for (int y = 0; y < 768; y += 16)
        for (int x = 0; x < 1024; x += 16) ASSERT_EQ(saved->pixel(x, y).a, 0) << x << "," << y;
}

TEST(FreeDrawingOpening, AGalleryTapOpensThatSlotAsAPictureTheEraserCannotTouch) {
    TempDir data;
    seedGallery(data, 8);
    Script script = openGallery();
    // The helper returns the script it was given, so the nested calls append two swipes to the
    // same one.
    swipeToNextPage(swipeToNextPage(script));
    // Place 2 is the bottom left frame, the third of slots 5 to 8, hence the 7 expected below.
    script.tap(kFramePlaces[2]).wait(1.5).dump();
    // The seeded square spans x 312 to 712, so this drag crosses all of it at the height of its
    // centre.
    script = eraseAlong(script, {300, 384}, {720, 384}).shot(data.file("after-erasing.png"));
    const GameRun run = runGame(data.path(), script);
    // If the tap had opened another slot, the colour checked at the end would be the wrong one, so
    // the test stops here.
    ASSERT_TRUE(run.has("log: photo_click====7"));
    EXPECT_EQ(run.lastScene(), "FreeDrawing");
    EXPECT_EQ(run.state("photo_click"), "7");
    EXPECT_EQ(run.state("color_view_check_image"), "0") << "so the next opening loads no gallery picture";
    EXPECT_EQ(run.state("is_comefrom_home_drawing_sheet"), "0");
    EXPECT_EQ(run.state("is_comefrom_home_screen_drawing"), "1");
    const auto screen = Picture::load(data.file("after-erasing.png"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->at(kCentre).nearColour(slotColour(7), 8)) << "the picture stays under the canvas";
}

TEST(FreeDrawingOpening, TheLessonPopupBakesTheLessonDrawingIntoTheCanvas) {
    TempDir data;
    // The first screenshot is taken before the eraser is picked, so one run shows the same point
    // before and after erasing.
    Script script = openFromLesson().wait(1.5).dump().shot(data.file("opened.png"));
    // These are the ends of the first stroke in lessonToFreeDrawing: y 468 falling by 50 over the
    // drag.
    script = eraseAlong(script, {300, 468}, {700, 418}).shot(data.file("after-erasing.png"));
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.lastScene(), "FreeDrawing");
    EXPECT_EQ(run.state("is_comefrom_level_complated"), "1");
    EXPECT_EQ(run.state("is_comefrom_home_drawing_sheet"), "0");
    EXPECT_FALSE(run.has("log: is_comefrom_home_drawing_Sheet true"));
    const auto opened = Picture::load(data.file("opened.png"));
    const auto erased = Picture::load(data.file("after-erasing.png"));
    ASSERT_TRUE(opened && erased);
    EXPECT_TRUE(opened->at(kLessonStrokeMiddle).nearColour(kInk, 12)) << "the lesson's drawing is shown";
    // White here is the sheet showing through where the eraser took the ink away.
    EXPECT_TRUE(erased->at(kLessonStrokeMiddle).nearColour({255, 255, 255}, 12)) << "and erased like a stroke";
}

TEST(FreeDrawingOpening, AfterTheGalleryWasOpenedTheLessonDrawingStaysOutOfTheErasersReach) {
    TempDir data;
    seedGallery(data, 1);
    // One seeded drawing is enough to reach the gallery. The 4.5 seconds after leaving it give the
    // main menu time for its entrance, as openFromLesson does after launch.
    Script script = openGallery().wait(1.5).tap(kGalleryBack).wait(4.5).then(lessonToFreeDrawing()).wait(1.5).dump();
    script = eraseAlong(script, {300, 468}, {700, 418}).shot(data.file("after-erasing.png"));
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.lastScene(), "FreeDrawing");
    // The gallery visit leaves this at 1 and the lesson does not reset it. The eraser path is the
    // same as in the test before, yet the ink must survive.
    EXPECT_EQ(run.state("is_comefrom_home_screen_drawing"), "1");
    const auto erased = Picture::load(data.file("after-erasing.png"));
    ASSERT_TRUE(erased);
    EXPECT_TRUE(erased->at(kLessonStrokeMiddle).nearColour(kInk, 12));
}

// Back, by key or button, from each way in.
struct BackCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool fromLesson;
    bool byKey;
    const char* screenAfter;
};

class FreeDrawingBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(FreeDrawingBack, LeadsToThePickerOnlyWhenOpenedFromTheLessonPopup) {
    const BackCase& c = GetParam();
    TempDir data;
    // Both ways in end with half a second's wait, so about 2.1 seconds pass in free drawing, more
    // than the time in which the back key is ignored.
    Script script = (c.fromLesson ? openFromLesson() : openBlankSheet()).wait(1.6);
    if (c.byKey)
        script.back().frames(2);
    else
        script.tap(kBack).frames(2);
    // The two frames before this let the change of screen happen, so the dump sees the new one.
    script.dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.lastScene(), c.screenAfter);
    EXPECT_EQ(run.state("is_comefrom_level_complated"), "0");
    if (c.byKey) {
        EXPECT_TRUE(run.has("audio: effects stop"));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FreeDrawingBack,
                         ::testing::Values(BackCase{"KeyFromMenu", false, true, "MainMenu"},
                                           BackCase{"ButtonFromMenu", false, false, "MainMenu"},
                                           BackCase{"KeyFromLesson", true, true, "LessonPicker"},
                                           BackCase{"ButtonFromLesson", true, false, "LessonPicker"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreeDrawingOpening, ReturnsToThePickerOnceThenToTheMainMenu) {
    TempDir data;
    // The first back leads to the picker, and the tap at its upper left leaves that for the main
    // menu. The 2.1 seconds at the end match the 0.5 of openBlankSheet plus the 1.6 used above.
    Script script = openFromLesson().wait(1.6).back().wait(3).tap({80, 700}).wait(4.5).tap(kMenuEdit).wait(2.1);
    script.back().frames(2).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.lastScene(), "MainMenu");
}

TEST(FreeDrawingOpening, TheBackKeyDoesNothingInTheFirstSecondAndAHalf) {
    TempDir data;
    // The first press comes about 1.4 seconds after the edit tap and the second a little over 2,
    // one on each side of the limit. Each has its own dump, so the screens can be told apart.
    const GameRun run = runGame(data.path(), openBlankSheet().wait(0.9).back().frames(2).dump().wait(0.6).back().frames(2).dump());
    const std::vector<std::string> scenes = run.scenes();
    // Both entries are indexed below, so a run that ended early must stop here.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], "FreeDrawing");
    EXPECT_EQ(scenes[1], "MainMenu");
}

}  // namespace
}  // namespace chalk_test
