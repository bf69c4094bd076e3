// The lesson-complete popup: its stars, their timing, and what it lets through.
#include <gtest/gtest.h>

#include "game/app/game_state.h"
#include "game/lesson/lesson_screen.h"
#include "game/lesson/lesson_complete_popup.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

// Each call of finishAppleWith opens a fresh lesson and replaces the one kept here, so a test can
// look at the screen beneath the popup it was just given.
class Popup : public LessonStage {
protected:
    // The apple's lesson finished with the count `count`; returns the popup
    // in the frame it was added.
    LessonCompletePopup* finishAppleWith(int count) {
        lesson = openLesson(4);
        advance(6.6f);
        // The apple has three steps: these two presses reach the last one, and the touch on Next
        // below finishes the lesson.
        pressNext();
        pressNext();
        tap({500, 420});
        // Written after the last touch on the canvas, so it replaces whatever count the lesson had
        // reached by then.
        lessonScore = count;
        down({927, 394});
        up({927, 394});
        for (engine::Node* child : lesson->children()) {
            if (child->className() == "LessonCompletePopup") return static_cast<LessonCompletePopup*>(child);
        }
        return nullptr;
    }
    LessonScreen* lesson = nullptr;
};

TEST_F(Popup, EarnedStarsGrowOneAfterAnother) {
    LessonCompletePopup* popup = finishAppleWith(41);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->starCount, 5);
    EXPECT_LT(popup->scaleX(), 0.1f);
    // All five gold stars are visible from the first frame, though still at scale 0: visibility
    // tells which stars are earned, scale how far they have grown.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(popup->goldStars[static_cast<std::size_t>(i)]->isVisible());
        EXPECT_TRUE(popup->blackStars[static_cast<std::size_t>(i)]->isVisible());
    }
    float now = 0;
    for (int i = 1; i <= 5; ++i) {
        engine::Sprite* star = popup->goldStars[static_cast<std::size_t>(i - 1)];
        // Star i starts 0.4 s after the popup appears, plus 0.2 s for each star before it, and is
        // checked 0.05 s before and 0.15 s after that. Star 2 starts at 0.6 s, so its first check
        // falls at 0.55 s, the moment star 1 was found grown, and the advance is 0.
        const float starts = 0.4f + 0.2f * static_cast<float>(i - 1);
        advance(starts - 0.05f - now);
        EXPECT_FLOAT_EQ(star->scaleX(), 0) << "star " << i << " before it grows";
        advance(0.2f);
        now = starts + 0.15f;
        EXPECT_FLOAT_EQ(star->scaleX(), 1) << "star " << i << " grown";
    }
    EXPECT_FLOAT_EQ(popup->scaleX(), 1);
    EXPECT_EQ(effectCount("you're drawing is done.mp3"), 1);
    EXPECT_EQ(effectCount("particlee.mp3"), 1);
}

TEST_F(Popup, OnlyTheEarnedStarsShow) {
    struct Case {
        int count;
        int stars;
    };
    // Each started ten earns a star, with one as the least: 30 gives three, 31 four, and -3 still
    // one.
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{11, 2}, Case{30, 3}, Case{31, 4}, Case{50, 5}}) {
        LessonCompletePopup* popup = finishAppleWith(c.count);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->starCount, c.stars) << c.count;
        // The fifth star is grown by 1.35 s, so every earned star has finished by now.
        advance(1.5f);
        for (int i = 0; i < 5; ++i) {
            engine::Sprite* star = popup->goldStars[static_cast<std::size_t>(i)];
            EXPECT_EQ(star->isVisible(), i < c.stars) << c.count << " star " << i + 1;
            EXPECT_FLOAT_EQ(star->scaleX(), i < c.stars ? 1.0f : 0.0f) << c.count << " star " << i + 1;
        }
    }
}

TEST_F(Popup, TouchesOutsideTheGalleryButtonReachNothingBeneath) {
    LessonCompletePopup* popup = finishAppleWith(20);
    ASSERT_NE(popup, nullptr);
    advance(1.0f);
    // The eraser and the settings button lie under the popup.
    tap({745, 50});
    tap({200, 700});
    EXPECT_EQ(lesson->eraserMode, 0);
    EXPECT_EQ(lesson->settingsState, 1);
    EXPECT_EQ(runningScreen(), "LessonScreen");
}

TEST_F(Popup, TheGalleryButtonOpensFreeDrawingOnTheDrawing) {
    // Stored before the tap, since opening free drawing from the popup takes its gallery slot from
    // this setting.
    engine::SettingsStore::instance().setInt("Photo_main", 7);
    LessonCompletePopup* popup = finishAppleWith(20);
    ASSERT_NE(popup, nullptr);
    advance(1.0f);
    tap({513, 159});
    frames(1);
    EXPECT_EQ(freeDrawingFromLesson, 1);
    EXPECT_EQ(gallerySlot, 7);
    EXPECT_EQ(runningScreen(), "FreeDrawing");
    // The store is one shared instance, so the slot is put back to 0.
    engine::SettingsStore::instance().setInt("Photo_main", 0);
}

TEST_F(Popup, TheBackKeyFadesToThePicker) {
    ASSERT_NE(finishAppleWith(20), nullptr);
    // Back is pressed in the frame the popup was added, while it is still tiny: the key need not
    // wait for the stars.
    back();
    advance(1.2f);
    EXPECT_EQ(runningScreen(), "LessonPicker");
}

}  // namespace
}  // namespace lesson_test
