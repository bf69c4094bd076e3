// Moves to points far outside the window, as a broken or hostile host may
// report them: each costs no more stamps than a stroke across the canvas, and
// the lesson goes on as before.
#include <gtest/gtest.h>

#include "game/app/game_state.h"
#include "game/lesson/lesson_screen.h"
#include "engine/scene/render_texture.h"
#include "lesson/screen/lesson_stage.h"
#include "support/counting_brush.h"
#include "support/far_points.h"

namespace lesson_test {
namespace {

using test_support::CountingBrush;
using test_support::FarPoint;

// A stroke straight across the 958 x 720 canvas and the brush's reach past
// each of its edges stamps fewer times than this.
constexpr long long kMostStampsAcross = 1500;

class LessonFarTouches : public LessonStage {
protected:
    // A lesson past its 6.5 s start, ready for strokes, with a counting brush.
    CountingBrush* openReadyLesson() {
        lesson_ = openLesson(4);
        if (!lesson_) return nullptr;
        advance(6.6f);
        return CountingBrush::replace(lesson_->brushSprite);
    }
    // How much ink the canvas holds under a window point.
    int inkUnder(engine::Vec2 window) const {
        return pixelAt(lesson_->canvasTexture->surface(), static_cast<int>(window.x - 35),
                       static_cast<int>(745 - window.y))
            .a;
    }

    LessonScreen* lesson_ = nullptr;
};

TEST_F(LessonFarTouches, AMoveOutToAFarPointAndBackStampsNoMoreThanTwoStrokesAcross) {
    CountingBrush* brush = openReadyLesson();
    ASSERT_NE(brush, nullptr);
    for (const FarPoint& far : test_support::farPointsAround({500, 400})) {
        brush->placed = 0;
        down({500, 400});
        move(far.at);
        move({500, 400});
        up({500, 400});
        EXPECT_LE(brush->placed, 2 * kMostStampsAcross) << far.name;
        EXPECT_EQ(lessonScore, 0) << far.name << ": no checkpoint lies out there";
    }
    // The lesson goes on: an ordinary stroke paints under the finger.
    down({300, 200});
    move({360, 200});
    up({360, 200});
    EXPECT_EQ(inkUnder({330, 200}), 255);
}

TEST_F(LessonFarTouches, AMoveFromFarLeftToFarRightPaintsItsWayAcrossTheCanvas) {
    CountingBrush* brush = openReadyLesson();
    ASSERT_NE(brush, nullptr);
    down({-1e6f, 300});
    move({1e6f, 300});
    up({1e6f, 300});
    EXPECT_LE(brush->placed, kMostStampsAcross);
    for (const float x : {100.0f, 400.0f, 700.0f, 950.0f}) EXPECT_EQ(inkUnder({x, 300}), 255) << "x " << x;
    EXPECT_EQ(inkUnder({500, 400}), 0);
}

}  // namespace
}  // namespace lesson_test
