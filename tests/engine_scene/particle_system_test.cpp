/*
 * Runs particle systems through scene frames and checks how their settings, births and deaths turn
 * out. Settings arrive in two ways: writeDescription() puts a plist into the test's assets for
 * ParticleSystem::create() to read back by name, or a test fills in a Config and skips the file. A
 * system is added to the scene before time passes, and the expected counts follow from rate, life
 * and the number of frames stepped. The later fixture sends extreme numbers along the same two
 * ways and checks the limits.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::SceneTest;

namespace {

class ParticleSystemTest : public SceneTest {
protected:
    // A description with the given extra entries (already in plist form).
    void writeDescription(const std::string& name, const std::string& entries) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement;
        // create() can read the whole file straight afterwards.
        std::ofstream(assetFile(name))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>\n"
            << entries << "</dict></plist>\n";
    }
    // std::to_string writes fixed notation with six decimals: 0.75 becomes 0.750000 and 1e30 a
    // long row of digits, so exponents, inf and nan need number() below.
    static std::string real(const char* key, double value) {
        return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>\n";
    }
};

TEST_F(ParticleSystemTest, ReadsItsDescription) {
    writeDescription("sparkle.plist", real("emissionRate", 40) + real("duration", 2.5) + real("life", 0.75) +
                                          real("gravityY", -30) + real("startColorRed", 0.25) +
                                          real("endColorAlpha", 0.5) + real("sourcePositionVarianceX", 6) +
                                          "<key>maxParticles</key><integer>20</integer>\n"
                                          "<key>blendSource</key><string>ONE</string>\n"
                                          "<key>blendDestination</key><string>ONE_MINUS_SRC_ALPHA</string>\n");
    ParticleSystem* system = ParticleSystem::create("sparkle.plist");
    const ParticleSystem::Config& config = system->config();
    EXPECT_FLOAT_EQ(config.emissionRate, 40);
    EXPECT_FLOAT_EQ(config.duration, 2.5f);
    EXPECT_FLOAT_EQ(config.life, 0.75f);
    EXPECT_FLOAT_EQ(config.gravityY, -30);
    EXPECT_FLOAT_EQ(config.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(config.startColor.g, 1) << "absent keys keep their defaults";
    EXPECT_FLOAT_EQ(config.endColor.a, 0.5f);
    EXPECT_FLOAT_EQ(config.sourceVarianceX, 6);
    EXPECT_EQ(config.maxParticles, 20u);
    EXPECT_EQ(system->blendFunc(), kBlendPremultipliedOver);
}

TEST_F(ParticleSystemTest, AnUnknownBlendNameKeepsTheDefaultWithOneLogLine) {
    // Only the source factor is named. The result must still be the whole default pair, and the
    // absent destination key must not add a second log line.
    writeDescription("odd.plist", "<key>blendSource</key><string>DST_COLOR</string>\n");
    scene_test::LogLines log;
    ParticleSystem* system = ParticleSystem::create("odd.plist");
    EXPECT_EQ(system->blendFunc(), kBlendAdditive);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMostAlive) {
    ParticleSystem::Config config;
    // At 60 births a second, 40 frames would bring about 39 particles, and with a life of 10
    // seconds none dies in that time. Only the limit can hold the count at exactly 10.
    config.maxParticles = 10;
    config.emissionRate = 60;
    config.life = 10;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    scene->addChild(system);
    frames(40);
    EXPECT_EQ(system->particleCount(), 10u);

    config.maxParticles = 0;
    ParticleSystem* none = ParticleSystem::createWithConfig(config);
    scene->addChild(none);
    frames(20);
    EXPECT_EQ(none->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateForItsDurationThenFinishesAndRemovesItself) {
    // Sixty a second for half a second makes about 30 births. The life of one second outlasts the
    // emission, so the test can see the system inactive while its particles still live.
    writeDescription("burst.plist", real("emissionRate", 60) + real("duration", 0.5) + real("life", 1) +
                                        real("speed", 50) + real("angleVariance", 180) +
                                        "<key>maxParticles</key><integer>100</integer>\n");
    ParticleSystem* system = ParticleSystem::create("burst.plist");
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    frames(16);  // the first frame only starts its clock
    // Fifteen counted frames at one birth per frame; the margin of 2 allows for rounding in the
    // summed frame times.
    EXPECT_NEAR(system->particleCount(), 15, 2);
    EXPECT_TRUE(system->isActive());
    // Now about 0.75 seconds in: emission ended at 0.5, and the oldest particle has not reached
    // its one second, so nearly all 30 are still there.
    frames(30);
    EXPECT_FALSE(system->isActive()) << "its half second is over";
    EXPECT_NEAR(system->particleCount(), 29, 3);
    // The last births, at about 0.5 seconds, are dead by 1.5, and this runs to about 1.75. The
    // system may be destroyed by then, so only the scene is asked from here on.
    frames(60);
    EXPECT_TRUE(scene->children().empty()) << "gone once its last particle died";
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndResetStartsOver) {
    ParticleSystem::Config config;
    config.maxParticles = 50;
    config.emissionRate = 30;
    config.life = 0.5f;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    scene->addChild(system);
    // About 19 frames at 30 a second give nine or ten births, all younger than the half second of
    // life.
    frames(20);
    ASSERT_GT(system->particleCount(), 5u);
    system->stopSystem();
    unsigned live = system->particleCount();
    frames(1);
    // Not an exact match, because a particle may die in this very frame; what must not happen is a
    // birth.
    EXPECT_LE(system->particleCount(), live);
    // Together with the frame before, 41 frames or about 0.68 seconds, longer than the life of the
    // youngest particle at the stop.
    frames(40);
    EXPECT_EQ(system->particleCount(), 0u);
    // The system is still a child of the scene, so a reset alone must be enough to start it
    // emitting again.
    system->resetSystem();
    frames(20);
    EXPECT_GT(system->particleCount(), 5u);
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmittedWhenTheSystemMoves) {
    ParticleSystem::Config config;
    config.maxParticles = 50;
    config.emissionRate = 60;
    config.life = 10;
    config.startSize = 8;
    // Opaque at the end of life too, so that the particles cannot fade out before they are drawn.
    config.endColor = {1, 1, 1, 1};
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setPosition(10, 10);
    scene->addChild(system);
    frames(10);
    // Stopped before the move, so every particle was born around (10, 10), the middle of the
    // canvas below, and none at the parking place.
    system->stopSystem();
    system->setPosition(100000, 10000);  // parked far away, as the game does

    RenderTexture* canvas = RenderTexture::create(20, 20);
    canvas->begin();
    // Drawn through its parent, as the scene draws it.
    scene->visit();
    canvas->end();
    // Particles that followed their system would fall outside the canvas and cover nothing. One
    // 8-pixel particle spans up to 64 pixels, so 30 leaves room for its shape.
    EXPECT_GT(scene_test::coveredPixels(canvas->surface()), 30);
}

TEST_F(ParticleSystemTest, MissingDescriptionGivesAnEmptyNodeAndOneLogLine) {
    scene_test::LogLines log;
    ParticleSystem* system = ParticleSystem::create("CompletionParticle.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    scene->addChild(system);
    // A failed load must still leave a node that can be added and stepped like any other, only
    // without births.
    frames(30);
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, OnTheScreenEveryStepIsDrawnParkedFarAwayNone) {
    ParticleSystem::Config config;
    config.maxParticles = 50;
    config.emissionRate = 60;
    config.life = 0.5f;
    config.startSize = 8;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setPosition(500, 400);
    scene->addChild(system);
    frames(10);
    // Steps the director the given number of times and returns how many of those steps drew a
    // picture.
    auto drawnOf = [](int count) {
        int drawn = 0;
        for (int i = 0; i < count; ++i) drawn += Director::instance().stepDrawingIfChanged(scene_test::kFrame) ? 1 : 0;
        return drawn;
    };
    EXPECT_EQ(drawnOf(10), 10);
    // Still emitting, but where nobody sees it, once the ones on the screen have died.
    system->setPosition(100000, 10000);
    // The result is dropped on purpose: these 40 steps, about 0.67 seconds, let the particles born
    // on the screen live out their half second, and drawing meanwhile is expected.
    drawnOf(40);
    // Without this the zero below could simply mean an empty system; it must be the place that
    // stops the drawing.
    ASSERT_GT(system->particleCount(), 5u);
    EXPECT_EQ(drawnOf(30), 0);
}

}  // namespace

namespace {

class HostileParticleDescriptionTest : public ParticleSystemTest {
protected:
    // The text goes in unchanged and the element type is free, which allows values such as nan,
    // 1e12 or a negative integer.
    static std::string number(const char* key, const char* type, const char* text) {
        return std::string("<key>") + key + "</key><" + type + ">" + text + "</" + type + ">\n";
    }
};

// Numbers that would hang the emission loop, ask for billions of particles or
// cast out of range are clamped to what docs/particles.md allows; a value that
// is not finite keeps the default.
TEST_F(HostileParticleDescriptionTest, NumbersAreCheckedAndClampedWithOneLogLineEach) {
    struct Case {
        std::string entry;
        unsigned maxParticles;
        float emissionRate;
    };
    // Infinity and nan fall back to the default of 0, 1e12 and 4e9 come down to 10000, and
    // negatives rise to 0. The last value, 12.9, is within range and is only cut to 12.
    const std::vector<Case> cases = {
        {number("emissionRate", "real", "inf"), 50, 0},
        {number("emissionRate", "real", "1e12"), 50, 10000},
        {number("emissionRate", "real", "-5"), 50, 0},
        {number("maxParticles", "real", "4e9"), 10000, 60},
        {number("maxParticles", "integer", "-1"), 0, 60},
        {number("maxParticles", "integer", "-20"), 0, 60},
        {number("maxParticles", "real", "nan"), 0, 60},
        {number("maxParticles", "real", "12.9"), 12, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const bool ratePresent = c.entry.find("emissionRate") != std::string::npos;
        // The key not under test gets a plain value, 50 or 60, and a life of 100 seconds rules out
        // deaths. Each round overwrites the same file, so create() has to read it afresh.
        writeDescription("hostile.plist", c.entry + (ratePresent ? number("maxParticles", "integer", "50")
                                                                  : number("emissionRate", "real", "60")) +
                                              real("life", 100));
        scene_test::LogLines log;
        ParticleSystem* system = ParticleSystem::create("hostile.plist");
        EXPECT_EQ(system->config().maxParticles, c.maxParticles);
        EXPECT_FLOAT_EQ(system->config().emissionRate, c.emissionRate);
        // Cutting 12.9 to 12 is no clamping, so that case alone must log nothing.
        EXPECT_EQ(log.lines().size(), c.entry.find("12.9") == std::string::npos ? 1u : 0u);
        scene->addChild(system);
        frames(3);
        EXPECT_LE(system->particleCount(), c.maxParticles);
        system->removeFromParent(true);
    }

    // Each value lies beyond a limit: a life of -4 rises to 0, a variance of 1e30 falls to 3600,
    // and a red of 3 becomes 1. For endSize and duration, -1 is a marker rather than an amount, so
    // -7 and -20 both become -1.
    writeDescription("ranges.plist", real("life", -4) + real("lifeVariance", 1e30) + real("startSize", 1e30) +
                                         real("endSize", -7) + real("startColorRed", 3) + real("duration", -20) +
                                         real("speed", -1e30) + real("rotationEnd", 1e30));
    ParticleSystem* system = ParticleSystem::create("ranges.plist");
    const ParticleSystem::Config& config = system->config();
    EXPECT_FLOAT_EQ(config.life, 0);
    EXPECT_FLOAT_EQ(config.lifeVariance, 3600);
    EXPECT_FLOAT_EQ(config.startSize, 4096);
    EXPECT_FLOAT_EQ(config.endSize, -1) << "any negative end size keeps the start size";
    EXPECT_FLOAT_EQ(config.startColor.r, 1);
    EXPECT_FLOAT_EQ(config.duration, -1) << "any negative duration emits for ever";
    EXPECT_FLOAT_EQ(config.speed, -100000);
    EXPECT_FLOAT_EQ(config.rotationEnd, 36000);
}

// However large a frame's time, one frame emits at most what fits.
TEST_F(HostileParticleDescriptionTest, OneLongFrameEmitsNoMoreThanFits) {
    ParticleSystem::Config config;
    config.maxParticles = 100;
    config.emissionRate = 10000;
    // Longer than the frame, so that the frame's births are still alive after it.
    config.life = 1e12f;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    scene->addChild(system);
    // Called directly, because frames() cannot pass a time of the test's choosing. The rate would
    // call for 1e13 births here, so the loop has to be bounded by the room left.
    system->update(1e9f);
    EXPECT_EQ(system->particleCount(), 100u);
    // An ordinary frame calls for about 167 more births, but the system is full and must stay at
    // 100.
    system->update(1.0f / 60);
    EXPECT_EQ(system->particleCount(), 100u);
}

}  // namespace
