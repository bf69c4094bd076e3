// Frames drawn only where they changed must be the frames a full redraw
// gives, pixel for pixel. Each road runs with every frame drawn in part also
// drawn whole and compared (the host's --check-damage), at uneven frame
// steps, through scene changes, fades, banner squeezes and window resizes.
#include <gtest/gtest.h>

#include <string>

#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/seed.h"
#include "uneven_frames/lesson_road.h"

namespace chalk_test {
namespace {

// Builds scripted input for eight roads and plays each in the headless game, once per seed, in a
// fresh data directory. A Road pairs a name with a function that builds its script, so the steps
// are made inside the running test. The game does the comparing and the test only reads its
// output: exit status, damage log lines, and a final count showing that partial drawing really
// took place.
struct Road {
    const char* name;
    Script (*script)();
    // Settings to start from (a gallery needs saved drawings).
    bool savedDrawings;
};

// With steps of at most 0.05 s, 20 s gives at least 400 frames.
Script menuIdle() { return Script().wait(20); }

Script pickerPages() {
    Script script;
    script.wait(4.8).tap(kMenuPlay).wait(3.4);
    script.drag({900, 740}, {600, 740}, 0.25).wait(0.8).drag({600, 740}, {900, 740}, 0.25).wait(0.8);
    return script.drag({800, 400}, {300, 400}, 0.2).wait(1).back().wait(2);
}

// Picture 5 is the first slot of the picker's second page, since (5 - 1) / 4 = 1. The extra 3 s go
// on drawing after the popup has appeared.
Script lessonDrawingToPopupAtRest() { return lessonToPopup(Lesson{"candy", 5}).wait(3); }

// The eraser runs along y = 480 and crosses the first stroke near x = 400 and the brush stroke
// near x = 414.
Script freeDrawing() {
    Script script = openBlankSheet().wait(1.5);
    script.drag({300, 500}, {500, 450}, 0.3).wait(0.2).tap(swatch(3)).drag({200, 300}, {700, 350}, 0.4);
    script.tap(kBrush).drag({400, 200}, {420, 600}, 0.3).tap(kEraser).drag({300, 480}, {600, 480}, 0.3);
    return script.wait(0.5).tap(kCamera).wait(2);
}

Script galleryPages() {
    return openGallery().wait(1.2).drag({800, 400}, {300, 400}, 0.2).wait(1.5).tap(kGalleryBack).wait(2);
}

Script race() {
    Script script;
    script.wait(4.8).tap({834, 255}).wait(5.2);
    script.drag({200, 400}, {400, 500}, 0.5, 0).drag({800, 400}, {600, 300}, 0.5, 1);
    return script.drag({156, 690}, {210, 690}, 0.1, 0).wait(0.2).drag({822, 690}, {760, 690}, 0.1, 1).wait(2);
}

Script bannerSqueezes() {
    return Script().wait(4).banner("9").wait(1.5).banner("-15").wait(1.5).tap(kMenuPlay).wait(3).banner("0").wait(1.5);
}

// The first three sizes are all 4:3; only 640 x 1000 changes the window's shape.
Script windowResizes() {
    Script script;
    script.wait(4).surface(800, 600).wait(1).surface(2048, 1536).wait(1).surface(1024, 768).wait(1);
    return script.tap(kMenuPlay).wait(1).surface(640, 1000).wait(1.5).surface(1024, 768).wait(1);
}

const Road kRoads[] = {
    {"MenuIdle", menuIdle, false},
    {"PickerPages", pickerPages, false},
    {"LessonDrawingToPopupAtRest", lessonDrawingToPopupAtRest, false},
    {"FreeDrawing", freeDrawing, false},
    {"GalleryPages", galleryPages, true},
    {"Race", race, false},
    {"BannerSqueezes", bannerSqueezes, false},
    {"WindowResizes", windowResizes, false},
};
const char* const kSeeds[] = {"2", "9"};

class DamageRoads : public ::testing::TestWithParam<std::tuple<Road, const char*>> {};

TEST_P(DamageRoads, EveryFrameDrawnInPartIsTheFullRedraw) {
    const auto& [road, seed] = GetParam();
    TempDir data;
    if (road.savedDrawings) {
        // The counts of 6 here match the six files written below, so change them together. A
        // gallery page shows four, which leaves two for the second page.
        writeSettings(data.path(), {{"Photo_main", 6}, {"Photo_check", 6}, {"only_once_popup", 1},
                                    {"Drawing_comes_from_home_screen", 1}});
        for (int slot = 1; slot <= 6; ++slot)
            writeDrawing(data.file("Photo_click_" + std::to_string(slot) + ".png"), slotColour(slot));
    }
    const GameRun run =
        runGame(data.path(), road.script(), {}, {"--frame-step", "0.004:0.05", "--seed", seed, "--check-damage"});
    EXPECT_EQ(run.status, 0);
    for (const std::string& line : run.lines) EXPECT_FALSE(line.starts_with("log: damage:")) << line;
    // The comparison saw frames drawn in part, not only whole ones.
    const std::vector<std::string> counts = run.starting("damage: ");
    // Stops the test here if the count line is absent, as front() on an empty vector is undefined.
    ASSERT_EQ(counts.size(), 1u);
    // "damage: " is 8 characters long, so substr(8) starts at the number.
    EXPECT_GT(std::stol(counts.front().substr(8)), 20) << counts.front();
}

INSTANTIATE_TEST_SUITE_P(Roads, DamageRoads, ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                             // Gives names such as Race_seed9; gtest accepts only letters, digits
                             // and underscores, and each name must be unique.
                             return std::string(std::get<0>(info.param).name) + "_seed" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace chalk_test
