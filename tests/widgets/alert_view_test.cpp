// The alert view: its layout, its opening animation, the message wrapping and
// what its buttons run.
#include <gtest/gtest.h>

#include <string>

#include "game/widgets/alert_view.h"
#include "engine/base/autorelease_pool.h"
#include "engine/core/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_label.h"
#include "widget_stage.h"

namespace widgets_test {
namespace {

using engine::Vec2;

// The caller an alert runs its selectors on; counts what it received.
class AlertCaller : public engine::Layer {
public:
    // The autorelease pool takes over the first reference. A test that needs the caller beyond the
    // pool's next drain has to retain it.
    static AlertCaller* create() {
        auto* caller = new AlertCaller();
        caller->init();
        caller->autorelease();
        return caller;
    }
    // Tests learn of the death through a static count, because the object itself can no longer be
    // asked.
    ~AlertCaller() override { ++destroyed; }

    void yes(engine::Ref* sender) {
        ++yesCount;
        // Kept without a retain, which is enough because the pointer is only compared, not
        // followed.
        yesSender = sender;
    }
    void no(engine::Ref*) { ++noCount; }

    static inline int destroyed = 0;
    int yesCount = 0;
    int noCount = 0;
    engine::Ref* yesSender = nullptr;
};

// Finds the alert's parts through the node tree, by z order, type or text. A change to the z
// orders or the nesting inside AlertView has to be repeated in these helpers.
class AlertViewStage : public WidgetStage {
protected:
    void SetUp() override {
        WidgetStage::SetUp();
        // The count outlives each test. It is cleared after the base class has set up, so a caller
        // that dies during that step is not counted either.
        AlertCaller::destroyed = 0;
    }

    // The returned pointer is borrowed: the tree owns the alert, and pressing a button takes it
    // out of the tree. Retain it to look at it afterwards.
    AlertView* show(const std::string& message, AlertCaller* caller) {
        AlertView* alert = AlertView::create("Title", message, "Yes", "No", caller, &AlertCaller::yes, &AlertCaller::no);
        root()->addChild(alert);
        return alert;
    }

