// The capture of the strokes at the end of a lesson and the popup's photo.
#include <cairo.h>
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/studio/free_drawing.h"
#include "game/app/game_state.h"
#include "game/drawing/stroke_canvas.h"
#include "game/lesson/lesson_screen.h"
#include "game/lesson/lesson_complete_popup.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

class Capture : public LessonStage {
protected:
    // Candy has two steps: Next once for step 2, once more to capture.
    static void finishCandy() {
        pressNext();
        pressNext();
    }
    LessonCompletePopup* popupOf(LessonScreen* lesson) {
        for (engine::Node* child : lesson->children()) {
            if (child->className() == "LessonCompletePopup") return static_cast<LessonCompletePopup*>(child);
        }
        return nullptr;
    }
    cairo_surface_t* readPhoto() {
        cairo_surface_t* photo = cairo_image_surface_create_from_png(writableFile("Image_save_photo.png").c_str());
        EXPECT_EQ(cairo_surface_status(photo), CAIRO_STATUS_SUCCESS);
        return photo;
    }
};

TEST_F(Capture, TheFileIsTheWindowUprightWithOnlyTheStrokesOnTransparency) {
    LessonScreen* lesson = openLesson(5);
    advance(6.6f);
    lesson->swatchItems[19]->activate();  // red
    lessonStrokeMode = 2;               // as the swatch menu leaves it at the lift
    drag({100, 700}, {200, 700}, 50);      // near the top left
    finishCandy();
    ASSERT_TRUE(std::filesystem::exists(writableFile("Image_save_photo.png")));
    EXPECT_EQ(logCount("Image Captured Successfully"), 1);
    cairo_surface_t* photo = readPhoto();
    ASSERT_EQ(cairo_image_surface_get_width(photo), 1024);
    ASSERT_EQ(cairo_image_surface_get_height(photo), 768);
    EXPECT_EQ(cairo_image_surface_get_format(photo), CAIRO_FORMAT_ARGB32);
    // The stroke shows two units left of the finger, at its height: row 68 from the top.
    const Pixel stroke = pixelAt(photo, 148, 68);
    EXPECT_EQ(stroke.a, 255);
    EXPECT_GT(stroke.r, 240);
    EXPECT_LT(stroke.g, 15);
    EXPECT_EQ(pixelAt(photo, 148, 768 - 68).a, 0) << "the picture is upside down";
    // Paper, panels, buttons and guides were hidden: all else is transparent.
    const int covered = opaquePixels(photo);
    EXPECT_GT(covered, 100);
    EXPECT_LT(covered, 100 * 40);
    cairo_surface_destroy(photo);
    // Everything came back on screen for the popup.
    EXPECT_TRUE(lesson->paperSprite->isVisible());
    EXPECT_TRUE(lesson->topMenu->isVisible());
    EXPECT_TRUE(lesson->bigStepImages[1]->isVisible());
    EXPECT_EQ(lesson->bigStepImages[1]->opacity(), 255);
    EXPECT_NE(popupOf(lesson), nullptr);
    EXPECT_EQ(popupOf(lesson)->zOrder(), 1000001);
    EXPECT_EQ(lesson->completionParticle->zOrder(), 10000001);
}

TEST_F(Capture, ALessonOfTapsAloneGivesATransparentFile) {
    openLesson(5);
    advance(6.6f);
    finishCandy();
    cairo_surface_t* photo = readPhoto();
    EXPECT_EQ(cairo_image_surface_get_width(photo), 1024);
    EXPECT_EQ(opaquePixels(photo), 0);
    cairo_surface_destroy(photo);
}

TEST_F(Capture, TheSecondLessonsPopupShowsTheSecondDrawing) {
    LessonScreen* first = openLesson(5);
    advance(6.6f);
    drag({100, 700}, {200, 700}, 50);
    finishCandy();
    ASSERT_NE(popupOf(first), nullptr);
    ASSERT_NE(popupOf(first)->photoSprite, nullptr);

    LessonScreen* second = openLesson(5);
    ASSERT_NE(second, first);
    advance(6.6f);
    drag({700, 250}, {800, 250}, 50);
    finishCandy();
    LessonCompletePopup* popup = popupOf(second);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->photoSprite, nullptr);
    cairo_surface_t* shown = popup->photoSprite->texture()->surface();
    EXPECT_GT(pixelAt(shown, 748, 768 - 250).a, 0) << "the second stroke";
    EXPECT_EQ(pixelAt(shown, 148, 68).a, 0) << "the first lesson's stroke";
    EXPECT_FLOAT_EQ(popup->photoSprite->scaleX(), 0.3f);
    EXPECT_EQ(popup->photoSprite->position(), (engine::Vec2{170, 160}));
}

