// The began-menu family, driven through the director: which phase fires, the
// tap test, the bands, and what every tracked touch leaves in
// `lessonStrokeMode` for the screen beneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/widgets/tap_menu.h"
#include "game/widgets/palette_swatch_menu.h"
#include "game/widgets/strip_swatch_menu.h"
#include "game/app/game_state.h"
#include "engine/core/touch.h"
#include "widget_stage.h"

namespace widgets_test {
namespace {

using engine::Vec2;

// The three menus under test. They share the highlight and what they leave behind, but differ in
// the phase in which they fire and in the bands they accept.
enum class Kind { Tap, PaletteSwatch, StripSwatch };

// These strings are what the menus write in their log lines, and they also form part of the test
// names, so changing one breaks the log checks below.
std::string kindName(Kind kind) {
    switch (kind) {
        case Kind::Tap: return "CCBeganMenu";
        case Kind::PaletteSwatch: return "CCBeganMenu3";
        case Kind::StripSwatch: return "CCBeganMenu4";
    }
    return "";
}

// Fixture with one button on one menu. Tests set the band, send touches through the stage and then
// read the firing count, the highlight and the stroke mode.
class TapMenuStage : public WidgetStage {
protected:
    void SetUp() override {
        WidgetStage::SetUp();
        // Mode 0 has no band, so tests that do not set one see the tap rule alone; the palette
        // menu does not fire in this mode.
        tapMenuBand = 0;
        // Neither 1 nor 2, so any write by a menu shows.
        lessonStrokeMode = 7;
    }

    // A menu of one 100 x 100 button centred at `at`, on the stage's layer
    // (or on `parent`). The button counts its firings.
    engine::Menu* addMenu(Kind kind, Vec2 at, engine::Node* parent = nullptr) {
        // Replaces item_, so a test that adds a second menu loses its handle on the first button,
        // while both count into fired_.
        item_ = engine::ImageMenuItem::create("button.png", "button.png", [this](engine::Ref*) { ++fired_; });
        engine::Menu* menu = nullptr;
        switch (kind) {
            // The item list is variadic and ends at NULL.
            case Kind::Tap: menu = TapMenu::create(item_, NULL); break;
            case Kind::PaletteSwatch: menu = PaletteSwatchMenu::create(item_, NULL); break;
            case Kind::StripSwatch: menu = StripSwatchMenu::create(item_, NULL); break;
        }
        // The button sits at the menu's own origin, so placing the menu places the button's
        // centre.
        menu->setPosition(at);
        (parent ? parent : root())->addChild(menu);
        return menu;
    }

