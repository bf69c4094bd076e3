// Moves to points far outside the window, as a broken or hostile host may
// report them: the headless game takes them in its stride, with a bound on
// the processor time it may use that a stamp for every unit of such moves
// would exceed many times over, and the sheet still takes ink after them.
#include <gtest/gtest.h>

#include "game/drawing/stroke_canvas.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "support/far_points.h"

namespace chalk_test {
namespace {

TEST(FreeDrawingFarTouches, MovesOutToFarPointsAndBackEndPromptlyAndTheSheetStillTakesInk) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    script.down({500, 400}).frames(1);
    for (int round = 0; round < 6; ++round) {
        for (const test_support::FarPoint& far : test_support::farPointsAround({500, 400}))
            script.move(far.at).frames(1).move({500, 400}).frames(1);
    }
    script.up({500, 400}).wait(0.3);
    script.down({300, 200}).frames(1).move({360, 200}).frames(1).shot(data.file("after.png")).up({360, 200}).dump();
    RunOptions options;
    // Each move out or back at 2.1e9 units was 2.1 billion stamps, seconds apiece.
    options.cpuSeconds = 60;
    const GameRun run = runGame(data.path(), script, options);
    ASSERT_EQ(run.status, 0) << "the host did not end within its processor time";
    EXPECT_EQ(run.lastScene(), "FreeDrawing");
    const auto after = Picture::load(data.file("after.png"));
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->at({330, 200}).nearColour(kPaletteColours[0], 16));
}

}  // namespace
}  // namespace chalk_test
