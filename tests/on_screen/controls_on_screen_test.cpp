// Every screen once it has come to rest, as a child sees it at 1024 x 768:
// each button, card and swatch whole in the window and in its strip, drawn
// only where its own tap lands, and decor either whole or plainly running off
// an edge. Screens are sampled over a few seconds, so pulses and turns count.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/studio/free_drawing.h"
#include "game/app/game_state.h"
#include "game/menu/main_menu.h"
#include "game/menu/main_menu_layout.h"
#include "game/race/race_screen.h"
#include "game/studio/gallery.h"
#include "game/lesson/lesson_screen.h"
#include "game/lesson/lesson_picker.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "lesson/screen/lesson_stage.h"
#include "on_screen/screen_survey.h"

namespace on_screen_test {
namespace {

using lesson_test::LessonStage;

// Decor drawn to hang over an edge of the main menu.
const std::set<std::string> kMenuEdgeDecor = {"main_Color_dropper.png", "main_Color_pallet.png",
                                              "main_Pencil_Bunch.png", "main_Pencil_Small.png"};

const SpriteButtons kMenuButtons = {"Mainscreen_play.png",     "mainscreen_Edit.png", "mainscreen_2_Player.png",
                                    "Mainscreen_History_.png", "Mainscreen_multy.png", "main_Sound_On.png",
                                    "main_Sound_Off.png"};

class ControlsOnScreen : public LessonStage {
protected:
    void SetUp() override {
        LessonStage::SetUp();
        // A drawing has been saved, so the main menu shows its gallery button.
        engine::SettingsStore::instance().setInt(kDrawingComesFromHomeScreen, 1);
        engine::SettingsStore::instance().setInt(kPhotoCheck, 5);
    }

    // Looks at `root` every 0.1 s for `seconds` and gathers what is wrong.
    void expectWholeOnScreen(const std::string& screen, engine::Node* root, float seconds,
                             const SpriteButtons& spriteButtons = {}, const std::vector<TapArea>& tapAreas = {},
                             const std::set<std::string>& runsOffEdge = {}) {
        ASSERT_NE(root, nullptr) << screen;
        std::set<std::string> found;
        std::size_t controls = 0;
        for (float t = 0; t <= seconds; t += 0.1f) {
            const Survey seen = survey(root, spriteButtons);
            controls = std::max(controls, seen.controls.size());
            for (const std::string& problem : problems(seen, tapAreas, runsOffEdge)) found.insert(problem);
            advance(0.1f);
        }
        EXPECT_GT(controls, 0u) << screen << ": no control found";
        std::ostringstream lines;
        int shown = 0;
        for (const std::string& problem : found) {
            if (++shown > 30) break;
            lines << "\n  " << problem;
        }
        EXPECT_TRUE(found.empty()) << screen << ": " << found.size() << " problems" << lines.str();
    }

    engine::Node* screen() const {
        engine::Scene* scene = engine::Director::instance().runningScene();
        return scene && !scene->children().empty() ? scene->children().front() : nullptr;
    }

    static engine::Node* childLayer(engine::Node* parent, const std::string& name) {
        if (!parent) return nullptr;
        for (engine::Node* child : parent->children()) {
            if (child->className() == name) return child;
        }
        return nullptr;
    }

    std::vector<TapArea> titleArea() const {
        return {{"title area", MenuScales(engine::Director::instance().windowSize()).titleArea()}};
    }
};

TEST_F(ControlsOnScreen, MainMenu) {
    show(MainMenu::scene());
    advance(2.0f);
    expectWholeOnScreen("main menu", screen(), 4.0f, kMenuButtons, titleArea(), kMenuEdgeDecor);
}

TEST_F(ControlsOnScreen, LanguagePopup) {
    show(MainMenu::scene());
    advance(2.0f);
    tap({123, 141});
    advance(1.0f);
    expectWholeOnScreen("language popup", childLayer(screen(), "LanguagePopup"), 1.0f);
}

TEST_F(ControlsOnScreen, LessonPicker) {
    show(LessonPicker::scene());
    advance(2.5f);
    expectWholeOnScreen("lesson picker", screen(), 1.0f);
}

TEST_F(ControlsOnScreen, Lesson) {
    openLesson(1);
    advance(7.0f);
    expectWholeOnScreen("lesson", screen(), 1.0f, {"drawing_size-increaser.png"});
}

TEST_F(ControlsOnScreen, LessonCompletePopup) {
    openLesson(1);
    advance(6.6f);
    pressNext();
    advance(1.0f);
    pressNext();
    advance(1.0f);
    pressNext();
    advance(2.0f);
    expectWholeOnScreen("lesson-complete popup", childLayer(screen(), "LessonCompletePopup"), 1.0f);
}

TEST_F(ControlsOnScreen, FreeDrawing) {
    freeDrawingBlankSheet = 1;
    show(FreeDrawing::scene());
    advance(1.2f);
    expectWholeOnScreen("free drawing", screen(), 1.0f, {"drawing_size-increaser.png"});
}

TEST_F(ControlsOnScreen, Gallery) {
    show(Gallery::scene());
    advance(1.2f);
    expectWholeOnScreen("gallery", screen(), 1.0f, {"btn_privios.png", "color_view_Brown_Paper_new.png"});
}

TEST_F(ControlsOnScreen, RaceWhilePlayingAndItsResults) {
    show(RaceScreen::scene());
    advance(5.2f);
    expectWholeOnScreen("race", screen(), 1.0f, {"close_button.png"});
    drag({156, 690}, {210, 690}, 6);
    drag({822, 690}, {760, 690}, 6);
    advance(1.5f);
    expectWholeOnScreen("race results", screen(), 1.0f);
}

}  // namespace
}  // namespace on_screen_test
