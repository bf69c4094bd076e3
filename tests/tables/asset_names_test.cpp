// Every picture file the lesson, the picker and the race ask for is in the
// assets, under its exact name (case included).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "game/tables/lesson_step_table.h"
#include "tables/picture_lines.h"

namespace {

// The tests fill in the name formats with numbers and look the results up among the file names of
// the assets directory. Comparing names as strings keeps the check exact even on a file system
// that ignores case, where opening the file would succeed. Each test also compares its hits with a
// fixed total.
std::set<std::string> assetNames() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pictureAssetsDir())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string formatted(const char* format, int n) {
    char name[128];
    // A name longer than 127 characters would be cut off here and then not be found.
    std::snprintf(name, sizeof name, format, n);
    return name;
}

TEST(PictureAssets, EveryStepImageExists) {
    const std::set<std::string> names = assetNames();
    int found = 0;
    for (int k = 1; k <= kLessonPictureCount; ++k) {
        const LessonStepRow* row = lessonStepRow(k);
        ASSERT_NE(row, nullptr);
        for (int s = 1; s <= row->steps; ++s) {
            for (const char* format : {row->smallFormat, row->bigFormat}) {
                const std::string name = formatted(format, s);
                EXPECT_TRUE(names.count(name)) << name;
                found += static_cast<int>(names.count(name));
            }
        }
        // No step image beyond the last step.
        EXPECT_FALSE(names.count(formatted(row->smallFormat, row->steps + 1)));
        EXPECT_FALSE(names.count(formatted(row->bigFormat, row->steps + 1)));
    }
    // Two images for each of 117 steps; a table that lost steps would fail here even if all its
    // remaining names exist.
    EXPECT_EQ(found, 234);
}

TEST(PictureAssets, EveryPickerAndRacePictureExists) {
    const std::set<std::string> names = assetNames();
    int found = 0;
    for (int k = 1; k <= 30; ++k) {
        for (const char* format : {"level_screen_%d.png", "VS_main_%d.png"}) {
            const std::string name = formatted(format, k);
            EXPECT_TRUE(names.count(name)) << name;
            found += static_cast<int>(names.count(name));
        }
    }
    // Thirty pictures with two files each.
    EXPECT_EQ(found, 60);
}

}  // namespace
