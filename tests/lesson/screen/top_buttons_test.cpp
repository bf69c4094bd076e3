// The settings fan, the sound switch, the menu button and the spoken prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "game/app/game_state.h"
#include "game/drawing/voice_prompts.h"
#include "game/lesson/lesson_screen.h"
#include "engine/render/texture.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

// Where the buttons stand once the fan is open, 100 units apart going down. While it is closed,
// the menu and sound buttons lie under the settings button at kSettings, so a tap on kMenu or
// kSound means something only after the fan has slid out.
constexpr engine::Vec2 kSettings{200, 700};
constexpr engine::Vec2 kMenu{200, 600};
constexpr engine::Vec2 kSound{200, 500};

// Compares only the end of the texture's path, so the folder doesn't matter. The length test has
// to come first: with a shorter path the unsigned subtraction would wrap and compare would throw.
// A button without an image or texture has an empty path and matches no named picture.
bool shows(const engine::ImageMenuItem* item, const std::string& picture) {
    const engine::Texture* texture = item->normalImage() ? item->normalImage()->texture() : nullptr;
    const std::string path = texture ? texture->path() : "";
    return path.size() >= picture.size() && path.compare(path.size() - picture.size(), picture.size(), picture) == 0;
}

class TopButtons : public LessonStage {
protected:
    // Counts whole lines that match exactly. Both audioLines() calls must refer to the same
    // container, or the two iterators would not form a range.
    int audioCount(const std::string& line) const {
        return static_cast<int>(std::count(audioLines().begin(), audioLines().end(), line));
    }
    // Spoken prompts of either list played since the audio was last cleared.
    int promptsPlayed() const {
        // The set merges both lists, so a clip that appears in each of them is counted once.
        std::set<std::string> clips(kPraiseVoicePrompts.begin(), kPraiseVoicePrompts.end());
        clips.insert(kIdleVoicePrompts.begin(), kIdleVoicePrompts.end());
        int played = 0;
        for (const std::string& clip : clips) played += effectCount(clip);
        return played;
    }
};

TEST_F(TopButtons, TheFanOpensClosesAndBecomesUsableWhenItsSlideEnds) {
    LessonScreen* lesson = openLesson(4);
    advance(6.6f);
    tap(kSettings);
    // The state changes at the tap itself (2 is open, 1 is closed), while the buttons become
    // visible at once but stay disabled until the slide is over.
    EXPECT_EQ(lesson->settingsState, 2);
    EXPECT_TRUE(lesson->homeItem->isVisible());
    EXPECT_FALSE(lesson->homeItem->isEnabled());
    advance(1.4f);
    EXPECT_EQ(lesson->homeItem->position(), kMenu);
    EXPECT_EQ(lesson->soundItem->position(), kSound);
    EXPECT_EQ(lesson->shareItem->position(), (engine::Vec2{200, 400}));
    EXPECT_TRUE(lesson->homeItem->isEnabled());
    EXPECT_TRUE(lesson->soundItem->isEnabled());
    // The share button slides out with the others but stays disabled even in the open fan.
    EXPECT_FALSE(lesson->shareItem->isEnabled());

    // A stroke hides every top button but Next; the lift shows the open fan again.
    down({500, 400});
    move({520, 400});
    EXPECT_FALSE(lesson->settingItem->isVisible());
    EXPECT_FALSE(lesson->soundItem->isVisible());
    up({520, 400});
    EXPECT_TRUE(lesson->settingItem->isVisible());
    EXPECT_TRUE(lesson->soundItem->isVisible());

    tap(kSettings);
    EXPECT_EQ(lesson->settingsState, 1);
    // Closing disables the menu button right away. Once the slide is done it is hidden and back
    // under the settings button.
    EXPECT_FALSE(lesson->homeItem->isEnabled());
    advance(1.4f);
    EXPECT_FALSE(lesson->homeItem->isVisible());
    EXPECT_FALSE(lesson->soundItem->isVisible());
    EXPECT_EQ(lesson->homeItem->position(), kSettings);
}