TEST_F(Capture, AFingerStillDrawingWhileAnotherTapsNextLeavesNoBrushInThePicture) {
    openLesson(5);
    advance(6.6f);
    pressNext();
    tap({500, 420});
    // One finger draws and stays down; the brush sits on its last stamp, in
    // the screen's points (35 left and 25 below the finger), under the sheet.
    down({600, 600}, 0);
    move({610, 600}, 0);
    down({927, 394}, 1);
    up({927, 394}, 1);
    cairo_surface_t* photo = readPhoto();
    EXPECT_GT(pixelAt(photo, 608, 768 - 600).a, 0) << "the stroke";
    EXPECT_EQ(pixelAt(photo, 575, 768 - 575).a, 0) << "the brush";
    cairo_surface_destroy(photo);
    up({610, 600}, 0);
}

TEST_F(Capture, AFailedSaveIsReportedAndThePopupShowsNoPhoto) {
    // A folder where the file should go cannot be replaced by a picture.
    std::filesystem::create_directories(writableFile("Image_save_photo.png"));
    std::ofstream(writableFile("Image_save_photo.png/keep")) << "x";
    LessonScreen* lesson = openLesson(5);
    advance(6.6f);
    drag({100, 700}, {200, 700}, 20);
    finishCandy();
    EXPECT_EQ(logCount("Image Captured Successfully"), 0);
    EXPECT_EQ(logCount("Image Capture Failed"), 1);
    LessonCompletePopup* popup = popupOf(lesson);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->photoSprite, nullptr);
}

// While it lives, the writable directory can be read but nothing in it can be
// made or removed, for this thread, also when the tests run as the superuser.
class LockedDirectory {
public:
    explicit LockedDirectory(const std::string& dir) : dir_(dir) {
        chmod(dir_.c_str(), 0555);
        if (geteuid() == 0) setfsuid(kNobody);
    }
    ~LockedDirectory() {
        if (geteuid() == 0) setfsuid(0);
        chmod(dir_.c_str(), 0700);
    }
    LockedDirectory(const LockedDirectory&) = delete;
    LockedDirectory& operator=(const LockedDirectory&) = delete;
    // Whether the lock holds: a file can no longer be made there.
    bool holds() const {
        const std::string probe = dir_ + "/probe";
        std::FILE* file = std::fopen(probe.c_str(), "w");
        if (!file) return true;
        std::fclose(file);
        std::remove(probe.c_str());
        return false;
    }

private:
    static constexpr uid_t kNobody = 65534;
    std::string dir_;
};

class OlderPhotoCapture : public Capture {
protected:
    // An earlier lesson's drawing stays, readable by everybody, where the
    // second lesson's capture can neither remove nor replace it. Returns the
    // second lesson, or null where the account can write into any directory.
    LessonScreen* finishOverALockedOlderPhoto() {
        LessonScreen* first = openLesson(5);
        advance(6.6f);
        drag({100, 700}, {200, 700}, 20);
        finishCandy();
        EXPECT_TRUE(std::filesystem::is_regular_file(writableFile("Image_save_photo.png")));
        chmod(writableFile("Image_save_photo.png").c_str(), 0644);
        EXPECT_NE(popupOf(first), nullptr);

        LessonScreen* second = openLesson(5);
        advance(6.6f);
        drag({700, 250}, {800, 250}, 20);
        const LockedDirectory locked(writableFile(""));
        if (!locked.holds()) return nullptr;
        finishCandy();
        return second;
    }
};

TEST_F(OlderPhotoCapture, ACaptureThatCannotReplaceTheOlderPhotoLeavesThePaperEmpty) {
    LessonScreen* second = finishOverALockedOlderPhoto();
    if (!second) GTEST_SKIP() << "this account can write into any directory";
    EXPECT_EQ(logCount("Image Captured Successfully"), 1) << "the first lesson's only";
    EXPECT_EQ(logCount("Image Capture Failed"), 1);
    EXPECT_TRUE(std::any_of(logLines().begin(), logLines().end(), [](const std::string& line) {
        return line.rfind("capture: cannot remove ", 0) == 0;
    })) << "the older file that stays is reported";
    EXPECT_TRUE(std::filesystem::is_regular_file(writableFile("Image_save_photo.png")));
    LessonCompletePopup* popup = popupOf(second);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->photoSprite, nullptr) << "the older lesson's drawing on this lesson's paper";
}

TEST_F(OlderPhotoCapture, FreeDrawingFromThatPopupStartsOnABlankSheet) {
    if (!finishOverALockedOlderPhoto()) GTEST_SKIP() << "this account can write into any directory";
    advance(1.0f);
    tap({513, 159});
    frames(1);
    auto* sheet = static_cast<FreeDrawing*>(runningLayer("FreeDrawing"));
    ASSERT_NE(sheet, nullptr) << runningScreen();
    EXPECT_EQ(sheet->pictureSprite, nullptr) << "the older lesson's drawing opened as this one's";
    EXPECT_EQ(opaquePixels(sheet->canvasTexture->surface()), 0);
    // Back on the picker, the next free drawing from a popup reads its lesson's file again.
    advance(1.6f);
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "LessonPicker");
    EXPECT_EQ(freeDrawingBlankSheet, 0);
}

}  // namespace
}  // namespace lesson_test
