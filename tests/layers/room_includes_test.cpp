// The layers and rooms include one way: the hosts the entry points, those the
// game, the game the engine; and no screen room (menu, lesson, studio, race)
// includes another's headers: screens open one another through
// game/app/screen_flow.h, whose one source file alone includes them all. Of
// the rest of app/, only the start-up reaches into a screen room (to set the
// saved drawings' counters right before any screen reads them); everything
// else there is what the screens share. The sources are read when the test
// runs, so new files are held to it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = CHALK_SOURCE_DIR;
const std::set<std::string> kScreenRooms = {"menu", "lesson", "studio", "race"};
constexpr char kScreenFlowSource[] = "game/app/screen_flow.cpp";
constexpr char kStartUpSource[] = "game/app/chalk_studio_application.cpp";

struct Include {
    std::string file;    // "game/menu/main_menu_touches.cpp"
    std::string target;  // "game/race/race_screen.h"
    int line = 0;
};

std::vector<Include> includesUnder(const std::string& folder) {
    static const std::regex kInclude(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (std::regex_search(text, match, kInclude)) {
                found.push_back({fs::relative(entry.path(), kSourceDir).generic_string(), match[1], line});
            }
        }
    }
    return found;
}

// "game/race/race_screen.h" -> "race"; "" outside game/.
std::string roomOf(const std::string& path) {
    if (path.rfind("game/", 0) != 0) return "";
    const size_t end = path.find('/', 5);
    return end == std::string::npos ? "" : path.substr(5, end - 5);
}

std::string where(const Include& include) {
    return include.file + ":" + std::to_string(include.line) + " includes " + include.target + "\n";
}

TEST(RoomIncludes, LayersIncludeOnlyDownwards) {
    struct Case {
        const char* folder;
        std::vector<std::string> forbidden;
    };
    const Case cases[] = {
        {"engine", {"game/", "jni/", "host/"}},
        {"game", {"jni/", "host/"}},
        {"jni", {"host/"}},
    };
    for (const Case& c : cases) {
        const std::vector<Include> includes = includesUnder(c.folder);
        // A scan that finds nothing would pass for the wrong reason.
        ASSERT_GT(includes.size(), 10u) << c.folder;
        std::string wrong;
        for (const Include& include : includes) {
            for (const std::string& prefix : c.forbidden) {
                if (include.target.rfind(prefix, 0) == 0) wrong += where(include);
            }
        }
        EXPECT_EQ(wrong, "") << c.folder << " reaches up a layer";
    }
}

TEST(RoomIncludes, NoScreenRoomIncludesAnother) {
    std::string wrong;
    size_t screenIncludes = 0;
    for (const Include& include : includesUnder("game")) {
        const std::string targetRoom = roomOf(include.target);
        if (!kScreenRooms.count(targetRoom)) continue;
        ++screenIncludes;
        if (include.file == kScreenFlowSource) continue;
        if (include.file == kStartUpSource && include.target == "game/studio/ring_counters.h") continue;
        if (roomOf(include.file) != targetRoom) wrong += where(include);
    }
    ASSERT_GT(screenIncludes, 20u);
    EXPECT_EQ(wrong, "") << "screens open one another through game/app/screen_flow.h";
}

TEST(RoomIncludes, TheFlowIncludesEveryScreen) {
    std::set<std::string> rooms;
    for (const Include& include : includesUnder("game/app")) {
        if (include.file == kScreenFlowSource) rooms.insert(roomOf(include.target));
    }
    for (const std::string& room : kScreenRooms) EXPECT_TRUE(rooms.count(room)) << room;
}

}  // namespace
