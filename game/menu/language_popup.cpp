/*
 * Builds a layer of tagged image buttons and sends all their taps through one call-back, which
 * either closes the popup or switches the language. The tag ties the parts together: a flag's tag
 * is its picture number, its array index and the language id that gets stored. Dismissing only
 * moves the layer away, so the global pointer stays valid until the destructor or
 * forgetLanguagePopup clears it. The separate languagePopupShown flag drops to 0 as soon as a
 * choice or the close button is tapped.
 */
#include "game/menu/language_popup.h"

#include <cstdio>
#include <new>

#include "game/app/screen_flow.h"
#include "game/app/game_state.h"
#include "game/app/host_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/touch.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace {

// Far outside the window: a dismissed popup stays a child of its main menu.
constexpr engine::Vec2 kOffScreen{564654592.0f, 56456456.0f};

// Flag k's place in the design space: three columns, top to bottom.
constexpr std::array<engine::Vec2, LanguagePopup::kFlagCount> kFlagPlaces{{
    {310, 640}, {510, 640}, {710, 640},
    {310, 490}, {510, 490}, {710, 490},
    {310, 320}, {510, 320}, {710, 320},
    {310, 170}, {510, 170},
}};

}  // namespace

// Returns null if either the allocation or init fails; deleting a null pointer is harmless, so
// both failures share one exit. A finished popup is autoreleased, so the caller has to add it to a
// parent to keep it.
LanguagePopup* LanguagePopup::create() {
    auto* layer = new (std::nothrow) LanguagePopup();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

engine::Scene* LanguagePopup::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the popup cannot be built, the caller still gets a scene, just an empty one.
    if (LanguagePopup* layer = create()) scene->addChild(layer);
    return scene;
}

LanguagePopup::~LanguagePopup() {
    // Another popup may already be registered by the time this one is destroyed; without the
    // comparison its pointer would be wiped.
    if (languagePopup == this) forgetLanguagePopup();
}

bool LanguagePopup::init() {
    if (!Layer::init()) return false;
    // Both promotion views are put away while the popup is open; the close button's branch in
    // onButton shows them again.
    HostBridge::hidePromotionMoreButton();
    HostBridge::showPromotionPopup(false);
    setTouchEnabled(true);

    windowSize = engine::Director::instance().windowSize();
    designScaleX = windowSize.width / 1024;
    designScaleY = windowSize.height / 768;
    // Averaging the two factors keeps the buttons in proportion: a 2048 by 1152 window gives 2 and
    // 1.5, so buttons scale by 1.75. The blocker uses both factors instead, as it has to fill the
    // window.
    const float buttonScale = (designScaleX + designScaleY) / 2;

    blockerItem = engine::ImageMenuItem::create("Complete_PopupBg.png", "Complete_PopupBg.png", this,
                                                 &LanguagePopup::onButton);
    blockerItem->setScale(designScaleX, designScaleY);
    blockerItem->setTag(kBlockerTag);
    blockerMenu = engine::Menu::create({blockerItem});
    blockerMenu->setPosition(windowSize.width / 2, windowSize.height / 2);
    addChild(blockerMenu);

    engine::Sprite* box = engine::Sprite::create("PopUp_Box.png");
    const engine::Size blockerSize = blockerItem->contentSize();
    // The box is a child of the blocker and inherits its scale, so it is centred in the blocker's
    // unscaled content size, not in the window.
    box->setPosition(blockerSize.width / 2, blockerSize.height / 2);
    blockerItem->addChild(box);

    closeItem = engine::ImageMenuItem::create("PopUp_Close.png", "PopUp_Close.png", this,
                                               &LanguagePopup::onButton);
    closeItem->setScale(buttonScale);
    closeItem->setTag(kCloseTag);
    closeMenu = engine::Menu::create({closeItem});
    closeMenu->setPosition(815 * designScaleX, 715 * designScaleY);
    addChild(closeMenu);

    for (int k = 0; k < kFlagCount; ++k) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "Language_%d.png", k);
        engine::ImageMenuItem* flag =
            engine::ImageMenuItem::create(picture, picture, this, &LanguagePopup::onButton);
        flag->setScale(buttonScale * 0.5f);
        // Flag tags run from 0 to 10, well clear of the blocker's 1000 and the close button's
        // 1001.
        flag->setTag(k);
        flagItems[k] = flag;
        flagMenus[k] = engine::Menu::create({flag});
        addChild(flagMenus[k]);
    }
    // Each flag has a menu of its own, so placing the menu places the flag. With factors 2 and
    // 1.5, flag 4 at 510, 490 lands at 1020, 735.
    for (int k = 0; k < kFlagCount; ++k)
        flagMenus[k]->setPosition(kFlagPlaces[k].x * designScaleX, kFlagPlaces[k].y * designScaleY);
    return true;
}

void LanguagePopup::onButton(engine::Ref* sender) {
    const int tag = static_cast<engine::Node*>(sender)->tag();
    if (tag == kCloseTag) {
        engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
        HostBridge::showPromotionPopup(true);
        HostBridge::showPromotionMoreButton();
        moveOffScreen();
        languagePopupShown = 0;
        return;
    }
    // Taps on the blocker end here: its tag is no language, so they are swallowed without effect.
    if (tag < 0 || tag >= kFlagCount) return;

    engine::AudioEngine::shared().playEffect("other button.mp3");
    languagePopupShown = 0;
    // The global and the stored settings must be set before showMainMenu below, since the new menu
    // is built for the chosen language.
    languageId = tag;
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.setBool(kIsLocalAppLanguage, true);
    settings.flush();
    settings.setInt(kMyLanguageCode, tag);
    settings.flush();
    HostBridge::reportLanguageCode(languageId);
    moveOffScreen();
    showMainMenu();
}

// Moving the layer takes its children along, the blocker included, so the menu beneath can be
// touched again.
void LanguagePopup::moveOffScreen() { setPosition(kOffScreen); }

// Keeps the raw touch location, not converted to the layer. It is only recorded and logged; button
// taps arrive through onButton.
void LanguagePopup::storeTouchLocation(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) touchLocation = touches.front()->location();
}

void LanguagePopup::touchesBegan(const std::vector<engine::Touch*>& touches) { storeTouchLocation(touches); }

void LanguagePopup::touchesMoved(const std::vector<engine::Touch*>& touches) { storeTouchLocation(touches); }

void LanguagePopup::touchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("X==%f ,%f", touchLocation.x, touchLocation.y);
}

// Clears the globals only and deletes nothing, as the popup belongs to its parent node.
void forgetLanguagePopup() {
    languagePopup = nullptr;
    languagePopupShown = 0;
}
