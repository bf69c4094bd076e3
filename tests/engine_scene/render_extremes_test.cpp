// Actions pass through any scale on their way (elastic and back easing swing
// through 0): whatever a node's transform, a draw must never break the frame
// or a canvas, and what is drawn next must still come out exact.
#include <gtest/gtest.h>

#include <cairo.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::Pixel;
using scene_test::pixelAt;
using scene_test::SceneTest;

namespace {

constexpr int kWide = 48, kHigh = 32;
constexpr int kSide = 16;
constexpr Pixel kPicture{200, 120, 40, 255};
constexpr Pixel kCanvasGround{60, 60, 60, 255};
constexpr Pixel kFrameGround{0, 0, 0, 255};
constexpr Pixel kProbe{10, 220, 90, 255};

struct BlendCase {
    const char* name;
    BlendFunc blend;
};

const BlendCase kBlends[] = {
    {"paint", kBlendPremultipliedOver},
    {"erase", kBlendEraseOut},
    {"alpha over", kBlendAlphaOver},
    {"additive", kBlendAdditive},
};

// A 16-texel picture at these scales is at most 0.016 pixels across, or at
// least 4.8: nothing near the line between "too thin to show" and "drawn".
const float kThinScales[] = {1e-9f, 1e-7f, 1.46e-5f, 1e-3f};
const float kDrawnScales[] = {0.3f, 1.0f, 7.5f, 1e4f};

struct Look {
    float rotation;
    bool flipX;
    bool flipY;  // a negative y scale
};

const Look kLooks[] = {{0, false, false}, {90, true, false}, {33, false, true}, {-150, true, true}};

struct Case {
    float scaleX, scaleY;
    Look look;
    BlendCase blend;
    bool drawn;
    std::string name() const {
        std::ostringstream text;
        text << "scale " << scaleX << " x " << scaleY << ", turned " << look.rotation
             << (look.flipX ? ", flipped x" : "") << (look.flipY ? ", flipped y" : "") << ", " << blend.name;
        return text.str();
    }
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    std::vector<std::pair<float, bool>> scales;
    for (float s : kThinScales) scales.emplace_back(s, false);
    for (float s : kDrawnScales) scales.emplace_back(s, true);
    for (auto [sx, drawnX] : scales)
        for (auto [sy, drawnY] : scales)
            for (const Look& look : kLooks)
                for (const BlendCase& blend : kBlends) cases.push_back({sx, sy, look, blend, drawnX && drawnY});
    return cases;
}

Sprite* pictureSprite(Texture* texture, const Case& c, Vec2 at) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(at.x, at.y);
    sprite->setScale(c.scaleX, c.look.flipY ? -c.scaleY : c.scaleY);
    sprite->setRotation(c.look.rotation);
    sprite->setFlippedX(c.look.flipX);
    sprite->setBlendFunc(c.blend.blend);
    return sprite;
}

// A 4 x 4 square at whole pixels in the top-left corner of the target.
Sprite* probeSprite(Texture* texture, float targetHeight) {
    Sprite* probe = Sprite::createWithTexture(texture);
    probe->setAnchorPoint({0, 0});
    probe->setPosition(0, targetHeight - 4);
    return probe;
}

// Every pixel of the surface outside the probe's corner equals `ground`.
bool untouched(cairo_surface_t* surface, Pixel ground) {
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x)
            if (!(x < 4 && y < 4) && !(pixelAt(surface, x, y) == ground)) return false;
    return true;
}

bool probeExact(cairo_surface_t* surface) {
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (!(pixelAt(surface, x, y) == kProbe)) return false;
    return !(pixelAt(surface, 4, 4) == kProbe);
}

// A picture whose pixels cairo has been told are gone: every draw of it fails
// inside cairo. Its height tells one test's log line from another's.
Sprite* brokenSprite(int height) {
    // The pixels stay ours after the surface is finished, so the engine may
    // still look at them; only cairo refuses to draw from it.
    static unsigned char pixels[4 * kSide * (kSide + 1)] = {};
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, kSide);
    cairo_surface_t* gone = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, kSide, height, stride);
    cairo_surface_finish(gone);
    Texture* broken = Texture::createFromSurface(gone);
    Sprite* sprite = Sprite::createWithTexture(broken);
    broken->release();
    sprite->setPosition(kWide / 2.0f, kHigh / 2.0f);
    return sprite;
}

class RenderExtremesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Director::instance().setFrameSize(kWide, kHigh);
        Director::instance().setDesignResolution(kWide, kHigh);
        picture = scene_test::makeTexture(kSide, kSide, kPicture);
        probe = scene_test::makeTexture(4, 4, kProbe);
    }
    void TearDown() override {
        picture->release();
        probe->release();
        SceneTest::TearDown();
    }
    Texture* picture = nullptr;
    Texture* probe = nullptr;
};

}  // namespace

TEST_F(RenderExtremesTest, AnyScaleTurnFlipAndBlendIntoTheFrameLeavesItWhole) {
    scene_test::LogLines log;
    Sprite* probeNode = probeSprite(probe, kHigh);
    scene->addChild(probeNode, 1);
    for (const Case& c : allCases()) {
        SCOPED_TRACE(c.name());
        Sprite* sprite = pictureSprite(picture, c, {kWide / 2.0f, kHigh / 2.0f});
        scene->addChild(sprite);
        frames(1);
        cairo_surface_t* frame = Director::instance().frameSurface();
        ASSERT_EQ(cairo_surface_status(frame), CAIRO_STATUS_SUCCESS);
        if (c.drawn)
            EXPECT_FALSE(pixelAt(frame, kWide / 2, kHigh / 2) == kFrameGround);
        else
            EXPECT_TRUE(untouched(frame, kFrameGround));
        EXPECT_TRUE(probeExact(frame));
        sprite->removeFromParent(true);

        // The next frame, with only the probe, is whole and exact.
        frames(1);
        frame = Director::instance().frameSurface();
        ASSERT_EQ(cairo_surface_status(frame), CAIRO_STATUS_SUCCESS);
        EXPECT_TRUE(untouched(frame, kFrameGround));
        EXPECT_TRUE(probeExact(frame));
    }
    EXPECT_EQ(log.count("renderer:"), 0);
}

TEST_F(RenderExtremesTest, AnyScaleTurnFlipAndBlendIntoACanvasKeepsItTakingStamps) {
    scene_test::LogLines log;
    Sprite* probeNode = probeSprite(probe, kHigh);
    probeNode->retain();
    for (const Case& c : allCases()) {
        SCOPED_TRACE(c.name());
        RenderTexture* canvas = RenderTexture::create(kWide, kHigh);
        canvas->clear({kCanvasGround.r / 255.0f, kCanvasGround.g / 255.0f, kCanvasGround.b / 255.0f, 1});
        Sprite* sprite = pictureSprite(picture, c, {kWide / 2.0f, kHigh / 2.0f});
        canvas->begin();
        sprite->visit();
        canvas->end();
        ASSERT_EQ(cairo_surface_status(canvas->surface()), CAIRO_STATUS_SUCCESS);
        if (c.drawn)
            EXPECT_FALSE(pixelAt(canvas->surface(), kWide / 2, kHigh / 2) == kCanvasGround);
        else
            EXPECT_TRUE(untouched(canvas->surface(), kCanvasGround));

        // A stamp after it lands exactly.
        canvas->begin();
        probeNode->visit();
        canvas->end();
        ASSERT_EQ(cairo_surface_status(canvas->surface()), CAIRO_STATUS_SUCCESS);
        EXPECT_TRUE(probeExact(canvas->surface()));
        if (!c.drawn) {
            EXPECT_TRUE(untouched(canvas->surface(), kCanvasGround));
        }
    }
    probeNode->release();
    EXPECT_EQ(log.count("renderer:"), 0);
}

