// A scaled or turned picture that stays put is filtered once into a kept copy
// and then composited: frames drawn from the copy must match the picture
// filtered directly, and draws the copy cannot stand for must not use one.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/transformed_copies.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::Pixel;
using scene_test::pixelAt;
using scene_test::SceneTest;

namespace {

constexpr int kWide = 96, kHigh = 80;
constexpr double kPi = 3.14159265358979323846;

// Colours, partial and zero alpha (premultiplied), and soft edges.
Pixel pictureTexel(int x, int y) {
    int a = std::clamp(255 - 9 * (std::abs(x - 20) + std::abs(y - 14)) / 2, 0, 255);
    return {a * ((x * 40) % 256) / 255, a * ((y * 70) % 256) / 255, a * ((x * y * 13) % 256) / 255, a};
}

// A node's place: scaled by sx, sy, turned clockwise by `turn` degrees about
// its lower-left corner at (x, y), in a target's points (y up).
Affine placed(double x, double y, double sx, double sy, double turn) {
    double r = turn * kPi / 180, c = std::cos(r), s = std::sin(r);
    return {sx * c, -sx * s, sy * s, sy * c, x, y};
}

struct Draw {
    const char* name;
    Affine node;
    Rect source;
    bool flipX;
    uint8_t opacity;
    Color3B tint;
    BlendFunc blend = kBlendPremultipliedOver;
};

class KeptCopyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        target = scene_test::makeSurface(kWide, kHigh, scene_test::groundPixel);
    }
    void TearDown() override {
        cairo_surface_destroy(target);
        SceneTest::TearDown();
    }
    // The target back to its ground, then the draw onto it, optionally
    // through a clip given in the target's points.
    void drawOnce(Texture* texture, const Draw& draw, const Affine* clipPlace = nullptr, Rect clip = {}) {
        scene_test::paintSurface(target, scene_test::groundPixel);
        Renderer& renderer = Renderer::instance();
        renderer.pushTarget(target, Affine{1, 0, 0, -1, 0, kHigh});
        if (clipPlace) {
            renderer.setCurrentTransform(*clipPlace);
            renderer.pushClipRect(clip);
        }
        renderer.setCurrentTransform(draw.node);
        renderer.drawTexture(texture, draw.source, draw.source.size, draw.flipX, draw.opacity, draw.tint, draw.blend);
        if (clipPlace) renderer.popClip();
        renderer.popTarget();
    }
    // The target's pixels, to compare with later draws.
    cairo_surface_t* snapshot() {
        return scene_test::makeSurface(kWide, kHigh, [this](int x, int y) { return pixelAt(target, x, y); });
    }
    static Texture* picture() { return Texture::createFromSurface(scene_test::makeSurface(40, 28, pictureTexel)); }

    cairo_surface_t* target = nullptr;
};

const Rect kWhole{0, 0, 40, 28};

// Every kind of draw the copy takes: scaled up and down, turned, tinted,
// faded, flipped, part of the texture, between pixels.
const Draw kCopied[] = {
    {"scaled down between pixels", placed(20.3, 10.6, 0.8, 0.8, 0), kWhole, false, 255, kWhite},
    {"scaled up, stretched", placed(7.5, 4.25, 1.7, 1.3, 0), kWhole, false, 255, kWhite},
    {"scaled, tinted", placed(30.4, 20.2, 0.9, 1.1, 0), kWhole, false, 255, {200, 90, 30}},
    {"turned", placed(40.2, 8.7, 1, 1, 33), kWhole, false, 255, kWhite},
    {"turned, scaled, faded, tinted", placed(45.6, 12.1, 1.2, 0.7, -120), kWhole, false, 170, {62, 141, 167}},
    {"flipped, part of the texture", placed(12.7, 30.3, 1.4, 1.4, 0), {6, 4, 22, 18}, true, 255, kWhite},
    {"turned a quarter, part, faded", placed(70.1, 10.9, 1.1, 1.1, 90), {3, 2, 30, 20}, false, 90, kWhite},
    {"reaching past the target's edges", placed(-9.4, -6.3, 1.9, 1.9, 15), kWhole, false, 255, kWhite},
};

