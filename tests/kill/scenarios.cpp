/*
 * Writes the input scripts that the headless game plays, one per scenario, plus a fixed one that
 * opens the gallery. The helpers append their steps to the Script they are given, so the steps
 * stand in the order of the calls. Randomness enters only through the end points of the strokes.
 */
#include "kill/scenarios.h"

#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/script.h"

namespace kill_test {

namespace {

using chalk_test::Script;

constexpr engine::Vec2 kMenuRace{834, 255};
constexpr engine::Vec2 kRaceNext{916, 712};
constexpr engine::Vec2 kKnobOne{156, 690};
constexpr engine::Vec2 kKnobOneHome{215, 690};
constexpr engine::Vec2 kKnobTwo{822, 690};
constexpr engine::Vec2 kKnobTwoHome{755, 690};
// Four full runs of ten saves take the ring of forty once round.
constexpr int kSavesOnASheet = 10;
constexpr int kSavesAfterALesson = 3;
constexpr int kRaces = 3;

// A stroke somewhere on the sheet, clear of the buttons, then the camera; a
// tap where the notices sit dismisses either (and only dots the sheet when
// none is shown).
Script& strokeAndSave(Script& script, std::mt19937& random) {
    std::uniform_real_distribution<float> x(200, 800);
    std::uniform_real_distribution<float> y(250, 600);
    script.drag({x(random), y(random)}, {x(random), y(random)}, 0.3).wait(0.2);
    return script.tap(chalk_test::kCamera).wait(0.5).tap(chalk_test::kNotice).wait(0.7);
}

Script& saves(Script& script, int count, std::mt19937& random) {
    for (int i = 0; i < count; ++i) strokeAndSave(script, random);
    return script;
}

Script race() {
    Script script = Script().wait(4.5).tap(kMenuRace).wait(6);
    for (int i = 0; i < kRaces; ++i) {
        script.drag(kKnobOne, kKnobOneHome, 0.2).wait(0.5).drag(kKnobTwo, kKnobTwoHome, 0.2).wait(1.5);
        // Three races need two taps on next; after the last race's drags the script just waits and
        // ends.
        if (i + 1 < kRaces) script.tap(kRaceNext).wait(6);
    }
    return script;
}

}  // namespace

// Takes the generator by reference, so successive calls continue its sequence; a race draws
// nothing from it and gives the same script each time.
std::string scenarioScript(Scenario scenario, std::mt19937& random) {
    Script script;
    switch (scenario) {
        case Scenario::BlankSheet:
            script = chalk_test::openBlankSheet().wait(1.5);
            saves(script, kSavesOnASheet, random);
            break;
        case Scenario::FromGallery:
            // Slot 1 has a frame as soon as anything was saved.
            script = chalk_test::openGallery().wait(1.5).tap(chalk_test::kFramePlaces[0]).wait(2);
            saves(script, kSavesAfterALesson, random);
            break;
        case Scenario::Lesson:
            script = chalk_test::openFromLesson().wait(1.5);
            saves(script, kSavesAfterALesson, random);
            break;
        case Scenario::Race:
            script = race();
            break;
    }
    return script.text();
}

std::string galleryScript() { return chalk_test::openGallery().wait(1.5).dump().text(); }

}  // namespace kill_test
