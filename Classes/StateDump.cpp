/*
 * Writes the game's state to a stream as plain text, one item per line. dumpState prints the
 * globals first, then the stored settings, then the checkpoints of the running scene if it has
 * any. The prefixes "state:", "setting:" and "checkpoints:" tell the three groups apart. Nothing
 * is changed on the way, and the order of the lines is fixed by the code and the key table.
 */
#include <ostream>

#include "Classes/CheckpointHolder.h"
#include "Classes/GameGlobals.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "jni/entry_points.h"

namespace {

template <class Value>
void stateLine(std::ostream& out, const char* name, const Value& value) {
    out << "state: " << name << '=' << value << '\n';
}

void printGlobals(std::ostream& out) {
    stateLine(out, "object_check", object_check);
    stateLine(out, "point", point);
    stateLine(out, "object_check2", object_check2);
    stateLine(out, "point2", point2);
    stateLine(out, "point3", point3);
    stateLine(out, "photo_click", photo_click);
    stateLine(out, "color_view_check_image", color_view_check_image);
    stateLine(out, "is_comefrom_home_drawing_sheet", is_comefrom_home_drawing_sheet);
    stateLine(out, "is_comefrom_home_screen_drawing", is_comefrom_home_screen_drawing);
    stateLine(out, "is_comefrom_level_complated", is_comefrom_level_complated);
    stateLine(out, "drawing_main_scroll", drawing_main_scroll);
    stateLine(out, "scrollview_touch", scrollview_touch);
    stateLine(out, "Which_Page", Which_Page);
    stateLine(out, "Touch_Tap", Touch_Tap);
    out << "state: s=" << s.width << 'x' << s.height << '\n';
    stateLine(out, "music", music);
    stateLine(out, "LanguageID", LanguageID);
    stateLine(out, "ScalePixels", ScalePixels.load());
    stateLine(out, "IsScaleWithAnimation", IsScaleWithAnimation.load() ? 1 : 0);
    stateLine(out, "isOpenMultiLanguage", isOpenMultiLanguage);
    stateLine(out, "lang", lang ? 1 : 0);
}

void printSettings(std::ostream& out) {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    for (const SettingKey& key : kSettingKeys) {
        // The key's declared type chooses the getter, so a stored boolean is read as one and
        // shares the integer output as 0 or 1.
        const int value = key.type == SettingType::Bool ? (settings.getBool(key.name) ? 1 : 0) : settings.getInt(key.name);
        out << "setting: " << key.name << '=' << value << '\n';
    }
}

const engine::PointArray* runningCheckpoints() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    // Looks only at the scene's direct children and stops at the first that is a CheckpointHolder,
    // so a holder nested deeper is not found. No running scene or no holder gives null.
    for (engine::Node* child : scene->children()) {
        if (auto* holder = dynamic_cast<const CheckpointHolder*>(child)) return holder->remainingCheckpoints();
    }
    return nullptr;
}

void printCheckpoints(std::ostream& out) {
    const engine::PointArray* checkpoints = runningCheckpoints();
    if (!checkpoints) return;
    // A null list prints no line at all, while an empty one still prints the bare label. Two
    // points come out as "checkpoints: 10,20 30,40".
    out << "checkpoints:";
    for (const engine::Vec2& p : checkpoints->points()) out << ' ' << p.x << ',' << p.y;
    out << '\n';
}

}  // namespace

namespace chalk {

// Booleans print as 0 or 1, the size `s` as WxH, the popup pointer `lang` as
// 0 or 1.
void dumpState(std::ostream& out) {
    printGlobals(out);
    printSettings(out);
    printCheckpoints(out);
}

}  // namespace chalk
