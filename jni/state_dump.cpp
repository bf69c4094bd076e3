/*
 * Writes the game's state as text lines: globals first, then settings, then the running screen's
 * checkpoints. The labels are fixed strings apart from the variables' names, so renaming a
 * variable leaves the output unchanged. The checkpoints are found through the director's running
 * scene, and their line is left out when no list is found.
 */
#include <ostream>

#include "game/drawing/checkpoint_holder.h"
#include "game/app/game_state.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "jni/entry_points.h"

namespace {

// Uses the stream's own formatting, so a bool comes out as 0 or 1 only while boolalpha is off.
template <class Value>
void stateLine(std::ostream& out, const char* name, const Value& value) {
    out << "state: " << name << '=' << value << '\n';
}

void printGlobals(std::ostream& out) {
    stateLine(out, "object_check", lessonPicture);
    stateLine(out, "point", lessonScore);
    stateLine(out, "object_check2", racePicture);
    stateLine(out, "point2", racePlayer2Score);
    stateLine(out, "point3", racePlayer1Score);
    stateLine(out, "photo_click", gallerySlot);
    stateLine(out, "color_view_check_image", freeDrawingLoadsSlot);
    stateLine(out, "is_comefrom_home_drawing_sheet", freeDrawingBlankSheet);
    stateLine(out, "is_comefrom_home_screen_drawing", freeDrawingFromMainMenu);
    stateLine(out, "is_comefrom_level_complated", freeDrawingFromLesson);
    stateLine(out, "drawing_main_scroll", lessonStrokeMode);
    stateLine(out, "scrollview_touch", tapMenuBand);
    stateLine(out, "Which_Page", pageInView);
    stateLine(out, "Touch_Tap", lastTouchKind);
    out << "state: s=" << pagedLayerWindowSize.width << 'x' << pagedLayerWindowSize.height << '\n';
    stateLine(out, "music", musicOn);
    stateLine(out, "LanguageID", languageId);
    // load() takes one snapshot of a value that the host's thread may be changing.
    stateLine(out, "ScalePixels", bannerSpacePercent.load());
    stateLine(out, "IsScaleWithAnimation", bannerSpacePending.load() ? 1 : 0);
    stateLine(out, "isOpenMultiLanguage", languagePopupShown);
    // Reduced to set or not set, since an address would differ from run to run.
    stateLine(out, "lang", languagePopup ? 1 : 0);
}

void printSettings(std::ostream& out) {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    for (const SettingKey& key : kSettingKeys) {
        // A key of any type but Bool is read as an integer, so a new kind of setting needs its own
        // branch here.
        const int value = key.type == SettingType::Bool ? (settings.getBool(key.name) ? 1 : 0) : settings.getInt(key.name);
        out << "setting: " << key.name << '=' << value << '\n';
    }
}

// Searches the scene's direct children, not deeper ones. The first holder found decides the
// result.
const engine::PointArray* runningCheckpoints() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->children()) {
        if (auto* holder = dynamic_cast<const CheckpointHolder*>(child)) return holder->remainingCheckpoints();
    }
    return nullptr;
}

void printCheckpoints(std::ostream& out) {
    const engine::PointArray* checkpoints = runningCheckpoints();
    if (!checkpoints) return;
    // An empty list still prints the bare label, unlike a missing list. Points (3,4) and (5,6)
    // give `checkpoints: 3,4 5,6`.
    out << "checkpoints:";
    for (const engine::Vec2& p : checkpoints->points()) out << ' ' << p.x << ',' << p.y;
    out << '\n';
}

}  // namespace

namespace chalk {

// Booleans print as 0 or 1, the size `pagedLayerWindowSize` as WxH, the popup pointer `languagePopup` as
// 0 or 1.
void dumpState(std::ostream& out) {
    printGlobals(out);
    printSettings(out);
    printCheckpoints(out);
}

}  // namespace chalk