TEST_F(TopButtons, TheSoundSwitchPausesAndResumesTheMusic) {
    LessonScreen* lesson = openLesson(4);
    EXPECT_TRUE(shows(lesson->soundItem, "btn_sound-on.png"));
    EXPECT_EQ(audioCount("audio: music resume"), 1);
    advance(6.6f);
    tap(kSettings);
    advance(1.4f);
    // Drops the lines logged while the lesson was built, among them one music resume, so that the
    // counts below cover the tap on the switch alone.
    clearAudio();
    tap(kSound);
    EXPECT_EQ(musicOn, 0);
    EXPECT_TRUE(shows(lesson->soundItem, "btn_sound-off.png"));
    EXPECT_EQ(audioCount("audio: music pause"), 1);
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 1);
    clearAudio();
    tap(kSound);
    EXPECT_EQ(musicOn, 1);
    EXPECT_TRUE(shows(lesson->soundItem, "btn_sound-on.png"));
    EXPECT_EQ(audioCount("audio: music resume"), 1);
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 2);
}

TEST_F(TopButtons, WithTheMusicOffTheLessonShowsItOffAndLeavesTheMusicAlone) {
    // Must be set before the lesson opens, because the button's picture and the music resume are
    // decided while it is built.
    musicOn = 0;
    LessonScreen* lesson = openLesson(4);
    EXPECT_TRUE(shows(lesson->soundItem, "btn_sound-off.png"));
    EXPECT_EQ(audioCount("audio: music resume"), 0);
    // The switch governs the music only: the spoken instruction still plays with musicOn at 0.
    EXPECT_EQ(effectCount("look at the picture given and start drawing.mp3"), 1);
}

// Where a button's picture is drawn, in window points: its lower-left and upper-right corners.
std::pair<engine::Vec2, engine::Vec2> pictureCorners(const engine::ImageMenuItem* item) {
    const engine::Sprite* picture = item->normalImage();
    const engine::Size size = picture->contentSize();
    return {picture->convertToWorldSpace({0, 0}), picture->convertToWorldSpace({size.width, size.height})};
}

// The corners of the button's own box, in the same space as pictureCorners, so the two pairs can
// be compared directly even after the fan has moved the button.
std::pair<engine::Vec2, engine::Vec2> itemCorners(const engine::ImageMenuItem* item) {
    const engine::Size size = item->contentSize();
    return {item->convertToWorldSpace({0, 0}), item->convertToWorldSpace({size.width, size.height})};
}

TEST_F(TopButtons, TheSoundButtonsPictureCoversTheButtonInEveryState) {
    // Starting from both settings checks each picture as first built and as swapped in later. The
    // two flips bring musicOn back to where it started.
    for (const int startingMusic : {1, 0}) {
        musicOn = startingMusic;
        LessonScreen* lesson = openLesson(4);
        // At rest it lies exactly under the settings button, the same size.
        EXPECT_EQ(pictureCorners(lesson->soundItem), pictureCorners(lesson->settingItem)) << "built, music " << musicOn;
        advance(6.6f);
        tap(kSettings);
        advance(1.4f);
        for (int flip = 0; flip < 2; ++flip) {
            tap(kSound);
            EXPECT_EQ(pictureCorners(lesson->soundItem), itemCorners(lesson->soundItem)) << "switched to " << musicOn;
        }
    }
}

TEST_F(TopButtons, TheMenuButtonGoesStraightToThePicker) {
    openLesson(4);
    advance(6.6f);
    tap(kSettings);
    advance(1.4f);
    tap(kMenu);
    // A single frame is enough because the scene changes without a delay.
    frames(1);
    EXPECT_EQ(runningScreen(), "LessonPicker");
}

TEST_F(TopButtons, PraiseComesEveryFourSecondsWhileDrawingAndTheIdleCallEveryEighteenAfter) {
    openLesson(4);
    advance(6.6f);
    clearAudio();
    down({300, 400});
    // 510 moves at 60 frames a second make 8.5 s, past the second praise at 8 s and well short of
    // a third at 12 s. The remainder keeps x between 300 and 499.
    for (int i = 0; i < 8 * 60 + 30; ++i) move({300.0f + static_cast<float>(i % 200), 400});
    // Only the praise timer runs while the finger draws: at 4 s and 8 s.
    EXPECT_EQ(promptsPlayed(), 2);
    up({300, 400});
    clearAudio();
    // Only the idle timer runs after the lift: at 18 s and 36 s.
    advance(17.9f);
    // 17.9 s is just short of the idle call, and would already have let several praises through if
    // that timer were still running. The next steps reach 18.1 s and 36.1 s, just past the first
    // and second calls.
    EXPECT_EQ(promptsPlayed(), 0);
    advance(0.2f);
    EXPECT_EQ(promptsPlayed(), 1);
    advance(18.0f);
    EXPECT_EQ(promptsPlayed(), 2);
}

}  // namespace
}  // namespace lesson_test
