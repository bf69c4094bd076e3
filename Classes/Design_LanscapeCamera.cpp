// Free drawing's top buttons: the camera, which saves the drawing into the
// gallery ring and hands a full picture to the share sheet, the two notices
// it may show, and the back button.
#include <algorithm>
#include <string>

#include "Classes/CaptureFile.h"
#include "Classes/DesignFactors.h"
#include "Classes/Design_Lanscape.h"
#include "Classes/GalleryRing.h"
#include "Classes/GameGlobals.h"
#include "Classes/KivMultiLanguageString.h"
#include "Classes/SavedCounter.h"
#include "Classes/demoClass.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_label.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr char kShareFileName[] = "Image_Save.png";
// KivMultiLanguageString gets this sentence as its lookup text and the label shows what that call
// returns, so rewording it changes the lookup and not merely the English notice.
constexpr char kSavedNoticeKey[] = "Drawing saved successfully. Check it here Gallery icon";
constexpr char kNoticeFont[] = "Arial Rounded MT Bold";
constexpr float kCameraRestSeconds = 0.4f;
constexpr float kCameraRestAfterNoticeSeconds = 0.8f;
// hidePopup shrinks a notice in 0.5 s; the buttons come back 0.1 s after that, so a second tap
// cannot dismiss a notice that is still closing.
constexpr float kNoticeReenableSeconds = 0.6f;

// A notice: a clear full-window layer, hidden at scale 0 until shown, with a
// clear button over the whole window that dismisses it.
engine::ColorLayer* noticeLayer(Design_Lanscape* screen, void (Design_Lanscape::*dismiss)(engine::Ref*),
                                engine::ImageMenuItem*& button) {
    const engine::Vec2 f = design_factors();
    engine::ColorLayer* layer = engine::ColorLayer::create({0, 0, 0, 0}, 1024 * f.x, 768 * f.y);
    layer->setScale(0);
    // Hidden as well as shrunk: a layer at scale 0 must not take touches.
    layer->setVisible(false);
    button = engine::ImageMenuItem::create("Popup_Transperent.png", "Popup_Transperent.png", screen, dismiss);
    button->setScale(1.5f * f.x, f.y);
    button->setColor({255, 127, 0});
    button->setPosition(design_point(512, 384));
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    layer->addChild(menu);
    return layer;
}

engine::RenderTexture* windowCapture() {
    const engine::Size window = engine::Director::instance().windowSize();
    engine::RenderTexture* capture =
        engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    capture->setPosition(window.width / 2, window.height / 2);
    return capture;
}

// Visits the whole running scene, not just this layer, so whatever is still visible ends up in the
// picture; callers must hide the controls first. Without a running scene nothing is drawn, but
// begin and end stay paired.
void drawRunningScene(engine::RenderTexture* capture) {
    capture->begin();
    if (engine::Scene* scene = engine::Director::instance().runningScene()) scene->visit();
    capture->end();
}

}  // namespace

void Design_Lanscape::set_alert() {
    full_popup = noticeLayer(this, &Design_Lanscape::alert_main, full_popup_item);
    engine::Sprite* panel = design_sprite("StoreInApp_popup2.png", 512, 360);
    full_popup->addChild(panel);
    addChild(full_popup, 20);
}

// Builds the notice for the very first saved drawing, hidden until saveNextSlot shows it.
// alert_bg_main dismisses it and leaves the slot count alone.
void Design_Lanscape::alert_save_main() {
    const engine::Vec2 f = design_factors();
    saved_popup = noticeLayer(this, &Design_Lanscape::alert_bg_main, saved_popup_item);
    engine::Sprite* panel = engine::Sprite::create("StoreInApp_popup2.png");
    panel->setScale(f.x, 1.5f * f.y);
    panel->setPosition(design_point(512, 400));
    saved_popup->addChild(panel);

    const std::string text = KivMultiLanguageString(kSavedNoticeKey);
    const float fontSize = (LanguageID == 2 || LanguageID == 4) ? 25 : 30;
    saved_popup_label = engine::TextLabel::create(text, kNoticeFont, fontSize);
    saved_popup_label->setScale(f.x, f.y);
    saved_popup_label->setColor({255, 255, 255});
    saved_popup_label->setPosition(design_point(512, 464));
    saved_popup->addChild(saved_popup_label);

    engine::Sprite* icon = engine::Sprite::create("Mainscreen_History_.png");
    icon->setScale(1.1f * f.x, 1.1f * f.y);
    icon->setPosition(design_point(512, 330));
    saved_popup->addChild(icon);
    addChild(saved_popup, 20);
}