TEST_F(KeptCopyTest, DrawsFromTheCopyMatchThePictureFilteredDirectly) {
    for (const Draw& draw : kCopied) {
        // The direct draw, with the texture's tint memory as the copy's own
        // second draw finds it: one draw before, somewhere else.
        Texture* direct = picture();
        Draw elsewhere = draw;
        elsewhere.node.tx += 0.37;
        drawOnce(direct, elsewhere);
        drawOnce(direct, draw);
        cairo_surface_t* expected = snapshot();
        EXPECT_EQ(direct->keptCopies(), 0u) << draw.name;

        Texture* copied = picture();
        drawOnce(copied, draw);
        EXPECT_EQ(copied->keptCopies(), 0u) << draw.name << ": a copy after one draw";
        // The second draw at the same place makes the copy and draws from it;
        // the third, a whole pixel away, draws from it too.
        drawOnce(copied, draw);
        EXPECT_EQ(copied->keptCopies(), 1u) << draw.name;
        EXPECT_LE(scene_test::worstDifference(target, expected), 1) << draw.name;
        drawOnce(copied, draw);
        EXPECT_LE(scene_test::worstDifference(target, expected), 1) << draw.name << ", drawn again";

        Draw moved = draw;
        moved.node.tx += 3;
        moved.node.ty -= 2;
        drawOnce(direct, moved);
        cairo_surface_t* expectedMoved = snapshot();
        drawOnce(copied, moved);
        EXPECT_EQ(copied->keptCopies(), 1u) << draw.name << ", moved";
        EXPECT_LE(scene_test::worstDifference(target, expectedMoved), 1) << draw.name << ", moved whole pixels";

        // Through an upright clip the copy is clipped alike.
        const Affine clipPlace = placed(0, 0, 1, 1, 0);
        const Rect clip{25.2f, 9.7f, 30, 41};
        drawOnce(direct, draw, &clipPlace, clip);
        cairo_surface_t* expectedClipped = snapshot();
        drawOnce(copied, draw, &clipPlace, clip);
        EXPECT_LE(scene_test::worstDifference(target, expectedClipped), 1) << draw.name << ", clipped";

        for (cairo_surface_t* s : {expected, expectedMoved, expectedClipped}) cairo_surface_destroy(s);
        direct->release();
        copied->release();
    }
}

// A picture fading in or out where it stands (a blinking hint) keeps one
// copy, at full opacity, and composites it at each opacity it is drawn with.
TEST_F(KeptCopyTest, AFadingPictureKeepsOneCopyForEveryOpacity) {
    const uint8_t kOpacities[] = {255, 254, 200, 128, 77, 31, 1, 140};
    for (const Draw& draw : {kCopied[0], kCopied[2], kCopied[4], kCopied[6]}) {
        Texture* direct = picture();
        Texture* copied = picture();
        // Asked for once: every draw after this one is from the copy.
        drawOnce(copied, draw);
        for (uint8_t opacity : kOpacities) {
            Draw faded = draw;
            faded.opacity = opacity;
            const std::string where = std::string(draw.name) + " at opacity " + std::to_string(opacity);
            // The direct draw, as the copied picture's own draws find its tint memory.
            Draw elsewhere = faded;
            elsewhere.node.tx += 0.37;
            drawOnce(direct, elsewhere);
            drawOnce(direct, faded);
            cairo_surface_t* expected = snapshot();
            drawOnce(copied, faded);
            EXPECT_LE(scene_test::worstDifference(target, expected), 1) << where;
            cairo_surface_destroy(expected);
        }
        EXPECT_EQ(copied->keptCopies(), 1u) << draw.name;
        direct->release();
        copied->release();
    }
}

// Draws the copy cannot stand for, each drawn at one place three times.
const Draw kDirect[] = {
    {"whole pixels, unscaled", placed(20, 10, 1, 1, 0), kWhole, false, 255, kWhite},
    {"additive", placed(20.3, 10.6, 0.8, 0.8, 30), kWhole, false, 255, kWhite, kBlendAdditive},
    {"alpha over", placed(20.3, 10.6, 1.3, 0.8, 0), kWhole, false, 200, kWhite, kBlendAlphaOver},
    {"erase", placed(20.3, 10.6, 0.8, 0.8, 0), kWhole, false, 255, kWhite, kBlendEraseOut},
};

