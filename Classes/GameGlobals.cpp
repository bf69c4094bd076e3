/*
 * Defines the process-wide values screens share, with their state at program start: no picture
 * chosen, page 1 in view, music on and banner space at 100 percent.
 */
#include "Classes/GameGlobals.h"

int object_check = 0;
int point = 0;
int object_check2 = 0;
int point2 = 0;
int point3 = 0;
int photo_click = 0;
int color_view_check_image = 0;
int is_comefrom_home_drawing_sheet = 0;
int is_comefrom_home_screen_drawing = 0;
int is_comefrom_level_complated = 0;
int drawing_main_scroll = 0;
int scrollview_touch = 0;
int Which_Page = 1;
int Touch_Tap = 1;
engine::Size s{0, 0};
int music = 1;
int LanguageID = 0;
std::atomic<float> ScalePixels{100.0f};
std::atomic<bool> IsScaleWithAnimation{false};
int isOpenMultiLanguage = 0;
LanguageSelection* lang = nullptr;
