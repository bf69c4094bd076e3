// The result buttons: next starts a race on the next picture, home and the
// back key go to the main menu, the settings button slides the sound switch
// out and back, and the sound switch turns the music off and on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/BannerSqueeze.h"
#include "Classes/GameGlobals.h"
#include "Classes/TwoPlayer.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/render_texture.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

constexpr engine::Vec2 kNext{916, 712};
constexpr engine::Vec2 kHome{800, 712};
constexpr engine::Vec2 kSettings{100, 700};
constexpr engine::Vec2 kSoundOpen{100, 600};

class RaceButtons : public RaceStage {
protected:
    // A race on `picture` run to its result.
    void raceToTheEnd(int picture) {
        openRace(picture);
        startRace();
        finishPlayer(0);
        finishPlayer(1);
        clearAudio();
    }
};

TEST_F(RaceButtons, NextStartsAFreshRaceOnTheNextPicture) {
    raceToTheEnd(4);
    drag({100, 100}, {200, 200}, 4);
    tap(kNext);
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 1);
    frames(1);
    TwoPlayer* fresh = runningRace();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, race);
    EXPECT_EQ(object_check2, 5);
    EXPECT_EQ(fresh->countdown_value, 3);
    EXPECT_EQ(fresh->settings_state, 1);
    EXPECT_EQ(fresh->final_vocal_flag, 0);
    EXPECT_EQ(point2, 0);
    EXPECT_EQ(point3, 0);
    EXPECT_EQ(opaquePixelsIn(fresh->canvas_textures[0]->surface(), 0, 0, 512, 640), 0);
    EXPECT_EQ(pictureOf(fresh->vs_pictures[0][5]), "VS_main_5.png");
}

TEST_F(RaceButtons, NextAfterTheThirtiethPictureGoesBackToTheFirst) {
    raceToTheEnd(30);
    tap(kNext);
    frames(1);
    EXPECT_EQ(object_check2, 1);
    ASSERT_NE(runningRace(), nullptr);
    EXPECT_EQ(pictureOf(runningRace()->vs_pictures[1][1]), "VS_main_1.png");
}

TEST_F(RaceButtons, HomeGoesToTheMainMenuAndTheNextRaceMovesOn) {
    raceToTheEnd(9);
    tap(kHome);
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 1);
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld");
    openRace(object_check2 + 1);
    EXPECT_EQ(object_check2, 10);
}

TEST_F(RaceButtons, TheBackKeyLeavesForTheMainMenuDuringTheRaceAndAfterIt) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        if (finished) {
            raceToTheEnd(1);
        } else {
            openRace(1);
            startRace();
            down({100, 100});
        }
        clearAudio();
        back();
        frames(1);
        EXPECT_EQ(runningScreen(), "HelloWorld");
        ASSERT_FALSE(audioLines().empty());
        EXPECT_EQ(audioLines().front(), "audio: effects stop");
    }
}

TEST_F(RaceButtons, UntilBothHaveFinishedTheButtonsTakeNoTouch) {
    openRace(1);
    startRace();
    finishPlayer(0);
    clearAudio();
    for (const engine::Vec2 at : {kNext, kSettings}) tap(at, 1);
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 0);
    // Home lies on player 2's knob, which the tap only arms.
    tap(kHome, 1);
    frames(1);
    EXPECT_EQ(runningRace(), race);
    EXPECT_EQ(race->settings_state, 1);
}

TEST_F(RaceButtons, TheSettingsButtonSlidesTheSoundSwitchOutAndBack) {
    raceToTheEnd(1);
    EXPECT_FALSE(race->sound_item->isEnabled());
    tap(kSettings);
    EXPECT_EQ(race->settings_state, 2);
    EXPECT_TRUE(race->sound_item->isVisible());
    const double tappedAt = raceTime();
    until(tappedAt + 1.25);
    EXPECT_FALSE(race->sound_item->isEnabled());
    until(tappedAt + 1.35);
    EXPECT_EQ(race->sound_item->position(), kSoundOpen);
    EXPECT_TRUE(race->sound_item->isEnabled());
    EXPECT_FALSE(race->share_item->isEnabled());

    tap(kSettings);
    EXPECT_EQ(race->settings_state, 1);
    until(raceTime() + 1.4);
    EXPECT_EQ(race->sound_item->position(), kSettings);
    EXPECT_FALSE(race->sound_item->isVisible());
    EXPECT_FALSE(race->share_item->isVisible());
}

TEST_F(RaceButtons, OpeningAndClosingInQuickSuccessionLeavesTheSwitchHiddenUnderTheButton) {
    raceToTheEnd(1);
    tap(kSettings);
    frames(6);
    tap(kSettings);
    until(raceTime() + 1.6);
    EXPECT_EQ(race->settings_state, 1);
    EXPECT_EQ(race->sound_item->position(), kSettings);
    EXPECT_FALSE(race->sound_item->isVisible());
}

TEST_F(RaceButtons, TheSoundSwitchTurnsTheMusicOffAndOnAndTheNextRaceKeepsIt) {
    raceToTheEnd(1);
    tap(kSettings);
    until(raceTime() + 1.4);
    clearAudio();
    tap(kSoundOpen);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(pictureOf(race->sound_item->normalImage()), "btn_sound-off.png");
    EXPECT_EQ(audioLines(), (std::vector<std::string>{effectLine("OTHER BUTTON.mp3"), "audio: music pause"}));

    clearAudio();
    tap(kSoundOpen);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(pictureOf(race->sound_item->normalImage()), "btn_sound-on.png");
    EXPECT_EQ(audioLines(), (std::vector<std::string>{effectLine("OTHER BUTTON.mp3"), "audio: music resume",
                                                      effectLine("OTHER BUTTON.mp3"), "audio: music volume 0.15"}));

    tap(kSoundOpen);
    tap(kNext);
    frames(1);
    ASSERT_NE(runningRace(), nullptr);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(pictureOf(runningRace()->sound_item->normalImage()), "btn_sound-off.png");
}

TEST_F(RaceButtons, TheRaceTakesTheBannerSpaceTheHostAsksFor) {
    openRace(1);
    EXPECT_FLOAT_EQ(race->scaleY(), 1);
    // Keep the bottom edge and free half the height at the top.
    banner_space_request("-51");
    until(raceTime() + 0.6);
    EXPECT_EQ(race->anchorPoint(), (engine::Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(race->scaleY(), 0.5f);
    EXPECT_FLOAT_EQ(race->scaleX(), 1);
    EXPECT_EQ(logCount("My Scaleing Done 0.500000"), 1);
    // A new race takes it at once.
    openRace(2);
    EXPECT_FLOAT_EQ(race->scaleY(), 0.5f);
    banner_space_request("99");
    until(raceTime() + 0.6);
    EXPECT_EQ(race->anchorPoint(), (engine::Vec2{0.5f, 1}));
    EXPECT_FLOAT_EQ(race->scaleY(), 1);
}

}  // namespace
}  // namespace race_test
