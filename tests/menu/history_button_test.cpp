// The gallery button: out of sight and out of reach until a drawing has been
// saved to the gallery; then it grows in at 2 s and pulses.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/menu/main_menu.h"
#include "engine/scene/sprite.h"
#include "menu_host.h"
#include "menu_stage.h"

namespace menu_test {
namespace {

class HistoryButtonTest : public MenuStage {};

TEST_F(HistoryButtonTest, WithoutASavedDrawingItStaysAtScaleZeroAndEvenItsOwnPointDoesNotOpenTheGallery) {
    openMenu(/*drawingSaved=*/false);
    for (double t = 0.5; t <= 8.0; t += 0.5) {
        until(t);
        EXPECT_EQ(menu->historyButton->scaleX(), 0) << "at " << t << " s";
        EXPECT_EQ(menu->historyButton->scaleY(), 0) << "at " << t << " s";
    }
    EXPECT_EQ(menu->historyButton->runningActionCount(), 0u);
    // A box of no area still contains its own point.
    EXPECT_EQ(tapAndSee({101, 360}), Reaction::None);
}

TEST_F(HistoryButtonTest, WithASavedDrawingItComesIntoViewAtTwoSecondsAndPulsesBetweenItsTwoScales) {
    openMenu(/*drawingSaved=*/true);
    until(1.95);
    EXPECT_EQ(menu->historyButton->scaleX(), 0) << "hidden during the first pause";
    EXPECT_EQ(tapAndSee({101, 360}), Reaction::None);

    float widest = 0, narrowest = 10, tallest = 0, shortest = 10;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        frames(1);
        if (menuTime() < 3.0) continue;  // the first swing starts from 0
        const float x = menu->historyButton->scaleX(), y = menu->historyButton->scaleY();
        widest = std::max(widest, x);
        narrowest = std::min(narrowest, x);
        tallest = std::max(tallest, y);
        shortest = std::min(shortest, y);
    }
    EXPECT_NEAR(widest, 0.9f, 0.005f);
    EXPECT_NEAR(narrowest, 0.8f, 0.005f);
    EXPECT_NEAR(tallest, 1.1f, 0.005f);
    EXPECT_NEAR(shortest, 1.1f, 0.005f) << "its height stays at 1.1";
    EXPECT_EQ(tapAndSee({101, 360}), Reaction::History);
}

TEST(HistoryButtonOnTheHost, ATapOnItsPointOpensTheGalleryOnlyOnceADrawingIsSaved) {
    HostScript script;
    script.until(3.5).tap(101, 360).frames(2).dump();

    HostRun unsaved = runHost(script);
    ASSERT_EQ(unsaved.status, 0);
    EXPECT_EQ(unsaved.count(effectLine("OTHER BUTTON.mp3")), 0);
    EXPECT_EQ(unsaved.state("is_comefrom_home_screen_drawing"), "0");
    EXPECT_EQ(unsaved.scene(), "MainMenu");

    HostRun saved = runHost(script, {.drawingSaved = true});
    ASSERT_EQ(saved.status, 0);
    EXPECT_EQ(saved.count(effectLine("OTHER BUTTON.mp3")), 1);
    EXPECT_EQ(saved.state("is_comefrom_home_screen_drawing"), "1");
    EXPECT_EQ(saved.scene(), "Gallery");
}

}  // namespace
}  // namespace menu_test
