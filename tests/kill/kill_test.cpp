// The real game killed with SIGKILL at random moments while it saves: in free
// drawing, after a lesson and in races. After each kill the game starts again
// and opens the gallery; then every file must be whole, no temporary file may
// stay, and every drawing the game reported saved must be on disk, shown, and
// written over only when the ring of forty comes round to it.
//
// CHALK_KILLS sets the number of kills (a short run by default),
// CHALK_KILL_SEED the random seed, CHALK_KILL_HOST another headless host.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kill/ledger.h"
#include "kill/scenarios.h"
#include "kill/timed_run.h"
#include "studio/free_drawing/harness/headless_game.h"

namespace kill_test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kShortRun = 8;
#else
constexpr int kShortRun = 36;
#endif

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string host() {
    const char* other = std::getenv("CHALK_KILL_HOST");
    return other && *other ? other : CHALK_HEADLESS_EXE;
}

bool endsASave(const std::string& line) {
    return line.starts_with("log: Check_photo===") || line == "log: Image Captured Successfully" ||
           line == "log: Image 1 Captured Successfully";
}

// Lines that come the same in every run of a scenario, whatever its strokes.
bool steady(const std::string& line) {
    return line.starts_with("audio: ") || line.starts_with("java: ") || line.starts_with("scene: ");
}

// Where a scenario saves: the steady line before each save and how long
// after it the save ended, and how long the whole run took.
struct Calibration {
    std::vector<KillPlan> saves;
    Clock::duration length{};
};

Calibration calibrate(Scenario scenario, const std::string& dataDir, std::mt19937& random) {
    chalk_test::TempDir scratch;
    std::filesystem::copy(dataDir, scratch.path(), std::filesystem::copy_options::recursive);
    const TimedRun run = runTimed(host(), scratch.path(), scenarioScript(scenario, random), std::nullopt,
                                  [](const std::string&) {});
    Calibration calibration;
    calibration.length = run.lines.empty() ? Clock::duration{} : run.lines.back().at;
    std::map<std::string, int> seen;
    const Line* before = nullptr;
    int occurrence = 0;
    for (const Line& line : run.lines) {
        if (endsASave(line.text) && before)
            calibration.saves.push_back({before->text, occurrence, line.at - before->at});
        if (steady(line.text)) {
            before = &line;
            occurrence = seen[line.text]++;
        }
    }
    std::printf("calibrated scenario %d: %zu saves in %lld ms\n", static_cast<int>(scenario), calibration.saves.size(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(calibration.length).count()));
    return calibration;
}

// Mostly inside a save, sometimes anywhere in the run.
KillPlan planKill(const Calibration& calibration, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    if (!calibration.saves.empty() && unit(random) < 0.8) {
        std::uniform_int_distribution<std::size_t> pick(0, calibration.saves.size() - 1);
        KillPlan plan = calibration.saves[pick(random)];
        plan.delay = std::chrono::duration_cast<Clock::duration>(plan.delay * (unit(random) * 1.25));
        return plan;
    }
    return {"", 0, std::chrono::duration_cast<Clock::duration>(calibration.length * (unit(random) * 0.95))};
}

// Whether the last line before the kill began a save that never ended.
bool killedInASave(const TimedRun& run, const Calibration& calibration) {
    for (auto line = run.lines.rbegin(); line != run.lines.rend(); ++line) {
        if (endsASave(line->text)) return false;
        if (!steady(line->text)) continue;
        for (const KillPlan& save : calibration.saves)
            if (save.trigger == line->text) return true;
        return false;
    }
    return false;
}

std::set<int> slotsShown(const TimedRun& run) {
    std::set<int> shown;
    bool inGallery = false;
    for (const Line& line : run.lines) inGallery = inGallery || line.text == "scene: Gallery";
    if (!inGallery) return shown;
    const std::string read = "log: main_I_Vlaue_out=";
    for (const Line& line : run.lines)
        if (line.text.starts_with(read)) shown.insert(std::atoi(line.text.c_str() + read.size()));
    return shown;
}

TEST(KilledWhileSaving, LeavesEveryFileWholeAndEveryDrawingShownAndInItsTurn) {
    const int kills = fromEnvironment("CHALK_KILLS", kShortRun);
    std::mt19937 random(static_cast<unsigned>(fromEnvironment("CHALK_KILL_SEED", 1)));
    chalk_test::TempDir data;
    Figures figures;
    RingLedger ledger(data.path(), figures);
    std::map<Scenario, Calibration> calibrations;
    int runs = 0;
    std::uniform_int_distribution<int> pickScenario(0, kScenarioCount - 1);

    while (figures.kills < kills && runs < 2 * kills) {
        ++runs;
        auto scenario = static_cast<Scenario>(pickScenario(random));
        if (scenario == Scenario::FromGallery && ledger.empty()) scenario = Scenario::BlankSheet;
        if (!calibrations.contains(scenario)) {
            calibrations[scenario] = calibrate(scenario, data.path(), random);
            EXPECT_FALSE(calibrations[scenario].saves.empty()) << "scenario " << static_cast<int>(scenario) << " saves nothing";
        }
        const KillPlan plan = planKill(calibrations[scenario], random);

        const std::string check = "log: Check_photo===";
        const TimedRun killed = runTimed(host(), data.path(), scenarioScript(scenario, random), plan,
                                         [&](const std::string& line) {
                                             if (line.starts_with(check)) ledger.recordSave(std::atoi(line.c_str() + check.size()));
                                         });
        figures.kills += killed.killed;
        figures.killsInSaves += killed.killed && killedInASave(killed, calibrations[scenario]);

        const TimedRun restarted = runTimed(host(), data.path(), galleryScript(), std::nullopt, [](const std::string&) {});
        checkFiles(data.path(), figures);
        ledger.checkSlots(slotsShown(restarted));
    }

    std::printf("kills: %d in %d runs, %d of them inside a save; saves reported: %d; unreadable files: %d; "
                "stray temporary files: %d; lost: %d; hidden: %d; overwritten: %d; race photographs on disk at most: %d\n",
                figures.kills, runs, figures.killsInSaves, figures.savesReported, figures.unreadableFiles, figures.strayTemporaries, figures.lost, figures.hidden,
                figures.overwritten, figures.mostRacePhotographs);
    EXPECT_EQ(figures.kills, kills);
    EXPECT_EQ(figures.unreadableFiles, 0);
    EXPECT_EQ(figures.strayTemporaries, 0);
    EXPECT_EQ(figures.lost, 0);
    EXPECT_EQ(figures.hidden, 0);
    EXPECT_EQ(figures.overwritten, 0);
    EXPECT_LE(figures.mostRacePhotographs, 3) << "this race's, and at most the two of the race before";
}

}  // namespace
}  // namespace kill_test
