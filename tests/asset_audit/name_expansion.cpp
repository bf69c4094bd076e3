#include "asset_audit/name_expansion.h"

#include <cstdio>
#include <string_view>

#include "game/tables/lesson_step_table.h"

namespace asset_audit {

namespace {

// The numbered families outside the lesson step table, with the numbers the
// screens fill in. A format the code starts using needs its range here.
struct NumberedFamily {
    std::string_view format;
    int first;
    int last;
};

constexpr NumberedFamily kNumberedFamilies[] = {
    {"main_object_%d.png", 1, 5},                      // the main menu's five decor objects
    {"Language_%d.png", 0, 10},                        // one flag per languageId
    {"level_screen_%d.png", 1, kLessonPictureCount},   // the picker's lesson pictures
    {"VS_main_%d.png", 1, kLessonPictureCount},        // the race pictures
    {"level_complated_number_%d.png", 1, 3},           // the race countdown's numbers
    {"CountDown_SOund%d.m4a", 1, 4},                   // three beeps and the start chime
};

// Written by the game into the writable directory: the lesson's captured
// drawing, the gallery's ring of saved drawings, the share copy and the
// race's photographs.
constexpr std::string_view kWrittenAtRunTime[] = {
    "Image_save_photo.png",
    "Photo_click_%d.png",
    "Image_Save.png",
    "Photo_click_1001%d.png",
};

struct Conversion {
    size_t at;
    size_t length;
    char kind;  // 'd' for a number, 's' for text, '?' for anything else
};

std::vector<Conversion> conversions(std::string_view format) {
    std::vector<Conversion> found;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0123456789").find(format[j]) != std::string_view::npos) ++j;
        const char c = j < format.size() ? format[j] : '\0';
        found.push_back({i, j + 1 - i, c == 'd' || c == 'i' ? 'd' : c == 's' ? 's' : '?'});
        i = j;
    }
    return found;
}

std::string numbered(const std::string& format, int n) {
    char name[256];
    std::snprintf(name, sizeof name, format.c_str(), n);
    return name;
}

void addNumbered(const std::string& format, int first, int last, std::vector<std::string>& files) {
    for (int n = first; n <= last; ++n) files.push_back(numbered(format, n));
}

template <typename Visit>
void forEachStepFormat(Visit visit) {
    for (int k = 1; k <= kLessonPictureCount; ++k) {
        const LessonStepRow* row = lessonStepRow(k);
        if (!row) continue;
        visit(std::string(row->smallFormat), row->steps);
        visit(std::string(row->bigFormat), row->steps);
    }
}

// Adds the files of a format with one number in it; false when the audit
// does not know which numbers the game uses with it.
bool expandNumbers(const std::string& format, std::vector<std::string>& files) {
    bool known = false;
    forEachStepFormat([&](const std::string& stepFormat, int steps) {
        if (stepFormat == format) {
            addNumbered(format, 1, steps, files);
            known = true;
        }
    });
    for (const NumberedFamily& family : kNumberedFamilies) {
        if (family.format == format) {
            addNumbered(format, family.first, family.last, files);
            known = true;
        }
    }
    return known;
}

// The stems of the lesson pictures' step images: "pear" of
// "cut_pear_image_%d.png" and of "cut_big_pear_image_%d.png".
std::set<std::string> stepImageStems() {
    std::set<std::string> stems;
    forEachStepFormat([&](const std::string& format, int) {
        for (std::string_view head : {"cut_big_", "cut_"}) {
            const std::string_view tail = "_image_%d.png";
            if (format.starts_with(head) && format.ends_with(tail)) {
                stems.insert(format.substr(head.size(), format.size() - head.size() - tail.size()));
                break;
            }
        }
    });
    return stems;
}

}  // namespace

Expansion expandName(const std::string& name) {
    const std::vector<Conversion> found = conversions(name);
    if (found.empty()) {
        if (name.front() == '.') return {{}, "only the ending of a name built elsewhere"};
        return {{name}, {}};
    }

    Expansion expansion;
    if (found.size() == 1 && found[0].kind == 'd') {
        if (!expandNumbers(name, expansion.files))
            expansion.problem = "a numbered name whose numbers the audit does not know";
        return expansion;
    }
    if (found.size() == 2 && found[0].kind == 's' && found[1].kind == 'd') {
        for (const std::string& stem : stepImageStems()) {
            std::string format = name;
            format.replace(found[0].at, found[0].length, stem);
            expandNumbers(format, expansion.files);
        }
        if (expansion.files.empty()) expansion.problem = "a text in the name that is no lesson picture's stem";
        return expansion;
    }
    expansion.problem = "a format the audit cannot expand";
    return expansion;
}

bool isWrittenAtRunTime(const std::string& name) {
    for (std::string_view written : kWrittenAtRunTime)
        if (written == name) return true;
    return false;
}

std::set<std::string> pictureFamilyFiles() {
    std::vector<std::string> files;
    forEachStepFormat([&](const std::string& format, int steps) { addNumbered(format, 1, steps, files); });
    for (const char* format : {"level_screen_%d.png", "VS_main_%d.png"})
        addNumbered(format, 1, kLessonPictureCount, files);
    return {files.begin(), files.end()};
}

}  // namespace asset_audit
