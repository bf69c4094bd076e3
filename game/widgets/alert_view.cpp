/*
 * Builds the alert in one pass and runs a button press as an action of the alert itself. The
 * target is stored and retained before the sprites, menu and labels are made; a press then calls
 * the chosen selector and removes the alert, and removal gives the target back. The layer sits at
 * the window's centre, so its direct children are placed around (0, 0), while labels and buttons
 * use the coordinates of the body or button that holds them.
 */
#include "game/widgets/alert_view.h"

#include <functional>

#include "engine/actions/actions.h"
#include "engine/core/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_label.h"

namespace {

constexpr int kBackdropZ = 1000;
constexpr int kBodyZ = 1001;
constexpr float kButtonGap = 7;
constexpr engine::Color3B kBackdropTint{255, 0, 0};
constexpr uint8_t kBackdropOpacity = 225;

engine::TextLabel* buttonText(engine::MenuItem* button, const std::string& text) {
    engine::Size size = button->contentSize();
    engine::TextLabel* label = engine::TextLabel::create(text, AlertView::kFontName, 20);
    label->setColor(engine::kBlack);
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label);
    return label;
}

}  // namespace

AlertView* AlertView::create(const std::string& title, const std::string& message,
                                 const std::string& button1Text, const std::string& button2Text,
                                 engine::Ref* target, Selector button1, Selector button2) {
    auto* alert = new AlertView();
    if (!alert->init()) {
        alert->release();
        return nullptr;
    }
    // Held until the alert is gone, so a selector never runs on a freed target.
    alert->target_ = target;
    if (target) target->retain();
    alert->button1Selector_ = button1;
    alert->button2Selector_ = button2;
    alert->build(title, message, button1Text, button2Text);
    alert->autorelease();
    return alert;
}

AlertView::~AlertView() { dropTarget(); }

void AlertView::build(const std::string& title, const std::string& message, const std::string& button1Text,
                        const std::string& button2Text) {
    // Touches on; the alert handles none itself, so only its buttons' menu
    // keeps them from the screen beneath.
    setTouchEnabled(true);
    engine::Size window = engine::Director::instance().windowSize();
    // The sprites stay at (0, 0), so they are centred in the window.
    setPosition(window.width / 2, window.height / 2);

    engine::Sprite* backdrop = engine::Sprite::create("alertbg.png");
    backdrop->setColor(kBackdropTint);
    // Starts fully transparent so that the fade at the end of build() has something to rise from.
    backdrop->setOpacity(0);
    addChild(backdrop, kBackdropZ);

    engine::Sprite* body = engine::Sprite::create("alert_body.png");
    addChild(body, kBodyZ);
    engine::Size bodySize = body->contentSize();

    auto* button1 = engine::ImageMenuItem::create("alert_button1.png", "alert_button1.png", this,
                                                  &AlertView::button1Callback);
    auto* button2 = engine::ImageMenuItem::create("alert_button1.png", "alert_button1.png", this,
                                                  &AlertView::button2Callback);
    // Side by side, centred on the menu's origin, kButtonGap apart.
    float width1 = button1->contentSize().width, width2 = button2->contentSize().width;
    // With two buttons 100 wide the row is 207: their centres fall at -53.5 and 53.5, leaving 7
    // between the inner edges.
    float rowWidth = width1 + kButtonGap + width2;
    button1->setPosition(-rowWidth / 2 + width1 / 2, 0);
    button2->setPosition(rowWidth / 2 - width2 / 2, 0);
    engine::Menu* buttons = engine::Menu::create({button1, button2});
    // In the body's coordinates: half a button's height plus 16 puts the buttons' lower edge 16
    // above the body's bottom.
    buttons->setPosition(bodySize.width / 2, button1->contentSize().height / 2 + 16);
    body->addChild(buttons);

    engine::TextLabel* titleLabel = engine::TextLabel::create(title, kFontName, 25);
    titleLabel->setPosition(bodySize.width / 2, bodySize.height - 40);
    body->addChild(titleLabel);

    // As high as the text needs and centred on its point, so a long message
    // grows up and down alike.
    engine::TextLabel* messageLabel = engine::TextLabel::create(
        message, kFontName, 20, engine::Size(bodySize.width - 20, 0), engine::TextAlignment::Center);
    messageLabel->setPosition(bodySize.width / 2, bodySize.height - 100);
    body->addChild(messageLabel);

    buttonText(button1, button1Text);
    buttonText(button2, button2Text);

    backdrop->runAction(engine::FadeTo::create(0.1f, kBackdropOpacity));
    // The menu and labels are children of the body, so they pulse with it, 0.3 s in all.
    body->runAction(engine::Sequence::create({engine::ScaleTo::create(0.15f, 1.1f),
                                              engine::ScaleTo::create(0.1f, 0.9f),
                                              engine::ScaleTo::create(0.05f, 1.0f)}));
}

void AlertView::button1Callback(engine::Ref*) { pressButton(button1Selector_); }

void AlertView::button2Callback(engine::Ref*) { pressButton(button2Selector_); }

void AlertView::pressButton(Selector selector) {
    // The order matters: removal stops the alert's actions and drops the target, so the selector
    // has to run first. The lambda copies the selector and relies on the alert being alive, which
    // holds because the alert runs the action.
    runAction(engine::Sequence::create({engine::CallFunc::create([this, selector] { callTarget(selector); }),
                                        engine::CallFunc::create(this, &AlertView::cleanUpCallback)}));
}

void AlertView::callTarget(Selector selector) {
    // The target is both the object called and the argument. With no target or no selector the
    // button merely closes the alert.
    if (target_ && selector) std::invoke(selector, target_, target_);
}

void AlertView::cleanUpCallback() { removeFromParent(true); }

void AlertView::cleanup() {
    // Released at removal, not left to the destructor: a target that is also the alert's parent
    // would otherwise be held by its own child.
    dropTarget();
    Layer::cleanup();
}

// Reached from both cleanup() and the destructor, so target_ must be null after the first call or
// the target would be released twice.
void AlertView::dropTarget() { engine::releaseIfSet(target_); }
