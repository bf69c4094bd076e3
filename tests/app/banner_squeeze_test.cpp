/*
 * Checks how a host's request for banner space squeezes a screen vertically. A request stores a
 * signed percentage and raises a pending flag, both globals shared by the screens. A screen's
 * scheduled check takes the flag and animates to the new height, while the at-once form sets scale
 * and anchor directly. The tests step frames by hand to move the animation on, and the last one
 * sends requests from a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

#include "game/app/banner_space.h"
#include "game/app/game_state.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "shell_fixture.h"

namespace {

using shell_test::ShellTest;

// A screen squeezed the way every game screen is: applyBannerSpace every frame,
// applyBannerSpaceAtOnce once.
class SqueezedScreen : public engine::Layer {
public:
    static SqueezedScreen* create(BannerSqueezeStyle style) {
        auto* screen = new SqueezedScreen();
        screen->style_ = style;
        screen->init();
        // The reference from new is given up later, so the screen needs a parent soon; addScreen
        // adds it to the scene straight away.
        screen->autorelease();
        return screen;
    }
    void applyBannerSpace() { squeezeForBanner(this, style_); }
    void applyBannerSpaceAtOnce() { squeezeForBannerAtOnce(this, style_); }
    // The at-once call gives a screen opened after an earlier request the right height from the
    // start; the scheduled check handles requests that come later.
    void startSqueezing() {
        schedule(&SqueezedScreen::applyBannerSpace);
        applyBannerSpaceAtOnce();
    }

private:
    BannerSqueezeStyle style_ = BannerSqueezeStyle::Standard;
};

class BannerSqueezeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // These globals outlive a test, so they go back to full height with nothing pending.
        bannerSpacePercent = 100.0f;
        bannerSpacePending = false;
    }

    SqueezedScreen* addScreen(BannerSqueezeStyle style = BannerSqueezeStyle::Standard) {
        SqueezedScreen* screen = SqueezedScreen::create(style);
        scene->addChild(screen);
        return screen;
    }
};

// Anchors are fractions of the node's size. Scaling about y = 1 keeps the top edge in place and
// frees space at the bottom; y = 0 does the reverse.
constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kBottom{0.5f, 0};

// `factor` is the stored value without its sign, divided by 100: "-91" is stored as -90 and gives
// 0.9. The picker anchor belongs to the TopEdgeAlways style, which ignores the sign.
struct RequestCase {
    const char* text;
    float stored;
    engine::Vec2 standardAnchor;
    engine::Vec2 pickerAnchor;
    float factor;
};

// The host's number n is stored as n + 1; the sign picks the edge that stays.
const RequestCase kAccepted[] = {
    {"89", 90, kTop, kTop, 0.9f},
    {"-91", -90, kBottom, kTop, 0.9f},
    {"99", 100, kTop, kTop, 1.0f},
    {"0", 1, kTop, kTop, 0.01f},
    {"-2", -1, kBottom, kTop, 0.01f},
    {"-101", -100, kBottom, kTop, 1.0f},
    {"  49 ", 50, kTop, kTop, 0.5f},
    {"+74", 75, kTop, kTop, 0.75f},
    // Read as atoi reads: the leading whole number, whatever follows it.
    {"90.0", 91, kTop, kTop, 0.91f},
    {"90%", 91, kTop, kTop, 0.91f},
    {" 7", 8, kTop, kTop, 0.08f},
    {"+5", 6, kTop, kTop, 0.06f},
    {"12abc", 13, kTop, kTop, 0.13f},
    {"4 2", 5, kTop, kTop, 0.05f},
    {"-49.9", -48, kBottom, kTop, 0.48f},
};

TEST_F(BannerSqueezeTest, AcceptedRequestsAnimateEachStyleToTheirHeightAndEdge) {
    for (const RequestCase& c : kAccepted) {
        for (BannerSqueezeStyle style : {BannerSqueezeStyle::Standard, BannerSqueezeStyle::TopEdgeAlways}) {
            SCOPED_TRACE(std::string(c.text) + (style == BannerSqueezeStyle::Standard ? " standard" : " picker"));
            SqueezedScreen* screen = addScreen(style);
            screen->startSqueezing();
            frames(1);  // the every-frame check starts its clock
            // Drops what start-up logged, so the counts below belong to this request.
            recorder.clear();
            requestBannerSpace(c.text);
            EXPECT_EQ(bannerSpacePercent.load(), c.stored);
            EXPECT_TRUE(bannerSpacePending.load());
            // The log names the host's number, one below the stored value: "-49.9" is stored as
            // -48 and logged as -49.
            EXPECT_EQ(recorder.logCount(std::to_string(static_cast<int>(c.stored) - 1) + " View Scale"), 1u);

            frames(1);  // the check runs and starts the 0.5 s scale
            EXPECT_FALSE(bannerSpacePending.load());
            EXPECT_EQ(screen->anchorPoint(), style == BannerSqueezeStyle::Standard ? c.standardAnchor : c.pickerAnchor);
            frames(15);
            if (c.factor != 1.0f) {
                EXPECT_GT(std::fabs(screen->scaleY() - 1.0f), 0.0f) << "still moving";
            }
            frames(30);
            EXPECT_NEAR(screen->scaleY(), c.factor, 1e-6);
            EXPECT_FLOAT_EQ(screen->scaleX(), 1.0f);
            char done[64];
            std::snprintf(done, sizeof done, "My Scaleing Done %f", c.factor);
            // The Standard style logs the end of its scale and the other does not. %f prints six
            // decimals, so 0.9 reads 0.900000.
            EXPECT_EQ(recorder.logCount(done), style == BannerSqueezeStyle::Standard ? 1u : 0u);
            // A screen left in the scene would go on checking and could take the next round's
            // request.
            screen->removeFromParent();
        }
    }
}

TEST_F(BannerSqueezeTest, RefusedRequestsChangeNothing) {
    // No leading number, or one whose n + 1 is no height between 1 and 100 per cent.
    const char* refused[] = {"abc", "-1", "100", "-102", "", "- 5", ".5", "%90", "99999999999999999999",
                             "-99999999999999999999"};
    // "-1" would be stored as 0, "100" as 101 and "-102" as -101. "- 5" has a space between sign
    // and digit, and the twenty-digit numbers overflow an integer.
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        recorder.clear();
        requestBannerSpace(text);
        EXPECT_EQ(bannerSpacePercent.load(), 100.0f);
        EXPECT_FALSE(bannerSpacePending.load());
        EXPECT_EQ(recorder.logCount("refused"), 1u);
        EXPECT_EQ(recorder.logCount("View Scale"), 0u);
    }
    // The Java bridge passes a null text on, so the request must cope with having nothing to read.
    requestBannerSpace(nullptr);
    EXPECT_FALSE(bannerSpacePending.load());
}

TEST_F(BannerSqueezeTest, InitAppliesTheCurrentValueAtOnceAndTakesAPendingRequest) {
    // Made before the screen exists, so the request is still pending when the screen first applies
    // it.
    requestBannerSpace("-91");
    SqueezedScreen* screen = addScreen();
    recorder.clear();
    screen->applyBannerSpaceAtOnce();
    EXPECT_EQ(screen->anchorPoint(), kBottom);
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.9f);
    EXPECT_FALSE(bannerSpacePending.load());
    EXPECT_EQ(recorder.logCount("My Scaleing Done 0.900000"), 1u);

    // With nothing pending it still applies the value, without animation.
    SqueezedScreen* later = addScreen(BannerSqueezeStyle::TopEdgeAlways);
    later->applyBannerSpaceAtOnce();
    // The stored value is still -90, whose sign would pick the bottom edge, but this style keeps
    // the top.
    EXPECT_EQ(later->anchorPoint(), kTop);
    EXPECT_FLOAT_EQ(later->scaleY(), 0.9f);
    EXPECT_EQ(later->runningActionCount(), 0u);
}

TEST_F(BannerSqueezeTest, FullHeightUntilTheFirstRequest) {
    SqueezedScreen* screen = addScreen();
    screen->startSqueezing();
    // Gives the scheduled check 40 chances to start an action although nothing is pending.
    frames(40);
    EXPECT_EQ(screen->anchorPoint(), kTop);
    EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f);
    EXPECT_EQ(screen->runningActionCount(), 0u);
}

TEST_F(BannerSqueezeTest, ARequestDuringTheAnimationEndsAtTheLatestHeight) {
    SqueezedScreen* screen = addScreen();
    screen->startSqueezing();
    requestBannerSpace("49");
    frames(10);
    // Comes while the scale towards 0.5 is under way; the screen must end at 79 + 1 = 80 per cent.
    requestBannerSpace("79");
    frames(40);
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.8f);
}

TEST_F(BannerSqueezeTest, OnlyTheFirstScreenToCheckAppliesARequest) {
    SqueezedScreen* first = addScreen();
    SqueezedScreen* second = addScreen();
    first->startSqueezing();
    second->startSqueezing();
    requestBannerSpace("59");
    frames(40);
    // The first check to run clears the shared flag, so the other screen finds nothing pending.
    // Which one runs first is left open, and the test asks just that exactly one has moved.
    const bool firstApplied = first->scaleY() < 1.0f;
    const bool secondApplied = second->scaleY() < 1.0f;
    EXPECT_NE(firstApplied, secondApplied);
    EXPECT_FLOAT_EQ(std::min(first->scaleY(), second->scaleY()), 0.6f);
}

// The host's thread sends requests while the engine thread runs frames; once
// the host stops, the screen always ends at the last request it sent.
TEST_F(BannerSqueezeTest, TheLastRequestFromAnotherThreadAlwaysWins) {
    SqueezedScreen* screen = addScreen();
    screen->startSqueezing();
    // A fixed seed repeats the same numbers in each run, though the timing between the threads
    // still varies.
    std::mt19937 random(12345);
    for (int round = 0; round < 60; ++round) {
        const int requests = 1 + static_cast<int>(random() % 300);
        const int seed = static_cast<int>(random());
        std::atomic<bool> hostDone{false};
        std::atomic<int> last{0};
        // Requests arrive while frames run, so one can land in the middle of the screen's check.
        std::thread host([&] {
            std::mt19937 numbers(seed);
            for (int i = 0; i < requests; ++i) {
                // -101..-2 and 0..99: every accepted text
                int n = static_cast<int>(numbers() % 200) - 101;
                // -1 would be stored as 0 and refused, and `last` would then name a request that
                // never took effect.
                if (n == -1) n = 42;
                requestBannerSpace(std::to_string(n).c_str());
                last = n;
            }
            hostDone = true;
        });
        while (!hostDone) frames(1);
        host.join();
        // No request can come after the join, so these frames let the last 0.5 s scale finish.
        frames(35);
        // The sign is kept to pick the edge: -91 gives -90, which means 0.9 at the bottom.
        const int percent = last + 1;
        SCOPED_TRACE("round " + std::to_string(round) + ", last " + std::to_string(last));
        EXPECT_NEAR(screen->scaleY(), std::abs(percent) / 100.0f, 1e-6);
        EXPECT_EQ(screen->anchorPoint(), percent < 0 ? kBottom : kTop);
        EXPECT_FALSE(bannerSpacePending.load());
    }
}

}  // namespace
