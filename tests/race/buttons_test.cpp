// The result buttons: next starts a race on the next picture, home and the
// back key go to the main menu, the settings button slides the sound switch
// out and back, and the sound switch turns the music off and on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/banner_space.h"
#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/render_texture.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

constexpr engine::Vec2 kNext{916, 712};
constexpr engine::Vec2 kHome{800, 712};
// Also where the sound switch rests while it is closed, hidden under the settings button.
constexpr engine::Vec2 kSettings{100, 700};
// The open switch stands 100 units below the settings button.
constexpr engine::Vec2 kSoundOpen{100, 600};

class RaceButtons : public RaceStage {
protected:
    // A race on `picture` run to its result.
    void raceToTheEnd(int picture) {
        // Both players have to finish, since the result buttons take no touch before that. The
        // audio log is cleared last, so a test counts only the sounds of its own taps.
        openRace(picture);
        startRace();
        finishPlayer(0);
        finishPlayer(1);
        clearAudio();
    }
};

TEST_F(RaceButtons, NextStartsAFreshRaceOnTheNextPicture) {
    raceToTheEnd(4);
    // A stroke made before the tap must leave no trace: the whole 512 x 640 canvas of the new race
    // is counted below.
    drag({100, 100}, {200, 200}, 4);
    tap(kNext);
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 1);
    frames(1);
    RaceScreen* fresh = runningRace();
    ASSERT_NE(fresh, nullptr);
    // The fixture's pointer still names the finished race. Only its address is compared here, and
    // everything after this reads the new screen.
    EXPECT_NE(fresh, race);
    EXPECT_EQ(racePicture, 5);
    EXPECT_EQ(fresh->countdownValue, 3);
    EXPECT_EQ(fresh->settingsState, 1);
    EXPECT_EQ(fresh->startVoicePlayed, 0);
    EXPECT_EQ(racePlayer2Score, 0);
    EXPECT_EQ(racePlayer1Score, 0);
    EXPECT_EQ(opaquePixelsIn(fresh->canvasTextures[0]->surface(), 0, 0, 512, 640), 0);
    EXPECT_EQ(pictureOf(fresh->pictures[0][5]), "VS_main_5.png");
}

TEST_F(RaceButtons, NextAfterTheThirtiethPictureGoesBackToTheFirst) {
    // Picture 30 is the last one, so the counter has to wrap to 1 and not go on to 31.
    raceToTheEnd(30);
    tap(kNext);
    frames(1);
    EXPECT_EQ(racePicture, 1);
    ASSERT_NE(runningRace(), nullptr);
    EXPECT_EQ(pictureOf(runningRace()->pictures[1][1]), "VS_main_1.png");
}

TEST_F(RaceButtons, HomeGoesToTheMainMenuAndTheNextRaceMovesOn) {
    raceToTheEnd(9);
    tap(kHome);
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 1);
    frames(1);
    EXPECT_EQ(runningScreen(), "MainMenu");
    // Going home must leave the counter at 9, so that adding one here gives 10.
    openRace(racePicture + 1);
    EXPECT_EQ(racePicture, 10);
}

TEST_F(RaceButtons, TheBackKeyLeavesForTheMainMenuDuringTheRaceAndAfterIt) {
    // The first pass presses back with a finger still down in a running race, the second on the
    // result screen.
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
        EXPECT_EQ(runningScreen(), "MainMenu");
        // Guards the front() below, which needs at least one line in the log.
        ASSERT_FALSE(audioLines().empty());
        EXPECT_EQ(audioLines().front(), "audio: effects stop");
    }
}

TEST_F(RaceButtons, UntilBothHaveFinishedTheButtonsTakeNoTouch) {
    openRace(1);
    startRace();
    // One finisher is not enough to wake the buttons.
    finishPlayer(0);
    clearAudio();
    for (const engine::Vec2 at : {kNext, kSettings}) tap(at, 1);
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 0);
    // Home lies on player 2's knob, which the tap only arms.
    tap(kHome, 1);
    frames(1);
    EXPECT_EQ(runningRace(), race);
    EXPECT_EQ(race->settingsState, 1);
}

