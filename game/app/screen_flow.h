#pragma once

// How the game goes from screen to screen. Screens open one another only
// through these, so no screen names another screen's class: screen_flow.cpp
// alone includes the screens. docs/architecture.md draws the flow.

void showMainMenu();
void showMainMenuWithFade(float seconds);
void showLessonPicker();
void showLessonPickerWithFade(float seconds);
// The lesson of the chosen picture (`lessonPicture`).
void showLesson();
// On a blank sheet, the lesson's result or a gallery slot, as the shared
// state says.
void showFreeDrawing();
void showGallery();
// A race on the chosen race picture (`racePicture`).
void showRace();