    // Looks at direct children and returns the first match, or null. The layout test asserts on
    // both parts before using them; the other helpers expect the body to exist.
    static engine::Node* childAtZ(engine::Node* node, int z) {
        for (engine::Node* child : node->children())
            if (child->zOrder() == z) return child;
        return nullptr;
    }
    static engine::Node* backdrop(AlertView* alert) { return childAtZ(alert, 1000); }
    static engine::Node* body(AlertView* alert) { return childAtZ(alert, 1001); }
    static engine::TextLabel* label(engine::Node* parent, const std::string& text) {
        // The whole text must match. A wrapped label is found by its unbroken message too, since
        // text() is expected to keep the string as it was given.
        for (engine::Node* child : parent->children())
            if (auto* found = dynamic_cast<engine::TextLabel*>(child); found && found->text() == text) return found;
        return nullptr;
    }
    static engine::Menu* buttons(AlertView* alert) {
        for (engine::Node* child : body(alert)->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
        return nullptr;
    }
    // Where a button's centre lies in the window.
    static Vec2 buttonCentre(AlertView* alert, int index) {
        // Index 0 is the first button, "Yes", and index 1 the second, "No".
        engine::Node* button = buttons(alert)->children()[index];
        engine::Size size = button->contentSize();
        // The conversion takes in the scale the body has at that moment, so tests that press a
        // button first let the opening pulse finish.
        return button->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(AlertViewStage, LaysOutBodyTitleMessageAndButtons) {
    AlertView* alert = show("A short message", AlertCaller::create());
    EXPECT_EQ(alert->position(), Vec2(512, 384));
    ASSERT_NE(backdrop(alert), nullptr);
    ASSERT_NE(body(alert), nullptr);
    EXPECT_EQ(backdrop(alert)->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(backdrop(alert)->convertToWorldSpace({512, 384}), Vec2(512, 384)) << "centred in the window";
    // The body's local point (250, 150) lies on the window's centre; the title and message share
    // that x of 250 and so sit on the vertical centre line.
    EXPECT_EQ(body(alert)->convertToWorldSpace({250, 150}), Vec2(512, 384));

    ASSERT_NE(label(body(alert), "Title"), nullptr);
    EXPECT_EQ(label(body(alert), "Title")->position(), Vec2(250, 260));
    EXPECT_EQ(label(body(alert), "Title")->fontSize(), 25);
    ASSERT_NE(label(body(alert), "A short message"), nullptr);
    EXPECT_EQ(label(body(alert), "A short message")->position(), Vec2(250, 200));

    engine::Menu* menu = buttons(alert);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->position(), Vec2(250, 35 + 16));
    ASSERT_EQ(menu->children().size(), 2u);
    // Both boxes are in the menu's own coordinates, where 0 is the menu's position. With buttons
    // 200 wide, the pair would run from -203.5 to -3.5 and from 3.5 to 203.5: a gap of 7, centred
    // on 0.
    engine::Rect first = menu->children()[0]->boundingBox(), second = menu->children()[1]->boundingBox();
    EXPECT_FLOAT_EQ(second.minX() - first.maxX(), 7);
    EXPECT_FLOAT_EQ((first.minX() + second.maxX()) / 2, 0) << "the pair is centred on the menu";

    // The caption is a child of the button, so its position is measured from the button's corner
    // and not from the menu.
    engine::TextLabel* yes = label(menu->children()[0], "Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->position(), Vec2(100, 35));
    EXPECT_EQ(yes->color(), engine::kBlack);
    EXPECT_NE(label(menu->children()[1], "No"), nullptr);
}

TEST_F(AlertViewStage, TakesTouchesYetLetsThemThroughToTheScreenBeneath) {
    // The probe joins the stage before the alert, as a screen would that is already up when the
    // alert opens.
    ScreenProbe* screen = ScreenProbe::create();
    screen->setTouchEnabled(true);
    root()->addChild(screen);
    AlertView* alert = show("A short message", AlertCaller::create());
    EXPECT_TRUE(alert->isTouchEnabled());
    touchBegan({100, 700});
    touchEnded({100, 700});
    EXPECT_EQ(screen->began.size(), 1u) << "a touch beside the buttons reaches the screen";
    EXPECT_EQ(screen->ended.size(), 1u);
}

TEST_F(AlertViewStage, OpensWithAFadeAndAPulse) {
    struct Moment {
        float at;
        float bodyScale;
        int backdropOpacity;
    };
    // The body grows to 1.1 in 0.15 s, shrinks to 0.9 in the next 0.1 s and is back at 1.0 after
    // another 0.05 s. The backdrop has reached 225 by the first of these marks and stays there.
    const Moment moments[] = {{0, 1.0f, 0}, {0.15f, 1.1f, 225}, {0.25f, 0.9f, 225}, {0.3f, 1.0f, 225}};
    AlertView* alert = show("Message", AlertCaller::create());
    // The frame the alert arrives in starts the clocks.
    advance(kFrame);
    float now = 0;
    for (const Moment& moment : moments) {
        // The table holds times since the opening while advance takes a length, so the steps are
        // 0, 0.15, 0.1 and 0.05 s.
        advance(moment.at - now);
        now = moment.at;
        EXPECT_NEAR(body(alert)->scaleX(), moment.bodyScale, 1e-3) << "at " << moment.at;
        EXPECT_NEAR(body(alert)->scaleY(), moment.bodyScale, 1e-3) << "at " << moment.at;
        EXPECT_EQ(backdrop(alert)->opacity(), moment.backdropOpacity) << "at " << moment.at;
    }
}

TEST_F(AlertViewStage, ALongMessageWrapsAtTheBodyWidthAndStaysCentred) {
    const std::string message =
        "This message is far too long to fit on a single line of the alert, so it has to wrap onto several lines";
    AlertView* alert = show(message, AlertCaller::create());
    engine::TextLabel* wrapped = label(body(alert), message);
    ASSERT_NE(wrapped, nullptr);
    // An unwrapped label of the same text serves as the measure. The ASSERT on its width guards
    // the test: if the text fitted into 480, the checks below would say nothing about wrapping.
    engine::TextLabel* oneLine = engine::TextLabel::create(message, AlertView::kFontName, 20);
    ASSERT_GT(oneLine->contentSize().width, 480) << "the message needs wrapping";
    EXPECT_FLOAT_EQ(wrapped->contentSize().width, 480);
    EXPECT_GT(wrapped->contentSize().height, 2 * oneLine->contentSize().height * 0.9f);
    EXPECT_EQ(wrapped->position(), Vec2(250, 200));
    // With the anchor in the middle and the position of a short message, extra lines spread
    // equally upwards and downwards.
    EXPECT_EQ(wrapped->anchorPoint(), Vec2(0.5f, 0.5f));
}

struct ButtonCase {
    const char* name;
    int button;
    // How often each selector must have run after the press; the other button's count has to stay
    // 0.
    int yes;
    int no;
};

// The stage is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AlertViewButtonTest : public AlertViewStage, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(AlertViewButtonTest, RunsItsSelectorOnTheTargetAndRemovesTheAlert) {
    const ButtonCase& press = GetParam();
    AlertCaller* caller = AlertCaller::create();
    // Both objects are held by the test, since the caller is otherwise left to the pool and the
    // press removes the alert from its parent. The two releases at the end balance these holds.
    caller->retain();
    AlertView* alert = show("Message", caller);
    alert->retain();
    // The opening takes 0.3 s, so after half a second the body is at full size and the button's
    // centre no longer moves.
    advance(0.5f);
    Vec2 at = buttonCentre(alert, press.button);
    touchBegan(at);
    touchEnded(at);
    advance(3 * kFrame);
    EXPECT_EQ(caller->yesCount, press.yes);
    EXPECT_EQ(caller->noCount, press.no);
    // In the second case the yes selector never runs and the stored sender stays null, so there is
    // nothing to compare.
    if (press.yes) {
        EXPECT_EQ(caller->yesSender, caller) << "the target itself, not the alert or the button";
    }
    EXPECT_EQ(alert->parent(), nullptr);
    alert->release();
    caller->release();
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlertViewButtonTest,
                         ::testing::Values(ButtonCase{"first", 0, 1, 0}, ButtonCase{"second", 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertViewStage, KeepsItsTargetAliveUntilItIsGone) {
    // Made without create(), so no pool reference is pending. After the release below, the caller
    // lives only through what the alert holds.
    auto* caller = new AlertCaller();
    caller->init();
    AlertView* alert = show("Message", caller);
    // The caller drops its own hold while the alert is up.
    caller->release();
    advance(0.5f);
    // An ASSERT, because pressing the button on a dead target would call into freed memory.
    ASSERT_EQ(AlertCaller::destroyed, 0);
    Vec2 at = buttonCentre(alert, 0);
    touchBegan(at);
    touchEnded(at);
    advance(3 * kFrame);
    EXPECT_EQ(AlertCaller::destroyed, 1) << "released once the alert is gone";
}

TEST_F(AlertViewStage, AnAlertOnItsOwnTargetDoesNotKeepTheScreenAlive) {
    AlertCaller* screen = AlertCaller::create();
    root()->addChild(screen);
    // Built here and not through show(), since the alert must be a child of its own target. The
    // screen then owns the alert while the alert points back at the screen; a plain retain of the
    // target would form a ring that neither side could leave.
    AlertView* alert = AlertView::create("Title", "Message", "Yes", "No", screen, &AlertCaller::yes, &AlertCaller::no);
    screen->addChild(alert);
    advance(kFrame);
    engine::Director::instance().end();
    // Objects handed to the pool keep a reference until it drains, so the count is read only after
    // the stage is torn down and the pool emptied.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(AlertCaller::destroyed, 1);
}

}  // namespace
}  // namespace widgets_test
