// Which target a touch on the main menu hits: the buttons by their live
// boxes, edges included, in their fixed order before the title area and the
// sound button.
#include <gtest/gtest.h>

#include "game/menu/main_menu.h"
#include "engine/actions/action.h"
#include "engine/scene/sprite.h"
#include "menu_stage.h"

namespace menu_test {
namespace {

// Every button has grown in, the gallery button too when a drawing is saved,
// and the pulses and the play button's turn are at rest, so that no box
// reaches into another's (the turning play button's reaches the sound button).
// The tests still read each box as it is at the touch.
constexpr double kAllAtRest = 3.6;
constexpr float kMargin = 0.25f;

struct ButtonCase {
    const char* name;
    engine::Sprite* MainMenu::*button;
    Reaction reaction;
};

const ButtonCase kButtons[] = {
    {"play", &MainMenu::playButton, Reaction::Play},
    {"edit", &MainMenu::editButton, Reaction::Edit},
    {"two players", &MainMenu::twoPlayerButton, Reaction::TwoPlayers},
    {"history", &MainMenu::historyButton, Reaction::History},
    {"language", &MainMenu::languageButton, Reaction::Language},
    {"sound", &MainMenu::soundButton, Reaction::Sound},
};

enum class Edge { Left, Right, Bottom, Top };
constexpr Edge kEdges[] = {Edge::Left, Edge::Right, Edge::Bottom, Edge::Top};
const char* nameOf(Edge edge) {
    static const char* const names[] = {"left", "right", "bottom", "top"};
    return names[static_cast<int>(edge)];
}

// A point on the middle of one edge of `box`, moved by `inward` towards its inside.
engine::Vec2 onEdge(const engine::Rect& box, Edge edge, float inward) {
    switch (edge) {
        case Edge::Left:
            return {box.minX() + inward, box.midY()};
        case Edge::Right:
            return {box.maxX() - inward, box.midY()};
        case Edge::Bottom:
            return {box.midX(), box.minY() + inward};
        case Edge::Top:
            break;
    }
    return {box.midX(), box.maxY() - inward};
}

class ButtonTableTest : public MenuStage {};

TEST_F(ButtonTableTest, EachButtonActsFromJustInsideEveryEdgeOfItsLiveBoxAndNotFromJustOutside) {
    for (const ButtonCase& each : kButtons) {
        for (Edge edge : kEdges) {
            // The sound button's top edge lies in the title area: the test below.
            if (each.reaction == Reaction::Sound && edge == Edge::Top) continue;
            SCOPED_TRACE(std::string(each.name) + " button, " + nameOf(edge) + " edge");
            openMenu(/*drawingSaved=*/true);
            until(kAllAtRest);
            engine::Sprite* button = menu->*each.button;
            EXPECT_NE(tapAndSee(onEdge(button->boundingBox(), edge, -kMargin)), each.reaction) << "just outside";
            EXPECT_EQ(tapAndSee(onEdge(button->boundingBox(), edge, kMargin)), each.reaction) << "just inside";
            TearDown();
            SetUp();
        }
    }
}

TEST_F(ButtonTableTest, AHiddenButtonOrOneAtScaleZeroOnEitherAxisIsNotHitEvenOnItsOwnPoint) {
    for (const ButtonCase& each : kButtons) {
        SCOPED_TRACE(std::string(each.name) + " button");
        openMenu(/*drawingSaved=*/true);
        until(kAllAtRest);
        engine::Sprite* button = menu->*each.button;
        button->stopAllActions();
        const engine::Vec2 point = button->position();

        button->setVisible(false);
        EXPECT_EQ(tapAndSee(point), Reaction::None) << "hidden";
        button->setVisible(true);
        button->setScale(0, 1);
        EXPECT_EQ(tapAndSee(point), Reaction::None) << "no width";
        button->setScale(1, 0);
        EXPECT_EQ(tapAndSee(point), Reaction::None) << "no height";
        button->setScale(1, 1);
        EXPECT_EQ(tapAndSee(point), each.reaction) << "seen again";
        TearDown();
        SetUp();
    }
}

TEST_F(ButtonTableTest, WhereTheSoundButtonReachesIntoTheTitleAreaTheTitleIsSpokenInsteadOrNothingHappens) {
    openMenu();
    until(kAllAtRest);
    const engine::Rect box = menu->soundButton->boundingBox();
    ASSERT_GT(box.maxY(), 400 + 2 * kMargin) << "the sound button's top lies in the title area";
    const engine::Vec2 top{box.midX(), box.maxY() - kMargin};
    EXPECT_EQ(tapAndSee(top), Reaction::Title);
    EXPECT_EQ(tapAndSee(top), Reaction::None) << "the title is locked; the sound switch is not tried";
    EXPECT_EQ(tapAndSee({box.midX(), 400 - kMargin}), Reaction::Sound) << "just below the title area";
}

TEST_F(ButtonTableTest, TheTitleAreaSpeaksFromItsVeryEdgesAndNotBeyond) {
    const struct {
        engine::Vec2 at;
        Reaction reaction;
    } cases[] = {
        {{250, 400}, Reaction::Title},          {{800, 680}, Reaction::Title},
        {{250, 680}, Reaction::Title},          {{800, 400}, Reaction::Title},
        {{250 - kMargin, 540}, Reaction::None}, {{800 + kMargin, 540}, Reaction::None},
        {{525, 400 - kMargin}, Reaction::None}, {{525, 680 + kMargin}, Reaction::None},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << each.at.x << ", " << each.at.y << ")");
        openMenu();
        until(kAllAtRest);
        EXPECT_EQ(tapAndSee(each.at), each.reaction);
        TearDown();
        SetUp();
    }
}

TEST_F(ButtonTableTest, AButtonLyingInTheTitleAreaActsAsThatButtonButTheSoundButtonGivesWayToTheTitle) {
    const engine::Vec2 titleMiddle{525, 540};
    for (const ButtonCase& each : kButtons) {
        SCOPED_TRACE(std::string(each.name) + " button");
        openMenu();
        until(kAllAtRest);
        engine::Sprite* button = menu->*each.button;
        button->stopAllActions();
        button->setScale(0.8f, 1.0f);
        button->setPosition(titleMiddle);
        frames(1);
        EXPECT_EQ(tapAndSee(titleMiddle), each.reaction == Reaction::Sound ? Reaction::Title : each.reaction);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace menu_test
