/*
 * Defines the shared variables with their values at process start. A banner height of 100 with
 * nothing pending scales a layer by 1, so screens begin at full height.
 */
#include "game/app/game_state.h"

int lessonPicture = 0;
int lessonScore = 0;
int racePicture = 0;
int racePlayer2Score = 0;
int racePlayer1Score = 0;
int gallerySlot = 0;
int freeDrawingLoadsSlot = 0;
int freeDrawingBlankSheet = 0;
int freeDrawingFromMainMenu = 0;
int freeDrawingFromLesson = 0;
int lessonStrokeMode = 0;
int tapMenuBand = 0;
int pageInView = 1;
int lastTouchKind = 1;
engine::Size pagedLayerWindowSize{0, 0};
int musicOn = 1;
int languageId = 0;
std::atomic<float> bannerSpacePercent{100.0f};
std::atomic<bool> bannerSpacePending{false};
int languagePopupShown = 0;
LanguagePopup* languagePopup = nullptr;