// A picture sent far off or blown up past where pixels can be placed draws nothing.
TEST_F(RenderExtremesTest, APictureFarOffOrHugeBreaksNothing) {
    scene_test::LogLines log;
    struct Far {
        Vec2 at;
        float scale;
    };
    const Far cases[] = {{{1e9f, 16}, 1}, {{-3e7f, 1e8f}, 1}, {{24, 16}, 1e7f}, {{24, 16}, 1e30f}};
    Sprite* probeNode = probeSprite(probe, kHigh);
    scene->addChild(probeNode, 1);
    for (const Far& c : cases) {
        SCOPED_TRACE(c.scale);
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setPosition(c.at.x, c.at.y);
        sprite->setScale(c.scale);
        RenderTexture* canvas = RenderTexture::create(kWide, kHigh);
        canvas->clear({kCanvasGround.r / 255.0f, kCanvasGround.g / 255.0f, kCanvasGround.b / 255.0f, 1});
        canvas->begin();
        sprite->visit();
        canvas->end();
        EXPECT_TRUE(untouched(canvas->surface(), kCanvasGround));

        scene->addChild(sprite);
        frames(1);
        ASSERT_EQ(cairo_surface_status(Director::instance().frameSurface()), CAIRO_STATUS_SUCCESS);
        EXPECT_TRUE(untouched(Director::instance().frameSurface(), kFrameGround));
        EXPECT_TRUE(probeExact(Director::instance().frameSurface()));
        sprite->removeFromParent(true);
    }
    EXPECT_EQ(log.count("renderer:"), 0);
}

// Should cairo still fail on a draw (here: a picture whose pixels were taken
// away), the canvas keeps what it held, says so once, and takes the next stamps.
TEST_F(RenderExtremesTest, ADrawThatFailsInCairoLeavesTheCanvasAsItWas) {
    scene_test::LogLines log;
    Sprite* brokenNode = brokenSprite(kSide);
    Sprite* probeNode = probeSprite(probe, kHigh);

    RenderTexture* canvas = RenderTexture::create(kWide, kHigh);
    canvas->clear({kCanvasGround.r / 255.0f, kCanvasGround.g / 255.0f, kCanvasGround.b / 255.0f, 1});
    for (int stamp = 0; stamp < 3; ++stamp) {
        canvas->begin();
        brokenNode->visit();
        canvas->end();
        ASSERT_EQ(cairo_surface_status(canvas->surface()), CAIRO_STATUS_SUCCESS);
        EXPECT_TRUE(untouched(canvas->surface(), kCanvasGround));
    }
    canvas->begin();
    probeNode->visit();
    canvas->end();
    EXPECT_TRUE(probeExact(canvas->surface()));
    EXPECT_TRUE(untouched(canvas->surface(), kCanvasGround));
    EXPECT_EQ(log.count("renderer:"), 1);
    EXPECT_EQ(log.count("drawing an unnamed 16x16 picture failed: the target surface has been finished"), 1);
}

// The same in the frame: the rest of it is drawn, and so is the next one,
// whether every frame is drawn whole or only where it changed.
TEST_F(RenderExtremesTest, ADrawThatFailsInCairoLeavesTheRestOfTheFrameWhole) {
    for (bool changesOnly : {false, true}) {
        SCOPED_TRACE(changesOnly ? "drawn where it changed" : "drawn whole");
        TearDown();
        SetUp();
        Director::instance().setDrawsChangesOnly(changesOnly);
        scene_test::LogLines log;
        Sprite* brokenNode = brokenSprite(kSide + 1);
        scene->addChild(brokenNode);
        scene->addChild(probeSprite(probe, kHigh), 1);
        for (int frame = 0; frame < 3; ++frame) {
            frames(1);
            ASSERT_EQ(cairo_surface_status(Director::instance().frameSurface()), CAIRO_STATUS_SUCCESS);
            EXPECT_TRUE(probeExact(Director::instance().frameSurface()));
            EXPECT_TRUE(untouched(Director::instance().frameSurface(), kFrameGround));
        }
        // Drawn whole, the picture is asked for again and cairo refuses it; the
        // failure is told once.
        if (!changesOnly) {
            EXPECT_EQ(log.count("renderer: drawing an unnamed 16x17 picture failed"), 1);
        }
    }
}
