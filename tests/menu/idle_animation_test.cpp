// The idle animations: each of the four picks moves its own decor object and
// brings it back to where it started well before the next pick, 1.5 s later.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/menu/main_menu.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "menu_stage.h"

namespace menu_test {
namespace {

// A seed whose first draw has `pick` in its two lowest bits.
uint32_t seedPicking(int pick) {
    for (uint32_t seed = 1;; ++seed) {
        engine::seedRandom(seed);
        if ((engine::randomInt() & 3) == pick) return seed;
    }
}

class IdleAnimationTest : public MenuStage {};

TEST_F(IdleAnimationTest, EachPickMovesItsObjectAndLeavesItWhereItStartedWithinTheInterval) {
    const struct {
        int pick;
        int object;  // the entry of decorObjects that it moves
        bool turns;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, true}, {3, 3, false}};

    for (const auto& each : cases) {
        SCOPED_TRACE("pick " + std::to_string(each.pick));
        openMenu();
        until(0.05);
        std::array<engine::Vec2, MainMenu::kObjectCount> start{};
        for (int k = 0; k < MainMenu::kObjectCount; ++k) start[k] = menu->decorObjects[k]->position();
        engine::Sprite* object = menu->decorObjects[each.object];

        engine::seedRandom(seedPicking(each.pick));
        menu->pickIdleAnimation();
        float farthest = 0;
        while (menuTime() < 1.45) {  // the timer's own first pick comes at 1.5 s
            frames(1);
            farthest = std::max(farthest, object->position().distance(start[each.object]));
        }
        EXPECT_GT(farthest, 1.0f) << "the object moved";
        EXPECT_NEAR(object->position().x, start[each.object].x, 1e-3);
        EXPECT_NEAR(object->position().y, start[each.object].y, 1e-3);
        EXPECT_EQ(object->runningActionCount(), 0u) << "the animation is over";
        if (each.turns) {
            EXPECT_NEAR(std::fmod(object->rotation(), 360.0f), 0, 1e-3);
        }
        for (int k = 0; k < MainMenu::kObjectCount; ++k) {
            if (k == each.object) continue;
            EXPECT_EQ(menu->decorObjects[k]->position(), start[k]) << "object " << k + 1;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(IdleAnimationTest, TheTimerPicksEveryOneAndAHalfSecondsAndTheSunNeverMoves) {
    openMenu();
    const engine::Vec2 sun = menu->decorObjects[4]->position();
    int moving = 0;
    // The last pick before 11.8 s comes at 10.5 s and lasts 1 s at most.
    while (menuTime() < 11.8) {
        frames(1);
        for (int k = 0; k < 4; ++k) moving += menu->decorObjects[k]->runningActionCount() > 0;
        EXPECT_EQ(menu->decorObjects[4]->position(), sun);
    }
    EXPECT_GT(moving, 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(menu->decorObjects[k]->runningActionCount(), 0u) << "at rest";
}

}  // namespace
}  // namespace menu_test
