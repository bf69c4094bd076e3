/*
 * Builds the language popup and carries out what its buttons ask. All buttons, the full-window
 * blocker included, report to one call-back, which tells them apart by tag: a flag's tag is its
 * language number, the blocker and the close button have tags beyond that range. Closing undoes
 * what init did to the host's promotion, while choosing a flag stores the language and replaces
 * the whole scene. The globals lang and isOpenMultiLanguage tie the popup to the main menu, whose
 * back key reads both.
 */
#include "Classes/LanguageSelection.h"

#include <cstdio>
#include <new>

#include "Classes/GameGlobals.h"
#include "Classes/HelloWorld.h"
#include "Classes/demoClass.h"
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
constexpr std::array<engine::Vec2, LanguageSelection::kFlagCount> kFlagPlaces{{
    {310, 640}, {510, 640}, {710, 640},
    {310, 490}, {510, 490}, {710, 490},
    {310, 320}, {510, 320}, {710, 320},
    {310, 170}, {510, 170},
}};

}  // namespace

LanguageSelection* LanguageSelection::create() {
    auto* layer = new (std::nothrow) LanguageSelection();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

engine::Scene* LanguageSelection::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LanguageSelection* layer = create()) scene->addChild(layer);
    return scene;
}

// Several dismissed popups can die together with their menu. The comparison lets only the one lang
// points at reset the globals, so an older popup cannot wipe out the pointer to a newer one.
LanguageSelection::~LanguageSelection() {
    if (lang == this) forget_language_popup();
}

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    demoClass::KIVPromotion_HideMoreButton();
    demoClass::KIVPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);

    win_size = engine::Director::instance().windowSize();
    // The layout is designed for 1024 x 768. A window of 2048 x 1152 gives factors 2 and 1.5; the
    // buttons then take the average, 1.75, on both axes, so their pictures are not stretched.
    scale_x = win_size.width / 1024;
    scale_y = win_size.height / 768;
    const float buttonScale = (scale_x + scale_y) / 2;

    // Added before the close button and the flags, so it lies beneath them and gets only the
    // touches they leave. Its tag, 1000, matches neither branch of the call-back, so a tap on it
    // changes nothing.
    blocker_item = engine::ImageMenuItem::create("Complete_PopupBg.png", "Complete_PopupBg.png", this,
                                                 &LanguageSelection::Button_TouchMethod);
    blocker_item->setScale(scale_x, scale_y);
    blocker_item->setTag(kBlockerTag);
    blocker_menu = engine::Menu::create({blocker_item});
    blocker_menu->setPosition(win_size.width / 2, win_size.height / 2);
    addChild(blocker_menu);

    engine::Sprite* box = engine::Sprite::create("PopUp_Box.png");
    // The box is a child of the blocker, so it is placed in the blocker's unscaled coordinates and
    // inherits its scale; setting a scale here as well would apply it twice.
    const engine::Size blockerSize = blocker_item->contentSize();
    box->setPosition(blockerSize.width / 2, blockerSize.height / 2);
    blocker_item->addChild(box);

    close_item = engine::ImageMenuItem::create("PopUp_Close.png", "PopUp_Close.png", this,
                                               &LanguageSelection::Button_TouchMethod);
    close_item->setScale(buttonScale);
    close_item->setTag(kCloseTag);
    close_menu = engine::Menu::create({close_item});
    close_menu->setPosition(815 * scale_x, 715 * scale_y);
    addChild(close_menu);

    for (int k = 0; k < kFlagCount; ++k) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "Language_%d.png", k);
        engine::ImageMenuItem* flag =
            engine::ImageMenuItem::create(picture, picture, this, &LanguageSelection::Button_TouchMethod);
        flag->setScale(buttonScale * 0.5f);
        flag->setTag(k);
        flag_items[k] = flag;
        flag_menus[k] = engine::Menu::create({flag});
        addChild(flag_menus[k]);
    }
    for (int k = 0; k < kFlagCount; ++k)
        flag_menus[k]->setPosition(kFlagPlaces[k].x * scale_x, kFlagPlaces[k].y * scale_y);
    return true;
}

void LanguageSelection::Button_TouchMethod(engine::Ref* sender) {
    const int tag = static_cast<engine::Node*>(sender)->tag();
    if (tag == kCloseTag) {
        engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
        demoClass::KIVPromotion_ShowHomeScreenPopup(true);
        demoClass::KIVPromotion_ShowMoreButton();
        moveOffScreen();
        isOpenMultiLanguage = 0;
        return;
    }
    // Turns the blocker away; from here on the tag is a language number from 0 to 10.
    if (tag < 0 || tag >= kFlagCount) return;

    engine::AudioEngine::shared().playEffect("other button.mp3");
    isOpenMultiLanguage = 0;
    // The global, the stored settings and the host all have the new language before
    // HelloWorld::scene() is called, so the menu built there cannot pick up the old one.
    LanguageID = tag;
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.setBool(kIsLocalAppLanguage, true);
    settings.flush();
    settings.setInt(kMyLanguageCode, tag);
    settings.flush();
    demoClass::My_LanguageCodeIs(LanguageID);
    moveOffScreen();
    engine::Director::instance().replaceScene(HelloWorld::scene());
}

void LanguageSelection::moveOffScreen() { setPosition(kOffScreen); }

// Keeps the location as the touch reports it, without converting it to the layer's space. An empty
// list leaves the previous point standing.
void LanguageSelection::storeTouchLocation(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) touch_location = touches.front()->location();
}

void LanguageSelection::touchesBegan(const std::vector<engine::Touch*>& touches) { storeTouchLocation(touches); }

void LanguageSelection::touchesMoved(const std::vector<engine::Touch*>& touches) { storeTouchLocation(touches); }

void LanguageSelection::touchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("X==%f ,%f", touch_location.x, touch_location.y);
}

void forget_language_popup() {
    lang = nullptr;
    isOpenMultiLanguage = 0;
}
