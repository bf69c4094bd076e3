#pragma once

#include <array>
#include <atomic>

#include "engine/base/geometry.h"

class LanguageSelection;

// The values screens hand to one another. Plain process-wide variables: read
// and written directly on the engine thread, except the two banner-space
// values, which the host may set from a thread of its own (see BannerSqueeze.h).

// Lesson: the chosen picture 1 to 30, and its tracing count.
extern int object_check;
extern int point;
// Race: the picture 1 to 30 (0 before the first race), player 2's and player 1's scores.
extern int object_check2;
extern int point2;
extern int point3;
// Gallery and free drawing.
extern int photo_click;
extern int color_view_check_image;
extern int is_comefrom_home_drawing_sheet;
extern int is_comefrom_home_screen_drawing;
extern int is_comefrom_level_complated;
// 2: finger moves may draw; 1: the touch began on a colour swatch.
extern int drawing_main_scroll;
// Band mode of the began menus: 1 x band, 2 y band, anything else none.
extern int scrollview_touch;
// Paged scroll layer: page in view (1 to 20), last touch a tap (1) or a drag (2),
// and the window size it was built with.
extern int Which_Page;
extern int Touch_Tap;
extern engine::Size s;
// Background music on (1) or off (0); every run starts with it on.
extern int music;
// The current language, 0 to 11 (see DeviceLanguageMap.h).
extern int LanguageID;
// Banner space: requested height in percent (negative: keep the bottom edge),
// and whether a request waits to be applied.
extern std::atomic<float> ScalePixels;
extern std::atomic<bool> IsScaleWithAnimation;
// The language popup over the main menu: shown (1) or not, and the last one added.
extern int isOpenMultiLanguage;
extern LanguageSelection* lang;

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