// Stops a closing animation first, since two scalings on one layer would pull against each other.
// Show comes before ScaleTo because the layer is invisible at rest and would otherwise grow
// unseen.
void Design_Lanscape::showPopup(engine::ColorLayer* popup, float delay, float seconds) {
    popup->stopAllActions();
    popup->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::Show::create(), engine::ScaleTo::create(seconds, 1)}));
}

// Hide runs last so the shrinking can be seen; the layer ends as noticeLayer made it, at scale 0
// and invisible.
void Design_Lanscape::hidePopup(engine::ColorLayer* popup) {
    popup->stopAllActions();
    popup->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 0), engine::Hide::create()}));
}

void Design_Lanscape::setting_menu(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::ImageMenuItem*>(sender);
    if (!item) return;
    if (item->tag() == 101) {
        takePicture();
    } else if (item->tag() == 105) {
        engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
        back_item->setEnabled(false);
        leaveScreen();
    }
}

// Runs one camera tap: flash, gallery save, share picture, share sheet. A full ring skips only the
// gallery save, while a failed gallery save ends the tap without sharing.
void Design_Lanscape::takePicture() {
    engine::AudioEngine::shared().playEffect("camera click.mp3");
    camera_item->setEnabled(false);
    // Timed before any saving starts, so the early returns below cannot leave the camera switched
    // off.
    scheduleOnce(&Design_Lanscape::set_touch_on_camera, kCameraRestSeconds);

    // The flash answers every tap, also one that finds the ring full.
    const engine::Vec2 f = design_factors();
    flash_sprite->stopAllActions();
    flash_sprite->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, f.x, f.y),
                                                      engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 0)}));

    // The setting holds the last slot filled, so reaching kSlotCount means no slot is left. At
    // kSlotCount - 1 the drawing still goes into the final slot.
    if (engine::SettingsStore::instance().getInt(kPhotoMain) >= gallery_ring::kSlotCount) {
        // A full ring keeps every drawing until the child has seen the notice;
        // dismissing it starts the ring again at slot 1. Sharing goes on.
        showPopup(full_popup, 0, 0.5f);
    } else if (!saveNextSlot()) {
        return;
    }

    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    engine::TextureCache::instance().removeAll();
    if (!saveForSharing()) {
        engine::log("Image Capture Failed: %s", kShareFileName);
        return;
    }
    engine::log("Image Captured Successfully");
    demoClass::Open_Share_Sheet();
}

bool Design_Lanscape::saveNextSlot() {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    // Free drawing opens a slot by its path through the texture cache: what is
    // cached may be the slot's old content.
    engine::TextureCache::instance().removeAll();
    // A negative stored count is treated as 0, so the first slot is 1; a stored 3 gives slot 4.
    const int slot = std::max(settings.getInt(kPhotoMain), 0) + 1;
    if (!saveIntoGallery(slot)) {
        engine::log("Image Capture Failed: %s", gallery_ring::slotFileName(slot).c_str());
        return false;
    }

    // Read before the keys are written, because the write below sets the same key to 1.
    const bool firstSave = settings.getInt(kOnlyOncePopup) == 0;
    // Advanced only after the file was written: after a failed save the next tap tries the same
    // slot again.
    settings.setInt(kPhotoMain, slot);
    settings.setInt(kPhotoCheck, next_saved_count(settings.getInt(kPhotoCheck)));
    // The main menu brings in its history button only when this key is 1.
    settings.setInt(kDrawingComesFromHomeScreen, 1);
    if (firstSave) settings.setInt(kOnlyOncePopup, 1);
    // The keys follow the file they describe, in one flush.
    if (!settings.flush()) engine::log("Design_Lanscape: the gallery keys could not be stored");
    engine::log("Check_photo===%d", slot);
    engine::log("%s", gallery_ring::slotPath(slot).c_str());
    engine::log("Image Captured Successfully");

    if (firstSave) {
        showPopup(saved_popup, 0.5f, 0.2f);
        scheduleOnce(&Design_Lanscape::set_touch_on_camera, kCameraRestAfterNoticeSeconds);
    }
    return true;
}