TEST_F(KeptCopyTest, DrawsItCannotStandForAreDrawnDirectly) {
    for (const Draw& draw : kDirect) {
        Texture* texture = picture();
        for (int i = 0; i < 3; ++i) drawOnce(texture, draw);
        EXPECT_EQ(texture->keptCopies(), 0u) << draw.name;
        texture->release();
    }

    // Through a turned clip only cairo knows which pixels pass.
    Texture* texture = picture();
    const Affine turnedClip = placed(40, 5, 1, 1, 20);
    for (int i = 0; i < 3; ++i) drawOnce(texture, kCopied[0], &turnedClip, {0, 0, 40, 40});
    EXPECT_EQ(texture->keptCopies(), 0u) << "turned clip";
    texture->release();

    // A picture that moves by part of a pixel each frame, or pulses, keeps no copy.
    texture = picture();
    for (int i = 0; i < 6; ++i) {
        Draw moving = kCopied[3];
        moving.node.tx += 0.3 * i;
        drawOnce(texture, moving);
        Draw pulsing = kCopied[0];
        pulsing.node.a = pulsing.node.d = 0.81 + 0.01 * i;
        drawOnce(texture, pulsing);
    }
    EXPECT_EQ(texture->keptCopies(), 0u) << "moving and pulsing";
    texture->release();
}

