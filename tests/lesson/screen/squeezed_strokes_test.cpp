// Strokes on a screen squeezed for banner space: the ink lies under the
// finger, where the sparkle is and where the checkpoints are counted, in the
// lesson and in free drawing.
#include <gtest/gtest.h>

#include <cairo.h>

#include "game/app/banner_space.h"
#include "game/studio/free_drawing.h"
#include "game/app/game_state.h"
#include "game/lesson/lesson_screen.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

// The alpha-weighted centre of a canvas's ink, in the coordinates of the
// screen that holds the canvas (origin at its lower left).
engine::Vec2 inkCentre(const engine::RenderTexture* canvas) {
    cairo_surface_t* surface = canvas->surface();
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    double sum = 0, sx = 0, sy = 0;
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            const int a = pixelAt(surface, x, row).a;
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (h - row - 0.5);
        }
    }
    if (sum == 0) return {-1e6f, -1e6f};
    const engine::Vec2 corner = canvas->position() - engine::Vec2{w / 2.0f, h / 2.0f};
    return {static_cast<float>(sx / sum) + corner.x, static_cast<float>(sy / sum) + corner.y};
}

class SqueezedStrokes : public LessonStage {
protected:
    void TearDown() override {
        bannerSpacePercent.store(100);
        bannerSpacePending.store(false);
        LessonStage::TearDown();
    }

    // A level stroke across the window at `windowY`, in short moves.
    static void stroke(float windowY) { drag({300, windowY}, {700, windowY}, 40); }

    // Where the stroke runs in the screen's own coordinates, and where its
    // ink must be centred: the path's middle plus the screen's offset.
    static engine::Vec2 expectedCentre(const engine::Node* screen, float windowY, engine::Vec2 offset) {
        const engine::Vec2 from = screen->convertToNodeSpace({300, windowY});
        const engine::Vec2 to = screen->convertToNodeSpace({700, windowY});
        return (from + to) * 0.5f + offset;
    }
};

struct SqueezeCase {
    const char* banner;
    float windowY;
};

// Each banner text with a stroke height inside the squeezed screen's canvas.
constexpr SqueezeCase kSqueezes[] = {{"89", 560}, {"-91", 560}, {"50", 600}, {"99", 400}};

TEST_F(SqueezedStrokes, TheLessonsInkLiesUnderTheFingerTwoUnitsToItsLeft) {
    for (const SqueezeCase& c : kSqueezes) {
        requestBannerSpace(c.banner);
        LessonScreen* lesson = openLesson(1);
        ASSERT_NE(lesson, nullptr);
        advance(6.6f);
        stroke(c.windowY);
        const engine::Vec2 expected = expectedCentre(lesson, c.windowY, {-2, 0});
        const engine::Vec2 ink = inkCentre(lesson->canvasTexture);
        EXPECT_NEAR(ink.x, expected.x, 2) << "banner " << c.banner;
        EXPECT_NEAR(ink.y, expected.y, 2) << "banner " << c.banner;
        // The checkpoints counted are the ones under the finger's own point.
        EXPECT_NEAR(lesson->touchPoint.y, expected.y, 0.01f) << "banner " << c.banner;
    }
}

TEST_F(SqueezedStrokes, FreeDrawingsInkLiesUnderTheFinger) {
    freeDrawingBlankSheet = 1;
    for (const SqueezeCase& c : kSqueezes) {
        requestBannerSpace(c.banner);
        show(FreeDrawing::scene());
        auto* sheet = static_cast<FreeDrawing*>(runningLayer("FreeDrawing"));
        ASSERT_NE(sheet, nullptr);
        down({300, c.windowY});
        for (int i = 1; i <= 40; ++i) move({300 + 10.0f * static_cast<float>(i), c.windowY});
        // The sparkle sits on the finger's own point, and so must the ink.
        const engine::Vec2 sparkle = sheet->fingerParticle->position();
        up({700, c.windowY});
        const engine::Vec2 expected = expectedCentre(sheet, c.windowY, {0, 0});
        const engine::Vec2 ink = inkCentre(sheet->canvasTexture);
        EXPECT_NEAR(ink.x, expected.x, 2) << "banner " << c.banner;
        EXPECT_NEAR(ink.y, expected.y, 2) << "banner " << c.banner;
        EXPECT_NEAR(sparkle.y, expected.y, 0.01f) << "banner " << c.banner;
    }
}

}  // namespace
}  // namespace lesson_test
