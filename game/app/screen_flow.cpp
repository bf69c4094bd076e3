/*
 * Builds the scene of the requested screen and hands it to the director in place of the running
 * one, at once or with a fade.
 */
#include "game/app/screen_flow.h"

#include "engine/core/director.h"
#include "game/lesson/lesson_picker.h"
#include "game/lesson/lesson_screen.h"
#include "game/menu/main_menu.h"
#include "game/race/race_screen.h"
#include "game/studio/free_drawing.h"
#include "game/studio/gallery.h"

namespace {

void show(engine::Scene* scene) { engine::Director::instance().replaceScene(scene); }

void showWithFade(engine::Scene* scene, float seconds) {
    engine::Director::instance().replaceSceneWithFade(scene, seconds);
}

}  // namespace

// The argument is evaluated first, so the new screen is built before the old one is replaced;
// shared values it reads while being built must be set before the call.
void showMainMenu() { show(MainMenu::scene()); }
void showMainMenuWithFade(float seconds) { showWithFade(MainMenu::scene(), seconds); }
void showLessonPicker() { show(LessonPicker::scene()); }
void showLessonPickerWithFade(float seconds) { showWithFade(LessonPicker::scene(), seconds); }
void showLesson() { show(LessonScreen::scene()); }
void showFreeDrawing() { show(FreeDrawing::scene()); }
void showGallery() { show(Gallery::scene()); }
void showRace() { show(RaceScreen::scene()); }
