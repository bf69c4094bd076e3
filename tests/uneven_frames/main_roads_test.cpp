// The main roads through the game as a device plays them: every frame of its
// own length, from 4 to 50 ms, drawn by the seeded random source (so a failing
// seed replays). After each road the screen must show what a child expects to
// see there, and the renderer must have had nothing to complain about.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/drawing/stroke_canvas.h"
#include "game/tables/lesson_path_table.h"
#include "game/tables/lesson_step_table.h"
#include "game/tables/race_path_table.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/seed.h"
#include "uneven_frames/lesson_road.h"
#include "uneven_frames/popup_checks.h"

namespace chalk_test {
namespace {

// Shortest and longest frame in seconds, joined by a colon; runUneven hands the pair to the game
// as one argument.
constexpr char kUnevenFrames[] = "0.004:0.05";
// Seeds 1, 6 and 14 once caught a star of the popup at a scale cairo could not
// invert, which broke the frame for good.
const char* const kSeeds[] = {"1", "6", "14"};

// Every frame drawn in part is compared with a full redraw as well.
GameRun runUneven(const TempDir& data, const Script& script, const std::string& seed) {
    return runGame(data.path(), script, {}, {"--frame-step", kUnevenFrames, "--seed", seed, "--check-damage"});
}

void expectNoRendererTrouble(const GameRun& run) {
    EXPECT_EQ(run.status, 0);
    for (const std::string& line : run.lines) {
        EXPECT_FALSE(line.starts_with("log: renderer:")) << line;
        EXPECT_FALSE(line.starts_with("log: damage:")) << line;
    }
}

// ---- a lesson to its popup ----

class UnevenLesson : public ::testing::TestWithParam<std::tuple<Lesson, const char*>> {};

// The point count in the dump must equal the length of the path list, which shows that no
// checkpoint was passed over even when a frame lasted 50 ms.
TEST_P(UnevenLesson, EndsOnThePopupWithItsFrameFiveStarsAndTheGalleryButton) {
    const auto& [lesson, seed] = GetParam();
    TempDir data;
    const GameRun run = runUneven(data, lessonToPopup(lesson).shot(data.file("popup.png")), seed);
    expectNoRendererTrouble(run);
    EXPECT_EQ(run.lastScene(), "LessonScreen");
    EXPECT_EQ(run.state("point"), std::to_string(lessonPathList(lesson.picture).size()));
    const std::optional<Picture> screen = Picture::load(data.file("popup.png"));
    // Stops the test here when there is no picture, since the next line dereferences it.
    ASSERT_TRUE(screen);
    expectPopupWithFiveStars(*screen);
}

// Two lessons at three seeds make six tests, with names such as candy_seed1 and owl_seed14.
INSTANTIATE_TEST_SUITE_P(ShortAndNineSteps, UnevenLesson,
                         ::testing::Combine(::testing::Values(Lesson{"candy", 5}, Lesson{"owl", 10}),
                                            ::testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_seed" + std::get<1>(info.param);
                         });

// ---- the other roads, at each seed ----

class UnevenRoads : public ::testing::TestWithParam<const char*> {};

TEST_P(UnevenRoads, TheRaceEndsOnBothResults) {
    TempDir data;
    Script script;
    // The same point is listed as the two players button in the main menu test below.
    script.wait(4.8).tap({834, 255}).wait(5.2);
    // Both children trace picture 1 at once; player 2's list is player 1's turned about the centre.
    const auto list = racePathList(1);
    // At most 70 checkpoints are traced, fewer if the list is shorter. The explicit type is needed
    // because 70 and size() have different types, from which std::min could not deduce one.
    const std::size_t count = std::min<std::size_t>(70, list.size());
    auto one = [&](std::size_t i) { return engine::Vec2{static_cast<float>(list[i].x), static_cast<float>(list[i].y)}; };
    // Subtracting from the screen's size is a half turn about (512, 384): (100, 200) becomes (924,
    // 568).
    auto two = [&](std::size_t i) { return engine::Vec2{1024, 768} - one(i); };
    // Both fingers go down before the frame is run, so the race sees them arrive together. The
    // last argument tells the fingers apart and must stay the same from down to up.
    script.down(one(0), 0).down(two(0), 1).frames(1);
    for (std::size_t i = 1; i < count; ++i) script.move(one(i), 0).move(two(i), 1).frames(1);
    script.up(one(count - 1), 0).up(two(count - 1), 1).frames(1);
    // Each child drags a finish knob home.
    script.drag({156, 690}, {210, 690}, 0.1, 0).wait(0.2).drag({822, 690}, {760, 690}, 0.1, 1).wait(1.5);
    script.dump().shot(data.file("result.png"));
    const GameRun run = runUneven(data, script, GetParam());
    expectNoRendererTrouble(run);
    EXPECT_EQ(run.lastScene(), "RaceScreen");
    const std::optional<Picture> screen = Picture::load(data.file("result.png"));
    ASSERT_TRUE(screen);
    // Five gold stars under each child's drawing.
    for (float x : {100, 180, 260, 340, 420, 612, 692, 772, 852, 932}) {
        // The second five x values are the first five plus 512, half the screen's width. Ranges
        // are tested instead of one exact colour, so the shading of a star does not matter: strong
        // red and green with weak blue.
        const Rgba p = screen->at({x, 180});
        EXPECT_TRUE(p.r > 200 && p.g > 150 && p.b < 130) << x;
    }
}

TEST_P(UnevenRoads, FreeDrawingSavesWithTheCameraAndSaysSo) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // The stroke runs from x 300 to x 500 at y 500, which is why the saved picture is probed at
    // its middle, (400, 500).
    script.drag({300, 500}, {500, 500}, 0.3).wait(0.2).tap(kCamera).wait(0.8).dump().shot(data.file("saved.png"));
    const GameRun run = runUneven(data, script, GetParam());
    expectNoRendererTrouble(run);
    EXPECT_EQ(run.lastScene(), "FreeDrawing");
    const std::optional<Picture> saved = Picture::load(data.file("Photo_click_1.png"));
    ASSERT_TRUE(saved);
    // The script never picks a colour, so the stroke is expected in the first palette colour. The
    // file is read at the stroke's own screen coordinates.
    EXPECT_TRUE(saved->at({400, 500}).nearColour(kPaletteColours[0], 12));
    const std::optional<Picture> screen = Picture::load(data.file("saved.png"));
    ASSERT_TRUE(screen);
    EXPECT_GT(shownShare(*screen, "StoreInApp_popup2.png", {512, 360}), 0.5) << "the saved notice";
}

TEST_P(UnevenRoads, TheGalleryShowsAPageOfFour) {
    TempDir data;
    // The settings and the four drawings have to be on disk before runUneven starts the game. Both
    // counts of 4 match the four files written below.
    writeSettings(data.path(), {{"Photo_main", 4}, {"Photo_check", 4}, {"only_once_popup", 1},
                                {"Drawing_comes_from_home_screen", 1}});
    for (int slot = 1; slot <= 4; ++slot)
        writeDrawing(data.file("Photo_click_" + std::to_string(slot) + ".png"), slotColour(slot));
    const GameRun run = runUneven(data, openGallery().wait(1.2).dump().shot(data.file("page.png")), GetParam());
    expectNoRendererTrouble(run);
    EXPECT_EQ(run.lastScene(), "Gallery");
    const std::optional<Picture> screen = Picture::load(data.file("page.png"));
    ASSERT_TRUE(screen);
    // Places count from 0 and slots from 1, so place 0 must show the drawing of slot 1. Each slot
    // has its own colour, so a swapped pair fails as well as a missing one.
    for (int place = 0; place < 4; ++place)
        EXPECT_TRUE(screen->at(kFramePlaces[place]).nearColour(slotColour(place + 1), 10)) << "slot " << place + 1;
    EXPECT_GT(shownShare(*screen, "btn_privios.png", kGalleryBack), 0.5) << "the back button";
}

TEST_P(UnevenRoads, TheMainMenuKeepsEveryPieceThroughItsIdleAnimations) {
    TempDir data;
    const GameRun run = runUneven(data, Script().wait(20).dump().shot(data.file("menu.png")), GetParam());
    expectNoRendererTrouble(run);
    EXPECT_EQ(run.lastScene(), "MainMenu");
    const std::optional<Picture> screen = Picture::load(data.file("menu.png"));
    const std::optional<Picture> background =
        Picture::load(std::string(CHALK_ASSETS_DIR) + "/main_screen_background.png");
    ASSERT_TRUE(screen && background);
    // One point inside each piece. If a piece had vanished, the screen there would match the bare
    // background picture, so each point has to differ from it by more than the tolerance of 3.
    const struct {
        const char* piece;
        engine::Vec2 at;
    } pieces[] = {
        {"dropper", {36, 720}},           {"palette", {487, 30}},        {"pencil bunch", {990, 190}},
        {"big pencil", {176, 446}},       {"flag", {500, 585}},          {"play button", {510, 242}},
        {"language button", {123, 141}},  {"two players button", {834, 255}}, {"edit button", {181, 261}},
    };
    for (const auto& each : pieces)
        EXPECT_FALSE(screen->at(each.at).near(background->at(each.at), 3)) << each.piece;
    // Where nothing lies, the background shows: the frame is whole.
    EXPECT_TRUE(screen->at({300, 20}).near(background->at({300, 20}), 3));
}

INSTANTIATE_TEST_SUITE_P(Seeds, UnevenRoads, ::testing::ValuesIn(kSeeds),
                         [](const auto& info) { return std::string("seed") + info.param; });

}  // namespace
}  // namespace chalk_test