// Hiding, drawing and restoring happen in one call, so the controls are back before the next
// frame. Restoring ahead of the save also means a failed write cannot leave them hidden.
bool Design_Lanscape::saveIntoGallery(int slot) {
    // The drawing alone, on a transparent ground.
    engine::RenderTexture* capture = windowCapture();
    hide_all();
    drawRunningScene(capture);
    show_all();
    return save_capture_atomically(*capture, gallery_ring::slotPath(slot));
}

bool Design_Lanscape::saveForSharing() {
    // The drawing on its background, as the child sees it without the controls.
    engine::RenderTexture* capture = windowCapture();
    hideForCapture({camera_item, back_item, finger_particle, palette_view, pencil_item, brush_item, eraser_item,
                    size_track, size_knob, saved_popup, full_popup, flash_sprite, brush_sprite});
    drawRunningScene(capture);
    restoreAfterCapture();
    const std::string path = engine::FileSystem::instance().writablePath(kShareFileName).value_or(std::string());
    return save_capture_atomically(*capture, path);
}

void Design_Lanscape::hide_all() {
    hideForCapture({top_menu, background_sprite, palette_view, pencil_item, brush_item, eraser_item, size_track,
                    size_knob, finger_particle, saved_popup, full_popup, flash_sprite, brush_sprite});
}

void Design_Lanscape::show_all() { restoreAfterCapture(); }

// Remembers how each node stood, so a node that was already hidden stays hidden after restoring.
// Every pointer must be set, and a node may be listed only once: listed twice, its second record
// would say hidden and restoreAfterCapture would leave it so. Each call needs its restore before
// the next one, since the list is cleared here.
void Design_Lanscape::hideForCapture(std::initializer_list<engine::Node*> nodes) {
    capture_hidden.clear();
    for (engine::Node* node : nodes) {
        capture_hidden.emplace_back(node, node->isVisible());
        node->setVisible(false);
    }
}

void Design_Lanscape::restoreAfterCapture() {
    for (const auto& [node, wasVisible] : capture_hidden) node->setVisible(wasVisible);
    capture_hidden.clear();
}

void Design_Lanscape::alert_bg_main(engine::Ref*) {
    hidePopup(saved_popup);
    saved_popup_item->setEnabled(false);
    scheduleOnce(&Design_Lanscape::set_alert_enable_true, kNoticeReenableSeconds);
}

// Closes both notices, whichever was showing, and sets the stored slot count to 0, so the next
// save takes max(0, 0) + 1 = slot 1. The count is flushed at once so that the restart outlasts the
// app.
void Design_Lanscape::alert_main(engine::Ref*) {
    hidePopup(saved_popup);
    hidePopup(full_popup);
    saved_popup_item->setEnabled(false);
    full_popup_item->setEnabled(false);
    scheduleOnce(&Design_Lanscape::set_alert_enable_true, kNoticeReenableSeconds);
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.setInt(kPhotoMain, 0);
    if (!settings.flush()) engine::log("Design_Lanscape: the gallery keys could not be stored");
}

void Design_Lanscape::set_alert_enable_true() {
    saved_popup_item->setEnabled(true);
    full_popup_item->setEnabled(true);
    camera_item->setEnabled(true);
}

void Design_Lanscape::set_touch_on_camera() { camera_item->setEnabled(true); }
