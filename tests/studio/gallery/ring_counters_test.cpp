// The ring's counters against the drawings on disk: whatever a kill or a
// damaged settings file left, the gallery shows every drawing there is and the
// next save goes to the slot after the newest, so no drawing is hidden or
// written over before its turn.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/drawing/stroke_canvas.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/seed.h"

namespace chalk_test {
namespace {

constexpr engine::Vec2 kStroke{400, 500};
constexpr engine::Color3B kInk = kPaletteColours[0];

std::string slotFile(const TempDir& data, int slot) { return data.file("Photo_click_" + std::to_string(slot) + ".png"); }

enum class Keys {
    Stored,     // written whole, as given
    TornCheck,  // the "Photo_check" line damaged, so it and every line after it are lost
    Missing,    // no settings file at all
};

struct RingCase {
    const char* name;
    Keys keys;
    int photoMain;
    int photoCheck;
    // The slots holding a drawing, in the order they were saved (oldest first).
    std::vector<int> savedInOrder;
    // A slot whose picture a kill left half-way, in its temporary file.
    int halfWritten;
    int framesShown;
    int nextSlot;
};

void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }

std::vector<int> slotsUpTo(int last) {
    std::vector<int> slots;
    for (int slot = 1; slot <= last; ++slot) slots.push_back(slot);
    return slots;
}

// A full ring whose newest drawing is `newest`: saved from the slot after it round to it.
std::vector<int> fullRingEndingAt(int newest) {
    std::vector<int> slots;
    for (int i = 1; i <= 40; ++i) slots.push_back((newest + i - 1) % 40 + 1);
    return slots;
}

void seedKeys(const TempDir& data, const RingCase& c) {
    if (c.keys == Keys::Missing) return;
    const std::map<std::string, int> ints{{"Photo_main", c.photoMain}, {"Photo_check", c.photoCheck},
                                          {"only_once_popup", 1}, {"Drawing_comes_from_home_screen", 1}};
    writeSettings(data.path(), ints);
    if (c.keys != Keys::TornCheck) return;
    std::ifstream in(data.file("settings.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t line = text.find("i Photo_check ");
    ASSERT_NE(line, std::string::npos);
    text[line + std::string("i Photo_check ").size()] ^= 1;
    std::ofstream(data.file("settings.txt"), std::ios::binary | std::ios::trunc) << text;
}

void seedDrawings(const TempDir& data, const RingCase& c) {
    // A minute apart, oldest first, as a child saves them.
    const std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now();
    const auto count = static_cast<int>(c.savedInOrder.size());
    for (int i = 0; i < count; ++i) {
        const int slot = c.savedInOrder[static_cast<std::size_t>(i)];
        writeDrawing(slotFile(data, slot), slotColour(slot));
        std::filesystem::last_write_time(slotFile(data, slot), now - std::chrono::minutes(count - i));
    }
    if (c.halfWritten > 0) std::ofstream(slotFile(data, c.halfWritten) + ".tmp") << "\x89PNG half a pic";
}

class RingCounters : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingCounters, EveryDrawingIsShownAndTheNextSaveGoesAfterTheNewest) {
    const RingCase& c = GetParam();
    TempDir data;
    seedKeys(data, c);
    seedDrawings(data, c);

    Script script = openGallery().wait(1.2).dump();
    script.tap(kGalleryBack).wait(2).tap(kMenuEdit).wait(2);
    script.drag(kStroke - engine::Vec2{100, 0}, kStroke + engine::Vec2{100, 0}, 0.3).wait(0.2).tap(kCamera).wait(0.6).dump();
    const GameRun run = runGame(data.path(), script);

    ASSERT_TRUE(run.has("scene: Gallery")) << "the main menu offers the gallery";
    EXPECT_EQ(run.starting("log: i_main_I====").size(), static_cast<std::size_t>(c.framesShown));
    EXPECT_EQ(run.starting("log: main_I_Vlaue_out=").size(), static_cast<std::size_t>(c.framesShown)) << "drawings read";
    for (int slot : c.savedInOrder) {
        if (slot <= c.framesShown) continue;
        ADD_FAILURE() << "slot " << slot << " holds a drawing the gallery hides";
    }
    EXPECT_EQ(run.count("log: Check_photo===" + std::to_string(c.nextSlot)), 1) << "the save's slot";
    EXPECT_EQ(run.setting("Photo_main"), c.nextSlot);
    const auto saved = Picture::load(slotFile(data, c.nextSlot));
    EXPECT_TRUE(saved && saved->at(kStroke).nearColour(kInk, 12)) << "the new drawing in its slot";
    // Every older drawing is where it was.
    for (int slot : c.savedInOrder) {
        if (slot == c.nextSlot) continue;
        const auto kept = Picture::load(slotFile(data, slot));
        EXPECT_TRUE(kept && kept->at({512, 384}).nearColour(slotColour(slot), 2)) << "slot " << slot << " was written over";
    }
    EXPECT_FALSE(std::filesystem::exists(slotFile(data, c.halfWritten) + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, RingCounters,
    ::testing::Values(
        // The drawing reached its slot, the keys never followed.
        RingCase{"ASlotPastTheCount", Keys::Stored, 6, 6, slotsUpTo(7), 0, 7, 8},
        // The keys were stored, the drawing never reached its slot.
        RingCase{"ACountPastTheDrawings", Keys::Stored, 7, 7, slotsUpTo(6), 7, 6, 7},
        RingCase{"ADamagedLine", Keys::TornCheck, 6, 6, slotsUpTo(6), 0, 6, 7},
        RingCase{"NegativeCounters", Keys::Stored, -4, -9, slotsUpTo(6), 0, 6, 7},
        RingCase{"ALastSlotWithoutACount", Keys::Stored, 39, 0, slotsUpTo(39), 0, 39, 40},
        RingCase{"NoSettingsFile", Keys::Missing, 0, 0, slotsUpTo(6), 0, 6, 7},
        // Round the ring and the keys lost: the newest file says where it stands.
        RingCase{"AFullRingWithoutKeys", Keys::Missing, 0, 0, fullRingEndingAt(12), 0, 40, 13},
        RingCase{"AFullRingWithADamagedLine", Keys::TornCheck, 12, 52, fullRingEndingAt(12), 0, 40, 13},
        // Keys that fit the files are believed over the files' times, which a
        // copied folder or a clock set back can scramble.
        RingCase{"AFullRingWhoseKeysFit", Keys::Stored, 5, 45, slotsUpTo(40), 0, 40, 6},
        RingCase{"AFullRingTheKeysRunAhead", Keys::Stored, 6, 46, fullRingEndingAt(5), 6, 40, 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chalk_test
