// The began-menu family, driven through the director: which phase fires, the
// tap test, the bands, and what every tracked touch leaves in
// `drawing_main_scroll` for the screen beneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/CCBeganMenu2.h"
#include "Classes/CCBeganMenu3.h"
#include "Classes/CCBeganMenu4.h"
#include "Classes/GameGlobals.h"
#include "engine/core/touch.h"
#include "widget_stage.h"

namespace widgets_test {
namespace {

using engine::Vec2;

enum class Kind { Began, Began3, Began4 };

// The names serve as test names and are also searched for in the log, so they must match the class
// names the menus write there.
std::string kindName(Kind kind) {
    switch (kind) {
        case Kind::Began: return "CCBeganMenu";
        case Kind::Began3: return "CCBeganMenu3";
        case Kind::Began4: return "CCBeganMenu4";
    }
    return "";
}

class BeganMenuStage : public WidgetStage {
protected:
    void SetUp() override {
        WidgetStage::SetUp();
        // Both globals outlive a test, so each one starts from known values. Mode 0 sets no band:
        // in it CCBeganMenu fires at the end of a touch, CCBeganMenu4 at its start and
        // CCBeganMenu3 not at all.
        scrollview_touch = 0;
        // Neither 1 nor 2, so any write by a menu shows.
        drawing_main_scroll = 7;
    }

    // A menu of one 100 x 100 button centred at `at`, on the stage's layer
    // (or on `parent`). The button counts its firings.
    engine::Menu* addMenu(Kind kind, Vec2 at, engine::Node* parent = nullptr) {
        // The handler captures the fixture, and item_ is a borrowed pointer to the newest button,
        // which its menu owns. A second call makes item_ point at the new button while fired_ goes
        // on counting for both.
        item_ = engine::ImageMenuItem::create("button.png", "button.png", [this](engine::Ref*) { ++fired_; });
        engine::Menu* menu = nullptr;
        switch (kind) {
            // The item list is variadic and ends at the NULL, so the terminator must stay.
            case Kind::Began: menu = CCBeganMenu::create(item_, NULL); break;
            case Kind::Began3: menu = CCBeganMenu3::create(item_, NULL); break;
            case Kind::Began4: menu = CCBeganMenu4::create(item_, NULL); break;
        }
        menu->setPosition(at);
        (parent ? parent : root())->addChild(menu);
        return menu;
    }

