/*
 * Opens the language popup on a running main menu and taps it at design coordinates. The fixture
 * hangs a touch probe on the menu and the popup is added above it, so the probe's count tells
 * whether a tap got through. Results are read from the popup's members, the globals languagePopup
 * and languagePopupShown, the settings store and the recorder. A flag tap replaces the whole
 * scene, so the fixture's menu and probe pointers have to be renewed afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/game_state.h"
#include "game/menu/main_menu.h"
#include "game/app/java_class_paths.h"
#include "game/menu/language_popup.h"
#include "engine/core/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "shell_fixture.h"

namespace {

const std::string kActivity = std::string(kMainActivityClass) + ".";
const std::string kActivityResult = std::string(" ") + kReturnsMainActivity;
// Far outside the 1024 by 768 design area. Closing moves the popup to exactly this point instead
// of removing it.
constexpr engine::Vec2 kOffScreen{564654592.0f, 56456456.0f};

// A handler under the popup that would see any touch the popup let through.
class TouchProbe : public engine::Layer {
public:
    // The probe is returned autoreleased, so the caller adds it to a parent at once, before
    // another frame runs.
    static TouchProbe* create() {
        auto* probe = new TouchProbe();
        probe->init();
        probe->setTouchEnabled(true);
        probe->autorelease();
        return probe;
    }
    // Counts deliveries, not fingers: one call with several touches adds one.
    void touchesBegan(const std::vector<engine::Touch*>&) override { ++began; }
    int began = 0;
};

class LanguagePopupTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // At full height, so that design points are where the popup's buttons are.
        bannerSpacePercent = 100.0f;
        bannerSpacePending = false;
        engine::Director::instance().replaceScene(MainMenu::scene());
        // The replaced scene becomes the running one only with a frame, so the menu is looked up
        // after it.
        frames(1);
        menu = runningScreen<MainMenu>();
        ASSERT_NE(menu, nullptr);
        probe = TouchProbe::create();
        menu->addChild(probe);
        frames(1);
    }
    void TearDown() override {
        // The store is shared by the process and the flag tests leave a chosen language in it, so
        // the choice is switched off again.
        engine::SettingsStore::instance().setBool(kIsLocalAppLanguage, false);
        ShellTest::TearDown();
    }

    // As the main menu's language button does.
    LanguagePopup* openPopup() {
        languagePopupShown = 1;
        languagePopup = LanguagePopup::create();
        // The high order puts the popup above the probe, which was added with the default order.
        // Otherwise the probe's count would say nothing about blocking.
        menu->addChild(languagePopup, 100001);
        frames(1);
        // Opening makes host calls of its own; clearing them lets a test compare the lists with
        // its own taps alone.
        recorder.clear();
        return languagePopup;
    }

    MainMenu* menu = nullptr;
    TouchProbe* probe = nullptr;
};

TEST_F(LanguagePopupTest, OpeningHidesThePromotionAndLaysTheFlagsOnTheirGrid) {
    languagePopupShown = 1;
    recorder.clear();
    // Created directly and not through openPopup, which would clear the two host calls that are
    // checked next.
    LanguagePopup* popup = LanguagePopup::create();
    EXPECT_EQ(recorder.javaCalls(), (std::vector<std::string>{kActivity + "hideMore" + kActivityResult,
                                                              kActivity + "mainScreenFalse" + kActivityResult}));
    const engine::Vec2 grid[] = {{310, 640}, {510, 640}, {710, 640}, {310, 490}, {510, 490}, {710, 490},
                                 {310, 320}, {510, 320}, {710, 320}, {310, 170}, {510, 170}};
    // Flags run left to right in columns 310, 510 and 710, then down a row: k = 4 is the middle of
    // the second row, {510, 490}. Eleven flags leave the last row one short.
    for (int k = 0; k < LanguagePopup::kFlagCount; ++k) {
        EXPECT_EQ(popup->flagMenus[k]->position(), grid[k]) << k;
        EXPECT_EQ(popup->flagItems[k]->tag(), k);
        EXPECT_FLOAT_EQ(popup->flagItems[k]->scale(), 0.5f);
    }
    // The array has a slot beyond the last flag, and it has to stay null.
    EXPECT_EQ(popup->flagItems[LanguagePopup::kFlagCount], nullptr);
    EXPECT_EQ(popup->closeMenu->position(), (engine::Vec2{815, 715}));
    EXPECT_EQ(popup->closeItem->tag(), 1001);
    EXPECT_EQ(popup->blockerMenu->position(), (engine::Vec2{512, 384}));
    EXPECT_EQ(popup->blockerItem->tag(), 1000);
    EXPECT_EQ(popup->windowSize, (engine::Size{1024, 768}));
}

TEST_F(LanguagePopupTest, EachFlagStoresItsLanguageTellsTheHostAndRebuildsTheMainMenu) {
    const engine::Vec2 grid[] = {{310, 640}, {510, 640}, {710, 640}, {310, 490}, {510, 490}, {710, 490},
                                 {310, 320}, {510, 320}, {710, 320}, {310, 170}, {510, 170}};
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    for (int k = 0; k < LanguagePopup::kFlagCount; ++k) {
        SCOPED_TRACE("flag " + std::to_string(k));
        // Reset in each round, so that the true value found after the tap comes from this flag and
        // not from the one before.
        settings.setBool(kIsLocalAppLanguage, false);
        LanguagePopup* popup = openPopup();
        // No frame is run until the checks are done: the old menu and popup are still there, and
        // `popup` can be read.
        tap(grid[k]);
        EXPECT_EQ(recorder.audioLines().front(), "audio: effect \"other button.mp3\"");
        EXPECT_EQ(recorder.javaCalls().front(), kActivity + "call_multilang (Ljava/lang/String;)V " + std::to_string(k));
        EXPECT_TRUE(settings.getBool(kIsLocalAppLanguage));
        EXPECT_EQ(settings.getInt(kMyLanguageCode), k);
        EXPECT_EQ(engine::SettingsStore(settings.path()).getInt(kMyLanguageCode), k) << "flushed";
        EXPECT_EQ(languagePopupShown, 0);
        EXPECT_EQ(popup->position(), kOffScreen);
        EXPECT_EQ(probe->began, 0) << "nothing beneath saw the tap";

        frames(1);
        MainMenu* rebuilt = runningScreen<MainMenu>();
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_NE(rebuilt, menu) << "a new main menu";
        EXPECT_EQ(languagePopup, nullptr) << "the old popup went with its main menu";
        // The old menu and its probe went with the replaced scene. Without new pointers the next
        // openPopup would add its popup to a menu that no longer runs.
        menu = rebuilt;
        probe = TouchProbe::create();
        menu->addChild(probe);
        frames(1);
    }
}

TEST_F(LanguagePopupTest, TheCloseButtonMovesThePopupAwayAndAllowsThePromotionAgain) {
    LanguagePopup* popup = openPopup();
    engine::Scene* running = runningScene();
    tap({815, 715});
    // Names are compared exactly: the close button asks for the upper-case file name, a flag for
    // the lower-case one.
    EXPECT_EQ(recorder.audioLines(), std::vector<std::string>{"audio: effect \"OTHER BUTTON.mp3\""});
    EXPECT_EQ(recorder.javaCalls(), (std::vector<std::string>{kActivity + "mainScreenTrue" + kActivityResult,
                                                              kActivity + "showMore" + kActivityResult}));
    EXPECT_EQ(popup->position(), kOffScreen);
    EXPECT_EQ(languagePopupShown, 0);
    // A scene change asked for by the tap would take effect within these frames, so an unchanged
    // scene shows that none was.
    frames(2);
    EXPECT_EQ(runningScene(), running);
    EXPECT_EQ(popup->parent(), menu) << "still a child of the main menu";
    EXPECT_EQ(languagePopup, popup);
}

TEST_F(LanguagePopupTest, TouchesOffTheButtonsDoNothingAndReachNothingBeneath) {
    LanguagePopup* popup = openPopup();
    // The first three points lie in the gaps of the grid: {410, 565} is midway between columns 310
    // and 510 and rows 640 and 490. The last two are near corners of the screen.
    const engine::Vec2 misses[] = {{410, 565}, {510, 405}, {610, 245}, {50, 50}, {1000, 740}};
    for (engine::Vec2 at : misses) tap(at);
    frames(2);
    EXPECT_TRUE(recorder.audioLines().empty());
    EXPECT_TRUE(recorder.javaCalls().empty());
    EXPECT_EQ(probe->began, 0);
    EXPECT_EQ(languagePopupShown, 1);
    EXPECT_EQ(popup->position(), (engine::Vec2{0, 0}));
}

TEST_F(LanguagePopupTest, OpeningTwiceLeavesTwoPopupsAndLangOnTheLast) {
    LanguagePopup* first = openPopup();
    // Closing leaves the first popup as a child off the screen, so the second joins it, and the
    // global has to point to the newer one.
    tap({815, 715});
    LanguagePopup* second = openPopup();
    EXPECT_EQ(languagePopup, second);
    EXPECT_EQ(first->parent(), menu);
    EXPECT_EQ(second->parent(), menu);
    EXPECT_EQ(first->position(), kOffScreen);
    EXPECT_EQ(second->position(), (engine::Vec2{0, 0}));
}

TEST_F(LanguagePopupTest, LangIsClearedWhenItsMainMenuGoes) {
    openPopup();
    engine::Director::instance().replaceScene(engine::Scene::create());
    // The popup is destroyed with its menu, and the global has to become null by then, or it would
    // point to a dead object.
    frames(2);
    EXPECT_EQ(languagePopup, nullptr);
    EXPECT_EQ(languagePopupShown, 0);
}

}  // namespace
