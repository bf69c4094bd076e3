#pragma once

#include <cairo.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/base/geometry.h"
#include "engine/settings/settings_format.h"

// What a writable directory holds before the game starts: the settings file
// and saved drawings.
namespace chalk_test {

// A store that has seen its first launch, with these integer keys.
inline void writeSettings(const std::string& dir, const std::map<std::string, int>& ints) {
    engine::SettingsValues values;
    values.bools["isGameLaunchFirstTime"] = true;
    values.ints = ints;
    std::ofstream(dir + "settings.txt", std::ios::binary) << engine::formatSettings(values);
}

// A window-sized drawing on a transparent ground: a filled square of
// `colour` centred on the window, 400 units wide, as free drawing would save it.
inline void writeDrawing(const std::string& path, engine::Color3B colour) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_rectangle(cr, 312, 184, 400, 400);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// A colour of its own for each gallery slot 1 to 40, at least 50 apart
// from every other in one channel at least.
inline engine::Color3B slotColour(int slot) {
    return {static_cast<uint8_t>(30 + (slot % 4) * 60), static_cast<uint8_t>(30 + (slot / 4 % 5) * 50),
            static_cast<uint8_t>(60 + (slot / 20) * 90)};
}

}  // namespace chalk_test