TEST_F(KeptCopyTest, PicturesThatChangeDropTheirCopies) {
    Texture* texture = picture();
    for (int i = 0; i < 2; ++i) drawOnce(texture, kCopied[3]);
    ASSERT_EQ(texture->keptCopies(), 1u);

    // New pixels (a render texture drawn into): the next draw shows them.
    cairo_t* cr = cairo_create(texture->surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0.5, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(texture->surface());
    texture->markContentChanged({0, 0, texture->pixelsWide(), texture->pixelsHigh()});
    EXPECT_EQ(texture->keptCopies(), 0u);
    drawOnce(texture, kCopied[3]);
    cairo_surface_t* expected = snapshot();
    drawOnce(texture, kCopied[3]);
    EXPECT_EQ(texture->keptCopies(), 1u);
    EXPECT_LE(scene_test::worstDifference(target, expected), 1);
    // The middle of the turned picture is the new colour.
    Pixel middle = pixelAt(target, 64, 70);
    EXPECT_EQ(middle.a, 255);
    EXPECT_GE(middle.b, 250);
    cairo_surface_destroy(expected);
    texture->release();
}

// The copies of all textures share one byte budget, the least recently drawn
// dropped first; the budget is set here to a few copies of one draw.
class KeptCopyBudgetTest : public KeptCopyTest {
protected:
    void SetUp() override {
        KeptCopyTest::SetUp();
        ASSERT_EQ(TransformedCopies::keptBytes(), 0u);
        // One copy's bytes, as the budget counts them.
        Texture* sample = picture();
        for (int i = 0; i < 2; ++i) drawOnce(sample, kCopied[0]);
        copyBytes = TransformedCopies::keptBytes();
        sample->release();
        ASSERT_GT(copyBytes, 0u);
        ASSERT_EQ(TransformedCopies::keptBytes(), 0u);
    }
    void TearDown() override {
        TransformedCopies::setByteBudget(TransformedCopies::kDefaultByteBudget);
        KeptCopyTest::TearDown();
    }
    // What a draw gives with no copy at all.
    cairo_surface_t* drawnDirectly(const Draw& draw) {
        Texture* direct = picture();
        Draw elsewhere = draw;
        elsewhere.node.tx += 0.37;
        drawOnce(direct, elsewhere);
        drawOnce(direct, draw);
        direct->release();
        return snapshot();
    }

    std::size_t copyBytes = 0;
};

TEST_F(KeptCopyBudgetTest, TheLeastRecentlyDrawnCopyOfAnyTextureMakesRoom) {
    TransformedCopies::setByteBudget(2 * copyBytes);
    Texture* first = picture();
    Texture* second = picture();
    Texture* third = picture();
    for (int i = 0; i < 2; ++i) drawOnce(first, kCopied[0]);
    for (int i = 0; i < 2; ++i) drawOnce(second, kCopied[0]);
    // The first is drawn again: the second is now the least recently drawn.
    drawOnce(first, kCopied[0]);
    for (int i = 0; i < 2; ++i) drawOnce(third, kCopied[0]);
    EXPECT_EQ(first->keptCopies(), 1u);
    EXPECT_EQ(second->keptCopies(), 0u);
    EXPECT_EQ(third->keptCopies(), 1u);
    EXPECT_EQ(TransformedCopies::keptBytes(), 2 * copyBytes);

    // Dropped, the second is copied again when drawn twice more, the first in its place.
    for (int i = 0; i < 2; ++i) drawOnce(second, kCopied[0]);
    EXPECT_EQ(first->keptCopies(), 0u);
    EXPECT_EQ(second->keptCopies(), 1u);
    EXPECT_EQ(third->keptCopies(), 1u);
    for (Texture* texture : {first, second, third}) texture->release();
    EXPECT_EQ(TransformedCopies::keptBytes(), 0u);
}

// More pictures drawn every frame than the budget holds: those kept stay
// kept, and the rest are drawn directly rather than copied anew each frame.
TEST_F(KeptCopyBudgetTest, PicturesThatDoNotFitAreDrawnDirectlyWithoutChurn) {
    TransformedCopies::setByteBudget(2 * copyBytes + copyBytes / 2);
    cairo_surface_t* expected = drawnDirectly(kCopied[0]);
    Texture* pictures[] = {picture(), picture(), picture(), picture()};
    auto keptSet = [&pictures] {
        std::vector<std::size_t> kept;
        for (Texture* texture : pictures) kept.push_back(texture->keptCopies());
        return kept;
    };
    std::vector<std::size_t> afterTwoFrames;
    for (int frame = 0; frame < 8; ++frame) {
        for (Texture* texture : pictures) {
            drawOnce(texture, kCopied[0]);
            EXPECT_LE(scene_test::worstDifference(target, expected), 1) << "frame " << frame;
        }
        if (frame == 1) afterTwoFrames = keptSet();
        EXPECT_LE(TransformedCopies::keptBytes(), TransformedCopies::byteBudget());
    }
    EXPECT_EQ(keptSet(), (std::vector<std::size_t>{1, 1, 0, 0}));
    EXPECT_EQ(keptSet(), afterTwoFrames);
    for (Texture* texture : pictures) texture->release();
    cairo_surface_destroy(expected);
}

TEST_F(KeptCopyBudgetTest, ACopyLargerThanTheWholeBudgetIsNeverMade) {
    TransformedCopies::setByteBudget(copyBytes - 1);
    cairo_surface_t* expected = drawnDirectly(kCopied[0]);
    Texture* small = picture();
    Texture* texture = picture();
    // A smaller copy that fits is not dropped for one that never would.
    Draw smaller = kCopied[0];
    smaller.node.a = smaller.node.d = 0.5;
    for (int i = 0; i < 2; ++i) drawOnce(small, smaller);
    ASSERT_EQ(small->keptCopies(), 1u);
    for (int i = 0; i < 4; ++i) {
        drawOnce(texture, kCopied[0]);
        EXPECT_LE(scene_test::worstDifference(target, expected), 1) << "draw " << i + 1;
    }
    EXPECT_EQ(texture->keptCopies(), 0u);
    EXPECT_EQ(small->keptCopies(), 1u);
    EXPECT_LE(TransformedCopies::keptBytes(), copyBytes - 1);
    small->release();
    texture->release();
    cairo_surface_destroy(expected);
}

// Copies dropped because their picture changed give their bytes back.
TEST_F(KeptCopyBudgetTest, CopiesOfChangedPicturesLeaveTheBudget) {
    TransformedCopies::setByteBudget(copyBytes);
    Texture* changing = picture();
    Texture* other = picture();
    for (int i = 0; i < 2; ++i) drawOnce(changing, kCopied[0]);
    ASSERT_EQ(TransformedCopies::keptBytes(), copyBytes);
    changing->markContentChanged({0, 0, changing->pixelsWide(), changing->pixelsHigh()});
    EXPECT_EQ(TransformedCopies::keptBytes(), 0u);
    // The other takes the whole budget at once, though the changed one was drawn last.
    for (int i = 0; i < 2; ++i) drawOnce(other, kCopied[0]);
    EXPECT_EQ(other->keptCopies(), 1u);
    EXPECT_EQ(TransformedCopies::keptBytes(), copyBytes);
    changing->release();
    other->release();
    EXPECT_EQ(TransformedCopies::keptBytes(), 0u);
}

}  // namespace