TEST_F(RaceButtons, TheSettingsButtonSlidesTheSoundSwitchOutAndBack) {
    raceToTheEnd(1);
    EXPECT_FALSE(race->soundItem->isEnabled());
    tap(kSettings);
    EXPECT_EQ(race->settingsState, 2);
    EXPECT_TRUE(race->soundItem->isVisible());
    const double tappedAt = raceTime();
    // The two waits bracket the slide: 1.25 seconds after the tap the switch is still disabled,
    // and by 1.35 it has arrived and takes touches.
    until(tappedAt + 1.25);
    EXPECT_FALSE(race->soundItem->isEnabled());
    until(tappedAt + 1.35);
    EXPECT_EQ(race->soundItem->position(), kSoundOpen);
    EXPECT_TRUE(race->soundItem->isEnabled());
    EXPECT_FALSE(race->shareItem->isEnabled());

    tap(kSettings);
    EXPECT_EQ(race->settingsState, 1);
    // Time enough for the way back, after which the switch is not just under the button but
    // invisible as well.
    until(raceTime() + 1.4);
    EXPECT_EQ(race->soundItem->position(), kSettings);
    EXPECT_FALSE(race->soundItem->isVisible());
    EXPECT_FALSE(race->shareItem->isVisible());
}

TEST_F(RaceButtons, OpeningAndClosingInQuickSuccessionLeavesTheSwitchHiddenUnderTheButton) {
    raceToTheEnd(1);
    tap(kSettings);
    // The second tap follows after only six frames. The long wait below gives anything left over
    // from the opening time to run, and it must not bring the switch out again.
    frames(6);
    tap(kSettings);
    until(raceTime() + 1.6);
    EXPECT_EQ(race->settingsState, 1);
    EXPECT_EQ(race->soundItem->position(), kSettings);
    EXPECT_FALSE(race->soundItem->isVisible());
}

TEST_F(RaceButtons, TheSoundSwitchTurnsTheMusicOffAndOnAndTheNextRaceKeepsIt) {
    raceToTheEnd(1);
    tap(kSettings);
    until(raceTime() + 1.4);
    clearAudio();
    tap(kSoundOpen);
    EXPECT_EQ(musicOn, 0);
    EXPECT_EQ(pictureOf(race->soundItem->normalImage()), "btn_sound-off.png");
    // The whole log is compared, so the order counts: the button's sound comes first, then the
    // pause.
    EXPECT_EQ(audioLines(), (std::vector<std::string>{effectLine("OTHER BUTTON.mp3"), "audio: music pause"}));

    clearAudio();
    tap(kSoundOpen);
    EXPECT_EQ(musicOn, 1);
    EXPECT_EQ(pictureOf(race->soundItem->normalImage()), "btn_sound-on.png");
    // Switching on plays the button's sound twice, before and after the resume, and then sets the
    // volume.
    EXPECT_EQ(audioLines(), (std::vector<std::string>{effectLine("OTHER BUTTON.mp3"), "audio: music resume",
                                                      effectLine("OTHER BUTTON.mp3"), "audio: music volume 0.15"}));

    // Turns the music off once more, so the next race has a setting to keep that differs from the
    // one this race began with.
    tap(kSoundOpen);
    tap(kNext);
    frames(1);
    ASSERT_NE(runningRace(), nullptr);
    EXPECT_EQ(musicOn, 0);
    EXPECT_EQ(pictureOf(runningRace()->soundItem->normalImage()), "btn_sound-off.png");
}

TEST_F(RaceButtons, TheRaceTakesTheBannerSpaceTheHostAsksFor) {
    openRace(1);
    EXPECT_FLOAT_EQ(race->scaleY(), 1);
    // Keep the bottom edge and free half the height at the top.
    requestBannerSpace("-51");
    until(raceTime() + 0.6);
    // An anchor at y 0 holds the bottom edge still while the height shrinks to half.
    EXPECT_EQ(race->anchorPoint(), (engine::Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(race->scaleY(), 0.5f);
    EXPECT_FLOAT_EQ(race->scaleX(), 1);
    EXPECT_EQ(logCount("My Scaleing Done 0.500000"), 1);
    // A new race takes it at once.
    openRace(2);
    // Read without any wait, unlike the first request, which was given 0.6 seconds.
    EXPECT_FLOAT_EQ(race->scaleY(), 0.5f);
    requestBannerSpace("99");
    until(raceTime() + 0.6);
    // At full height again, the anchor now sits on the top edge.
    EXPECT_EQ(race->anchorPoint(), (engine::Vec2{0.5f, 1}));
    EXPECT_FLOAT_EQ(race->scaleY(), 1);
}

}  // namespace
}  // namespace race_test
