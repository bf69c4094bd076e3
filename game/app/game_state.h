#pragma once

#include <array>
#include <atomic>

#include "engine/base/geometry.h"

class LanguagePopup;

// The values screens hand to one another. Plain process-wide variables: read
// and written directly on the engine thread, except the two banner-space
// values, which the host may set from a thread of its own (see banner_space.h).

// Lesson: the chosen picture 1 to 30, and its tracing count.
extern int lessonPicture;
extern int lessonScore;
// Race: the picture 1 to 30 (0 before the first race), player 2's and player 1's scores.
extern int racePicture;
extern int racePlayer2Score;
extern int racePlayer1Score;
// Gallery and free drawing.
extern int gallerySlot;
extern int freeDrawingLoadsSlot;
extern int freeDrawingBlankSheet;
extern int freeDrawingFromMainMenu;
extern int freeDrawingFromLesson;
// 2: finger moves may draw; 1: the touch began on a colour swatch.
extern int lessonStrokeMode;
// Band mode of the began menus: 1 x band, 2 y band, anything else none.
extern int tapMenuBand;
// Paged scroll layer: page in view (1 to 20), last touch a tap (1) or a drag (2),
// and the window size it was built with.
extern int pageInView;
extern int lastTouchKind;
extern engine::Size pagedLayerWindowSize;
// Background music on (1) or off (0); every run starts with it on.
extern int musicOn;
// The current language, 0 to 11 (see languageIdForDevice.h).
extern int languageId;
// Banner space: requested height in percent (negative: keep the bottom edge),
// and whether a request waits to be applied.
extern std::atomic<float> bannerSpacePercent;
extern std::atomic<bool> bannerSpacePending;
// The language popup over the main menu: shown (1) or not, and the last one added.
extern int languagePopupShown;
extern LanguagePopup* languagePopup;

// Settings keys. A key never written reads false or 0.
enum class SettingType { Bool, Int };

struct SettingKey {
    const char* name;
    SettingType type;
    // What the first launch after installation writes; keys it does not
    // write have hasFirstLaunchValue false.
    bool hasFirstLaunchValue;
    int firstLaunchValue;
};

inline constexpr char kIsGameLaunchFirstTime[] = "isGameLaunchFirstTime";
inline constexpr char kPhotoMain[] = "Photo_main";
inline constexpr char kPhotoCheck[] = "Photo_check";
inline constexpr char kOnlyOncePopup[] = "only_once_popup";
inline constexpr char kPhotoMain1[] = "Photo_main1";
inline constexpr char kDrawingComesFromHomeScreen[] = "Drawing_comes_from_home_screen";
inline constexpr char kIsLocalAppLanguage[] = "IsLocalAppLanguage";
inline constexpr char kMyLanguageCode[] = "MyLanguageCode";
inline constexpr char kIsAdColonyAdAvailable[] = "isAdColonyAdAvailable";

inline constexpr std::array<SettingKey, 9> kSettingKeys{{
    {kIsGameLaunchFirstTime, SettingType::Bool, true, 1},
    {kPhotoMain, SettingType::Int, true, 0},
    {kPhotoCheck, SettingType::Int, true, 0},
    {kOnlyOncePopup, SettingType::Int, true, 0},
    {kPhotoMain1, SettingType::Int, true, 0},
    {kDrawingComesFromHomeScreen, SettingType::Int, false, 0},
    {kIsLocalAppLanguage, SettingType::Bool, false, 0},
    {kMyLanguageCode, SettingType::Int, false, 0},
    {kIsAdColonyAdAvailable, SettingType::Bool, false, 0},
}};