    engine::ImageMenuItem* item_ = nullptr;
    // Counts firings rather than noting one, so a button that fired at both began and end would
    // show as 2.
    int fired_ = 0;
};

// ---- tap test ----

struct TapCase {
    const char* name;
    Vec2 began;
    std::vector<Vec2> moves;
    // Where the finger lifts. It can differ from the last move, and the two are judged for
    // different things.
    Vec2 ended;
    bool fires;
};

class TapMenuTapTest : public TapMenuStage, public ::testing::WithParamInterface<TapCase> {};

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

// The end must be less than 10 units from the start in x: 509.9 fires, 510 does not, and y is
// free. An excursion to 540 is forgiven if the finger lifts at 505. A last move to 620 is not,
// because it leaves the button's span of 450 to 550 and the end alone does not select the button
// again.
TEST_P(TapMenuTapTest, FiresAtTheEndOfATapOnly) {
    const TapCase& tap = GetParam();
    addMenu(Kind::Tap, {500, 400});
    touchBegan(tap.began);
    for (Vec2 at : tap.moves) touchMoved(at);
    EXPECT_EQ(fired_, 0) << "nothing fires before the end";
    touchEnded(tap.ended);
    EXPECT_EQ(fired_, tap.fires ? 1 : 0);
    // Written for taps and swipes alike, so the screen can draw again even when the button did not
    // fire.
    EXPECT_EQ(lessonStrokeMode, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, TapMenuTapTest, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An earlier touch's last move must not judge a later touch that has none.
TEST_F(TapMenuStage, AnEarlierTouchsMoveDoesNotJudgeTheNextTouch) {
    addMenu(Kind::Tap, {500, 400});
    touchBegan({500, 400});
    touchMoved({540, 400});
    touchEnded({540, 400});
    // Stops here if the swipe fired, because the later counts assume a start from 0.
    ASSERT_EQ(fired_, 0);

    touchBegan({500, 400});
    // 470 is still on the button, so only the tap test can refuse this touch, and it has no move
    // of its own to go by.
    touchEnded({470, 400});
    EXPECT_EQ(fired_, 0) << "30 units left of the start is a swipe";

    touchBegan({500, 400});
    // A still touch after two refused ones fires, so a refusal leaves nothing behind that blocks
    // the next tap.
    touchEnded({500, 400});
    EXPECT_EQ(fired_, 1);
}

// ---- bands ----

enum class Fires { AtBegan, AtEnd, Never };

struct BandCase {
    Kind kind;
    // Copied to tapMenuBand before the touch.
    int mode;
    // Serves as both the menu's place and the touch point, so the finger is on the button's centre
    // and the band alone decides.
    Vec2 at;
    Fires fires;
};

class TapMenuBandTest : public TapMenuStage, public ::testing::WithParamInterface<BandCase> {};

// Mode 1: 5 < x < 600; mode 2: 150 < y < 610; other modes: no band.
const BandCase kBandCases[] = {
    {Kind::Tap, 1, {5, 400}, Fires::Never},
    {Kind::Tap, 1, {6, 400}, Fires::AtEnd},
    {Kind::Tap, 1, {599, 400}, Fires::AtEnd},
    {Kind::Tap, 1, {600, 400}, Fires::Never},
    {Kind::Tap, 2, {300, 150}, Fires::Never},
    {Kind::Tap, 2, {300, 151}, Fires::AtEnd},
    {Kind::Tap, 2, {300, 609}, Fires::AtEnd},
    {Kind::Tap, 2, {300, 610}, Fires::Never},
    {Kind::Tap, 0, {5, 150}, Fires::AtEnd},
    {Kind::Tap, 3, {600, 610}, Fires::AtEnd},

    {Kind::PaletteSwatch, 1, {5, 400}, Fires::Never},
    {Kind::PaletteSwatch, 1, {6, 400}, Fires::AtBegan},
    {Kind::PaletteSwatch, 1, {599, 400}, Fires::AtBegan},
    {Kind::PaletteSwatch, 1, {600, 400}, Fires::Never},
    {Kind::PaletteSwatch, 2, {300, 151}, Fires::Never},
    {Kind::PaletteSwatch, 2, {300, 609}, Fires::Never},
    {Kind::PaletteSwatch, 0, {300, 400}, Fires::Never},
    {Kind::PaletteSwatch, 3, {300, 400}, Fires::Never},

    {Kind::StripSwatch, 1, {5, 400}, Fires::Never},
    {Kind::StripSwatch, 1, {6, 400}, Fires::AtBegan},
    {Kind::StripSwatch, 1, {599, 400}, Fires::AtBegan},
    {Kind::StripSwatch, 1, {600, 400}, Fires::Never},
    {Kind::StripSwatch, 2, {300, 150}, Fires::Never},
    {Kind::StripSwatch, 2, {300, 151}, Fires::AtBegan},
    {Kind::StripSwatch, 2, {300, 609}, Fires::AtBegan},
    {Kind::StripSwatch, 2, {300, 610}, Fires::Never},
    {Kind::StripSwatch, 0, {5, 150}, Fires::AtBegan},
    {Kind::StripSwatch, 3, {600, 610}, Fires::AtBegan},
};

// The limits themselves are outside: in mode 1 x = 5 and 600 fail, while 6 and 599 fire. The tap
// menu and the strip menu follow both bands and fire anywhere in other modes. The palette menu
// fires only in mode 1.
TEST_P(TapMenuBandTest, FiresInItsPhaseOnlyInsideTheBand) {
    const BandCase& band = GetParam();
    tapMenuBand = band.mode;
    addMenu(band.kind, band.at);
    touchBegan(band.at);
    EXPECT_TRUE(item_->isSelected()) << "the button is claimed and lit either way";
    // Taken between the two phases, this separates the menus that fire on touch down from the one
    // that waits for the end.
    EXPECT_EQ(fired_, band.fires == Fires::AtBegan ? 1 : 0);
    touchEnded(band.at);
    EXPECT_FALSE(item_->isSelected());
    // One firing in total, so a menu that fired at began must not fire again when the finger
    // lifts.
    EXPECT_EQ(fired_, band.fires == Fires::Never ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TapMenuBandTest, ::testing::ValuesIn(kBandCases), [](const auto& info) {
    const BandCase& band = info.param;
    // Mode and coordinates make each name unique: the first row gives CCBeganMenu_mode1_x5_y400.
    // Two rows with the same kind, mode and whole coordinates would clash.
    return kindName(band.kind) + "_mode" + std::to_string(band.mode) + "_x" +
           std::to_string(static_cast<int>(band.at.x)) + "_y" + std::to_string(static_cast<int>(band.at.y));
});

// The end-firing menu judges the band where the finger last was.
TEST_F(TapMenuStage, TheBandIsJudgedAtTheLastMove) {
    tapMenuBand = 2;
    addMenu(Kind::Tap, {300, 400});
    // A tall button, so the finger stays on it while it leaves the band.
    item_->setScale(1, 8);
    // Scaled by 8 the button covers y 0 to 800. The last move at 612 is past the limit of 610, so
    // the touch is refused although it starts and ends inside the band.
    touchBegan({300, 600});
    touchMoved({300, 612});
    touchEnded({300, 605});
    EXPECT_EQ(fired_, 0);

    // Leaves the band and returns: the last move at 604 is inside again, so the excursion to 612
    // no longer counts.
    touchBegan({300, 600});
    touchMoved({300, 612});
    touchMoved({300, 604});
    touchEnded({300, 608});
    EXPECT_EQ(fired_, 1);
}

// ---- what a touch leaves for the screen ----

class TapMenuEveryKindTest : public TapMenuStage, public ::testing::WithParamInterface<Kind> {};

TEST_P(TapMenuEveryKindTest, TheScreenSeesStrokesBackOnAtTheEndOfASwatchTouch) {
    tapMenuBand = 2;
    // Added first, so the menu's own registration comes later; it is still
    // served before the screen's handlers.
    ScreenProbe* screen = ScreenProbe::create();
    root()->addChild(screen);
    addMenu(GetParam(), {300, 400});
    // Stands in for a swatch that turns strokes off while it is used. It replaces the counting
    // handler, so fired_ stays 0 in this test.
    item_->setHandler([](engine::Ref*) { lessonStrokeMode = 1; });
    touchBegan({300, 400});
    touchMoved({310, 400});
    touchEnded({300, 400});
    ASSERT_EQ(screen->ended.size(), 1u) << "the menu does not swallow the touch";
    // The tap menu runs its handler at the end, which writes 1, so the menu has to write its 2
    // after firing and before the screen is served. In mode 2 the palette menu does not fire at
    // all and still has to leave a 2.
    EXPECT_EQ(screen->ended[0].lessonStrokeMode, 2);
    // Of the three kinds only the strip menu fires at began in mode 2, so only there has the
    // handler run by the time the screen sees the touch begin.
    if (GetParam() == Kind::StripSwatch) {
        ASSERT_EQ(screen->began.size(), 1u);
        EXPECT_EQ(screen->began[0].lessonStrokeMode, 1) << "the swatch fired before the screen saw the touch";
    }
}

TEST_P(TapMenuEveryKindTest, ACancelledTouchFiresNothingAndTurnsStrokesBackOn) {
    tapMenuBand = 0;
    addMenu(GetParam(), {300, 400});
    touchBegan({300, 400});
    // In mode 0 the strip menu has already fired by now and the other two have not, so the cancel
    // is checked against this count and not against 0.
    int firedAtBegan = fired_;
    touchCancelled({300, 400});
    EXPECT_EQ(fired_, firedAtBegan);
    EXPECT_FALSE(item_->isSelected());
    // The cancel has to restore the mode just as an end does; otherwise a touch interrupted after
    // firing at began would leave strokes off.
    EXPECT_EQ(lessonStrokeMode, 2);
}

TEST_P(TapMenuEveryKindTest, TheHighlightFollowsTheFinger) {
    addMenu(GetParam(), {300, 400});
    touchBegan({300, 400});
    EXPECT_TRUE(item_->isSelected());
    // The button spans x 250 to 350, so 420 is beside it and 330 is on it again. The menu keeps
    // the touch while the finger is away, which is why the highlight can return.
    touchMoved({420, 400});
    EXPECT_FALSE(item_->isSelected());
    touchMoved({330, 400});
    EXPECT_TRUE(item_->isSelected());
    touchEnded({330, 400});
    EXPECT_FALSE(item_->isSelected());
}

TEST_P(TapMenuEveryKindTest, APhaseWithoutATrackedTouchIsReportedWithItsSourceFile) {
    engine::Menu* menu = addMenu(GetParam(), {300, 400});
    // Only a direct call can reach an idle menu: the dispatcher sends later
    // phases to claimers alone.
    engine::Touch touch(9);
    touch.begin({300, 400});
    // No touch began on this menu, so the call must be reported and not acted on.
    menu->touchMoved(&touch);
    // For the tap menu the file name differs from the class name in the same line: class
    // CCBeganMenu, file CCBeganMenu2. The other two use one name for both.
    std::string file = GetParam() == Kind::Tap ? "CCBeganMenu2" : kindName(GetParam());
    // The path as the log has always given it: the source file without its extension.
    EXPECT_TRUE(log().anyContains(kindName(GetParam()) + "::touchMoved: invalid state (jni/../../Classes/" + file + ":"));
    // The menu is still idle after the reported move, so each later phase is reported under its
    // own name.
    menu->touchEnded(&touch);
    EXPECT_TRUE(log().anyContains(kindName(GetParam()) + "::touchEnded: invalid state"));
    menu->touchCancelled(&touch);
    EXPECT_TRUE(log().anyContains(kindName(GetParam()) + "::touchCancelled: invalid state"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TapMenuEveryKindTest, ::testing::Values(Kind::Tap, Kind::PaletteSwatch, Kind::StripSwatch),
                         [](const auto& info) { return kindName(info.param); });

// ---- touches that claim nothing ----

enum class Blocker { DisabledItem, HiddenItem, DisabledMenu, HiddenMenu, HiddenAncestor, BeganBesideTheButton };

// Supplies the second half of the test names, so two blockers must not share a string.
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

// Combines each kind with each blocker, 3 times 6 = 18 tests, since a menu that claims by a rule
// of its own would slip past a test of one kind.
class TapMenuClaimsNothingTest : public TapMenuStage,
                                   public ::testing::WithParamInterface<std::tuple<Kind, Blocker>> {};

TEST_P(TapMenuClaimsNothingTest, NothingFiresAndNothingChanges) {
    auto [kind, blocker] = GetParam();
    // An extra layer between the root and the menu, so that an ancestor can be hidden while the
    // menu and its button stay visible themselves.
    engine::Layer* page = engine::Layer::create();
    root()->addChild(page);
    // addMenu returns the engine's base type. The cast is unchecked and relies on all three kinds
    // deriving from TapMenuBase.
    auto* menu = static_cast<TapMenuBase*>(addMenu(kind, {300, 400}, page));
    // Mode 1 with the touch inside its band: every kind would fire.
    tapMenuBand = 1;
    Vec2 start{300, 400};
    switch (blocker) {
        case Blocker::DisabledItem: item_->setEnabled(false); break;
        case Blocker::HiddenItem: item_->setVisible(false); break;
        case Blocker::DisabledMenu: menu->setEnabled(false); break;
        case Blocker::HiddenMenu: menu->setVisible(false); break;
        case Blocker::HiddenAncestor: page->setVisible(false); break;
        // Begins outside the button's 250 to 350 and then moves onto it: a touch that was not
        // claimed at its start must not be picked up later.
        case Blocker::BeganBesideTheButton: start = {420, 400}; break;
    }
    touchBegan(start);
    touchMoved({300, 400});
    touchEnded({300, 400});
    EXPECT_EQ(fired_, 0);
    EXPECT_FALSE(item_->isSelected());
    // Still the value from SetUp: a touch the menu did not claim must leave the stroke mode alone,
    // unlike one it claimed and refused to fire for.
    EXPECT_EQ(lessonStrokeMode, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapMenuClaimsNothingTest,
    ::testing::Combine(::testing::Values(Kind::Tap, Kind::PaletteSwatch, Kind::StripSwatch),
                       ::testing::Values(Blocker::DisabledItem, Blocker::HiddenItem, Blocker::DisabledMenu,
                                         Blocker::HiddenMenu, Blocker::HiddenAncestor, Blocker::BeganBesideTheButton)),
    [](const auto& info) {
        // Gives names such as CCBeganMenu_HiddenItem.
        return kindName(std::get<0>(info.param)) + "_" + blockerName(std::get<1>(info.param));
    });

// ---- creation ----

TEST_F(TapMenuStage, CreationTakesTheItemsUpToTheFirstNull) {
    auto* a = engine::ImageMenuItem::create("button.png", "button.png", [](engine::Ref*) {});
    auto* b = engine::ImageMenuItem::create("button.png", "button.png", [](engine::Ref*) {});
    auto* c = engine::ImageMenuItem::create("button.png", "button.png", [](engine::Ref*) {});
    // The list stops at the first NULL, so c is not added even though it follows; a null item in
    // the middle silently shortens a menu.
    StripSwatchMenu* menu = StripSwatchMenu::create(a, b, NULL, c);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->children().size(), 2u);
    EXPECT_EQ(menu->children()[0], a);
    EXPECT_EQ(menu->children()[1], b);
    // Half of the 1024 x 768 window.
    EXPECT_EQ(menu->position(), Vec2(512, 384)) << "centred in the window until placed";

    // An empty list, with or without the closing NULL, still yields a menu, only one without
    // children.
    EXPECT_TRUE(TapMenu::create(NULL)->children().empty());
    EXPECT_TRUE(PaletteSwatchMenu::create()->children().empty());
}

TEST_F(TapMenuStage, BtnAddPlacesTheMenuOnItsParent) {
    auto* a = engine::ImageMenuItem::create("button.png", "button.png", [](engine::Ref*) {});
    // Takes the parent and the position first, then the items up to NULL. It attaches the menu
    // itself, so the caller must not add it again, and the given position replaces the centred
    // default.
    PaletteSwatchMenu* menu = PaletteSwatchMenu::addTo(root(), 40, 60, a, NULL);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), root());
    EXPECT_EQ(menu->position(), Vec2(40, 60));
    EXPECT_EQ(menu->children().size(), 1u);
}

}  // namespace
}  // namespace widgets_test