    engine::ImageMenuItem* item_ = nullptr;
    int fired_ = 0;
};

// ---- tap test ----

struct TapCase {
    const char* name;
    Vec2 began;
    // Played in order between began and ended. An empty list means the finger lifts without the
    // menu ever being told of a move.
    std::vector<Vec2> moves;
    Vec2 ended;
    bool fires;
};

class BeganMenuTapTest : public BeganMenuStage, public ::testing::WithParamInterface<TapCase> {};

// The button spans x 450 to 550 and y 350 to 450.
const TapCase kTapCases[] = {
    {"still", {500, 400}, {}, {500, 400}, true},
    {"ends_9_9_right", {500, 400}, {}, {509.9f, 400}, true},
    {"ends_10_right", {500, 400}, {}, {510, 400}, false},
    {"ends_9_9_left", {500, 400}, {}, {490.1f, 400}, true},
    {"ends_10_left", {500, 400}, {}, {490, 400}, false},
    {"moved_right_ends_9_right", {500, 400}, {{520, 400}}, {509, 400}, true},
    {"moved_right_ends_far_left", {500, 400}, {{540, 400}}, {460, 400}, false},
    {"moved_left_ends_far_right", {500, 400}, {{460, 400}}, {540, 400}, false},
    {"moved_left_ends_9_left", {500, 400}, {{470, 400}}, {491, 400}, true},
    {"out_and_back", {500, 400}, {{540, 400}, {530, 400}}, {505, 400}, true},
    {"vertical_jitter", {500, 400}, {{500, 430}, {500, 370}}, {500, 420}, true},
    {"slides_off_the_button", {500, 400}, {{620, 400}}, {505, 400}, false},
    {"slides_off_and_back", {500, 400}, {{620, 400}, {500, 400}}, {500, 400}, true},
};

TEST_P(BeganMenuTapTest, FiresAtTheEndOfATapOnly) {
    const TapCase& tap = GetParam();
    addMenu(Kind::Began, {500, 400});
    touchBegan(tap.began);
    for (Vec2 at : tap.moves) touchMoved(at);
    // CCBeganMenu fires at the end of a touch, so neither the start nor the moves may have run the
    // handler yet.
    EXPECT_EQ(fired_, 0) << "nothing fires before the end";
    touchEnded(tap.ended);
    EXPECT_EQ(fired_, tap.fires ? 1 : 0);
    // The value 2 is expected whether or not the tap fired.
    EXPECT_EQ(drawing_main_scroll, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, BeganMenuTapTest, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An earlier touch's last move must not judge a later touch that has none.
TEST_F(BeganMenuStage, AnEarlierTouchsMoveDoesNotJudgeTheNextTouch) {
    // The first touch leaves a last move 40 units to the right. The second has no move and ends 30
    // units to the left, still on the button, so it can only be turned down by its own start and
    // end. The third shows that a plain tap works after both.
    addMenu(Kind::Began, {500, 400});
    touchBegan({500, 400});
    touchMoved({540, 400});
    touchEnded({540, 400});
    ASSERT_EQ(fired_, 0);

    touchBegan({500, 400});
    touchEnded({470, 400});
    EXPECT_EQ(fired_, 0) << "30 units left of the start is a swipe";

    touchBegan({500, 400});
    touchEnded({500, 400});
    EXPECT_EQ(fired_, 1);
}

// ---- bands ----

enum class Fires { AtBegan, AtEnd, Never };

struct BandCase {
    Kind kind;
    // The value put into scrollview_touch before the touch.
    int mode;
    // Serves as the button's centre and as the touch point, so the finger is always on the button
    // and the band alone decides.
    Vec2 at;
    Fires fires;
};

class BeganMenuBandTest : public BeganMenuStage, public ::testing::WithParamInterface<BandCase> {};

// Mode 1: 5 < x < 600; mode 2: 150 < y < 610; other modes: no band.
const BandCase kBandCases[] = {
    {Kind::Began, 1, {5, 400}, Fires::Never},
    {Kind::Began, 1, {6, 400}, Fires::AtEnd},
    {Kind::Began, 1, {599, 400}, Fires::AtEnd},
    {Kind::Began, 1, {600, 400}, Fires::Never},
    {Kind::Began, 2, {300, 150}, Fires::Never},
    {Kind::Began, 2, {300, 151}, Fires::AtEnd},
    {Kind::Began, 2, {300, 609}, Fires::AtEnd},
    {Kind::Began, 2, {300, 610}, Fires::Never},
    {Kind::Began, 0, {5, 150}, Fires::AtEnd},
    {Kind::Began, 3, {600, 610}, Fires::AtEnd},

    {Kind::Began3, 1, {5, 400}, Fires::Never},
    {Kind::Began3, 1, {6, 400}, Fires::AtBegan},
    {Kind::Began3, 1, {599, 400}, Fires::AtBegan},
    {Kind::Began3, 1, {600, 400}, Fires::Never},
    {Kind::Began3, 2, {300, 151}, Fires::Never},
    {Kind::Began3, 2, {300, 609}, Fires::Never},
    {Kind::Began3, 0, {300, 400}, Fires::Never},
    {Kind::Began3, 3, {300, 400}, Fires::Never},

    {Kind::Began4, 1, {5, 400}, Fires::Never},
    {Kind::Began4, 1, {6, 400}, Fires::AtBegan},
    {Kind::Began4, 1, {599, 400}, Fires::AtBegan},
    {Kind::Began4, 1, {600, 400}, Fires::Never},
    {Kind::Began4, 2, {300, 150}, Fires::Never},
    {Kind::Began4, 2, {300, 151}, Fires::AtBegan},
    {Kind::Began4, 2, {300, 609}, Fires::AtBegan},
    {Kind::Began4, 2, {300, 610}, Fires::Never},
    {Kind::Began4, 0, {5, 150}, Fires::AtBegan},
    {Kind::Began4, 3, {600, 610}, Fires::AtBegan},
};

// The limits themselves are outside: in mode 1, x 5 and 600 fire nothing while 6 and 599 do.
// CCBeganMenu3 fires in mode 1 alone; its mode 2 rows stay silent even at heights where the other
// two fire.
TEST_P(BeganMenuBandTest, FiresInItsPhaseOnlyInsideTheBand) {
    const BandCase& band = GetParam();
    scrollview_touch = band.mode;
    addMenu(band.kind, band.at);
    touchBegan(band.at);
    EXPECT_TRUE(item_->isSelected()) << "the button is claimed and lit either way";
    EXPECT_EQ(fired_, band.fires == Fires::AtBegan ? 1 : 0);
    touchEnded(band.at);
    EXPECT_FALSE(item_->isSelected());
    // Checked again after the end, so a menu that fires at the start must not fire a second time
    // when the finger lifts.
    EXPECT_EQ(fired_, band.fires == Fires::Never ? 0 : 1);
}

// Kind, mode and both coordinates are all needed, because googletest requires unique names. The
// first row becomes CCBeganMenu_mode1_x5_y400.
INSTANTIATE_TEST_SUITE_P(Table, BeganMenuBandTest, ::testing::ValuesIn(kBandCases), [](const auto& info) {
    const BandCase& band = info.param;
    return kindName(band.kind) + "_mode" + std::to_string(band.mode) + "_x" +
           std::to_string(static_cast<int>(band.at.x)) + "_y" + std::to_string(static_cast<int>(band.at.y));
});

// The end-firing menu judges the band where the finger last was.
TEST_F(BeganMenuStage, TheBandIsJudgedAtTheLastMove) {
    // Mode 2 is the vertical band, whose upper limit is 610.
    scrollview_touch = 2;
    // The scale of 8 stretches the button from 100 to 800 units, so that it covers y 0 to 800 and
    // leaving it cannot be the reason for not firing.
    addMenu(Kind::Began, {300, 400});
    // A tall button, so the finger stays on it while it leaves the band.
    item_->setScale(1, 8);
    // The end at 605 is inside the band but the last move at 612 is not, and nothing fires. In the
    // second touch a further move to 604 brings the finger back in before the end, and the button
    // fires.
    touchBegan({300, 600});
    touchMoved({300, 612});
    touchEnded({300, 605});
    EXPECT_EQ(fired_, 0);

    touchBegan({300, 600});
    touchMoved({300, 612});
    touchMoved({300, 604});
    touchEnded({300, 608});
    EXPECT_EQ(fired_, 1);
}

// ---- what a touch leaves for the screen ----

class BeganMenuEveryKindTest : public BeganMenuStage, public ::testing::WithParamInterface<Kind> {};

TEST_P(BeganMenuEveryKindTest, TheScreenSeesStrokesBackOnAtTheEndOfASwatchTouch) {
    scrollview_touch = 2;
    // Added first, so the menu's own registration comes later; it is still
    // served before the screen's handlers.
    ScreenProbe* screen = ScreenProbe::create();
    root()->addChild(screen);
    addMenu(GetParam(), {300, 400});
    // Replaces the counting handler with one that writes as a colour swatch does. The menu has to
    // write its 2 after running this handler, or the screen would see the 1 at the end of the
    // touch.
    item_->setHandler([](engine::Ref*) { drawing_main_scroll = 1; });
    touchBegan({300, 400});
    touchMoved({310, 400});
    touchEnded({300, 400});
    ASSERT_EQ(screen->ended.size(), 1u) << "the menu does not swallow the touch";
    // The probe noted the global at the moment the screen received the end, so this checks the
    // order of the two and not merely the final value. It holds for CCBeganMenu3 too, which does
    // not fire in mode 2.
    EXPECT_EQ(screen->ended[0].drawing_main_scroll, 2);
    // In mode 2 this is the only kind that fires at the start of a touch, so only here has the
    // handler run before the screen hears of it.
    if (GetParam() == Kind::Began4) {
        ASSERT_EQ(screen->began.size(), 1u);
        EXPECT_EQ(screen->began[0].drawing_main_scroll, 1) << "the swatch fired before the screen saw the touch";
    }
}

TEST_P(BeganMenuEveryKindTest, ACancelledTouchFiresNothingAndTurnsStrokesBackOn) {
    scrollview_touch = 0;
    addMenu(GetParam(), {300, 400});
    touchBegan({300, 400});
    // With mode 0, CCBeganMenu4 has already fired once by now and the other two have not.
    // Comparing with this count lets one test serve all three kinds.
    int firedAtBegan = fired_;
    touchCancelled({300, 400});
    EXPECT_EQ(fired_, firedAtBegan);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_EQ(drawing_main_scroll, 2);
}

TEST_P(BeganMenuEveryKindTest, TheHighlightFollowsTheFinger) {
    addMenu(GetParam(), {300, 400});
    touchBegan({300, 400});
    EXPECT_TRUE(item_->isSelected());
    // The button covers x 250 to 350, so 420 is 70 units past its edge and 330 is on it again. The
    // touch stays tracked while it is outside, or the return could not light the button.
    touchMoved({420, 400});
    EXPECT_FALSE(item_->isSelected());
    touchMoved({330, 400});
    EXPECT_TRUE(item_->isSelected());
    touchEnded({330, 400});
    EXPECT_FALSE(item_->isSelected());
}

TEST_P(BeganMenuEveryKindTest, APhaseWithoutATrackedTouchIsReportedWithItsSourceFile) {
    engine::Menu* menu = addMenu(GetParam(), {300, 400});
    // Only a direct call can reach an idle menu: the dispatcher sends later
    // phases to claimers alone.
    engine::Touch touch(9);
    touch.begin({300, 400});
    menu->touchMoved(&touch);
    // CCBeganMenu lives in a source file whose name differs from the class; for the other two
    // kinds the names agree.
    std::string file = GetParam() == Kind::Began ? "CCBeganMenu2" : kindName(GetParam());
    // The path as the log has always given it: the source file without its extension.
    EXPECT_TRUE(log().anyContains(kindName(GetParam()) + "::touchMoved: invalid state (jni/../../Classes/" + file + ":"));
    // Every phase after the start is tried on the same idle menu, since each has its own message.
    // These two checks leave out the path.
    menu->touchEnded(&touch);
    EXPECT_TRUE(log().anyContains(kindName(GetParam()) + "::touchEnded: invalid state"));
    menu->touchCancelled(&touch);
    EXPECT_TRUE(log().anyContains(kindName(GetParam()) + "::touchCancelled: invalid state"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BeganMenuEveryKindTest, ::testing::Values(Kind::Began, Kind::Began3, Kind::Began4),
                         [](const auto& info) { return kindName(info.param); });

// ---- touches that claim nothing ----

enum class Blocker { DisabledItem, HiddenItem, DisabledMenu, HiddenMenu, HiddenAncestor, BeganBesideTheButton };

std::string blockerName(Blocker blocker) {
    switch (blocker) {
        case Blocker::DisabledItem: return "DisabledItem";
        case Blocker::HiddenItem: return "HiddenItem";
        case Blocker::DisabledMenu: return "DisabledMenu";
        case Blocker::HiddenMenu: return "HiddenMenu";
        case Blocker::HiddenAncestor: return "HiddenAncestor";
        case Blocker::BeganBesideTheButton: return "BeganBesideTheButton";
    }
    return "";
}

class BeganMenuClaimsNothingTest : public BeganMenuStage,
                                   public ::testing::WithParamInterface<std::tuple<Kind, Blocker>> {};

TEST_P(BeganMenuClaimsNothingTest, NothingFiresAndNothingChanges) {
    auto [kind, blocker] = GetParam();
    // A layer between the root and the menu gives the hidden ancestor case something to hide
    // without touching the menu or the root.
    engine::Layer* page = engine::Layer::create();
    root()->addChild(page);
    // The downcast holds because addMenu builds nothing but the three kinds of this family.
    auto* menu = static_cast<BeganMenuBase*>(addMenu(kind, {300, 400}, page));
    // Mode 1 with the touch inside its band: every kind would fire.
    scrollview_touch = 1;
    Vec2 start{300, 400};
    // The obstacle is in place before the touch starts, because claiming is decided at that
    // moment.
    switch (blocker) {
        case Blocker::DisabledItem: item_->setEnabled(false); break;
        case Blocker::HiddenItem: item_->setVisible(false); break;
        case Blocker::DisabledMenu: menu->setEnabled(false); break;
        case Blocker::HiddenMenu: menu->setVisible(false); break;
        case Blocker::HiddenAncestor: page->setVisible(false); break;
        // The finger starts 70 units right of the button's edge and then slides onto it. Arriving
        // later must not claim the touch.
        case Blocker::BeganBesideTheButton: start = {420, 400}; break;
    }
    touchBegan(start);
    touchMoved({300, 400});
    touchEnded({300, 400});
    EXPECT_EQ(fired_, 0);
    EXPECT_FALSE(item_->isSelected());
    // Still the 7 from SetUp: a menu that tracks no touch must not write its 2 either.
    EXPECT_EQ(drawing_main_scroll, 7);
}

// Three kinds against six obstacles make 18 tests, with names such as CCBeganMenu3_HiddenItem.
INSTANTIATE_TEST_SUITE_P(
    Table, BeganMenuClaimsNothingTest,
    ::testing::Combine(::testing::Values(Kind::Began, Kind::Began3, Kind::Began4),
                       ::testing::Values(Blocker::DisabledItem, Blocker::HiddenItem, Blocker::DisabledMenu,
                                         Blocker::HiddenMenu, Blocker::HiddenAncestor, Blocker::BeganBesideTheButton)),
    [](const auto& info) {
        return kindName(std::get<0>(info.param)) + "_" + blockerName(std::get<1>(info.param));
    });

// ---- creation ----

TEST_F(BeganMenuStage, CreationTakesTheItemsUpToTheFirstNull) {
    auto* a = engine::ImageMenuItem::create("button.png", "button.png", [](engine::Ref*) {});
    auto* b = engine::ImageMenuItem::create("button.png", "button.png", [](engine::Ref*) {});
    auto* c = engine::ImageMenuItem::create("button.png", "button.png", [](engine::Ref*) {});
    // The third button stands behind the NULL and must be ignored, which leaves two children in
    // the order they were given.
    CCBeganMenu4* menu = CCBeganMenu4::create(a, b, NULL, c);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->children().size(), 2u);
    EXPECT_EQ(menu->children()[0], a);
    EXPECT_EQ(menu->children()[1], b);
    EXPECT_EQ(menu->position(), Vec2(512, 384)) << "centred in the window until placed";

    // A list that begins with NULL and a call with no arguments both give a menu without children,
    // not a null pointer.
    EXPECT_TRUE(CCBeganMenu::create(NULL)->children().empty());
    EXPECT_TRUE(CCBeganMenu3::create()->children().empty());
}

TEST_F(BeganMenuStage, BtnAddPlacesTheMenuOnItsParent) {
    auto* a = engine::ImageMenuItem::create("button.png", "button.png", [](engine::Ref*) {});
    // Creates the menu, adds it to the given parent and places it at x 40, y 60, replacing the
    // window's centre that create() leaves. The item list ends with NULL here as well.
    CCBeganMenu3* menu = CCBeganMenu3::btnAdd(root(), 40, 60, a, NULL);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), root());
    EXPECT_EQ(menu->position(), Vec2(40, 60));
    EXPECT_EQ(menu->children().size(), 1u);
}

}  // namespace
}  // namespace widgets_test
