// Free drawing's top buttons: the camera, which saves the drawing into the
// gallery ring and hands a full picture to the share sheet, the two notices
// it may show, and the back button.
#include <algorithm>
#include <string>

#include "game/drawing/capture_file.h"
#include "game/drawing/design_factors.h"
#include "game/studio/free_drawing.h"
#include "game/studio/gallery_ring.h"
#include "game/app/game_state.h"
#include "game/app/translations.h"
#include "game/app/saved_counter.h"
#include "game/app/host_bridge.h"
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
constexpr char kSavedNoticeKey[] = "Drawing saved successfully. Check it here Gallery icon";
constexpr char kNoticeFont[] = "Arial Rounded MT Bold";
// The camera stays off this long after a tap, so a quick double tap does not fill two slots.
constexpr float kCameraRestSeconds = 0.4f;
// Longer than the first-save notice takes to appear: 0.5 s of waiting plus 0.2 s of growth.
constexpr float kCameraRestAfterNoticeSeconds = 0.8f;
// Just over the 0.5 s that hidePopup needs to shrink a notice, so the button stays off until the
// layer is gone.
constexpr float kNoticeReenableSeconds = 0.6f;

// A notice: a clear full-window layer, hidden at scale 0 until shown, with a
// clear button over the whole window that dismisses it.
engine::ColorLayer* noticeLayer(FreeDrawing* screen, void (FreeDrawing::*dismiss)(engine::Ref*),
                                engine::ImageMenuItem*& button) {
    const engine::Vec2 f = designFactors();
    engine::ColorLayer* layer = engine::ColorLayer::create({0, 0, 0, 0}, 1024 * f.x, 768 * f.y);
    layer->setScale(0);
    // Hidden as well as shrunk: a layer at scale 0 must not take touches.
    layer->setVisible(false);
    // The pointer goes back to the caller through the reference, so that the dismiss handlers can
    // switch this button off while the notice shrinks.
    button = engine::ImageMenuItem::create("Popup_Transperent.png", "Popup_Transperent.png", screen, dismiss);
    button->setScale(1.5f * f.x, f.y);
    button->setColor({255, 127, 0});
    button->setPosition(designPoint(512, 384));
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    layer->addChild(menu);
    return layer;
}

// The capture is as large as the window and is not added to any node, so the callers draw into it
// and save it before they return.
engine::RenderTexture* windowCapture() {
    const engine::Size window = engine::Director::instance().windowSize();
    engine::RenderTexture* capture =
        engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    capture->setPosition(window.width / 2, window.height / 2);
    return capture;
}

// Draws whatever is visible at this moment, outside the normal frame, so callers hide nodes just
// before it and bring them back just after. begin and end stay paired even when no scene is
// running.
void drawRunningScene(engine::RenderTexture* capture) {
    capture->begin();
    if (engine::Scene* scene = engine::Director::instance().runningScene()) scene->visit();
    capture->end();
}

// The keys a save into the gallery writes.
struct GalleryKeys {
    int lastSlot = 0;
    int saves = 0;
    int onlyOncePopup = 0;
    int comesFromHomeScreen = 0;
};

GalleryKeys readGalleryKeys(const engine::SettingsStore& settings) {
    return {settings.getInt(kPhotoMain), settings.getInt(kPhotoCheck), settings.getInt(kOnlyOncePopup),
            settings.getInt(kDrawingComesFromHomeScreen)};
}

void writeGalleryKeys(engine::SettingsStore& settings, const GalleryKeys& keys) {
    settings.setInt(kPhotoMain, keys.lastSlot);
    settings.setInt(kPhotoCheck, keys.saves);
    settings.setInt(kOnlyOncePopup, keys.onlyOncePopup);
    settings.setInt(kDrawingComesFromHomeScreen, keys.comesFromHomeScreen);
}

}  // namespace

void FreeDrawing::addFullNotice() {
    fullNotice = noticeLayer(this, &FreeDrawing::dismissFullNotice, fullNoticeItem);
    engine::Sprite* panel = designSprite("StoreInApp_popup2.png", 512, 360);
    fullNotice->addChild(panel);
    addChild(fullNotice, 20);
}

void FreeDrawing::addSavedNotice() {
    const engine::Vec2 f = designFactors();
    savedNotice = noticeLayer(this, &FreeDrawing::dismissSavedNotice, savedNoticeItem);
    engine::Sprite* panel = engine::Sprite::create("StoreInApp_popup2.png");
    panel->setScale(f.x, 1.5f * f.y);
    panel->setPosition(designPoint(512, 400));
    savedNotice->addChild(panel);

    const std::string text = translatedText(kSavedNoticeKey);
    const float fontSize = (languageId == 2 || languageId == 4) ? 25 : 30;
    savedNoticeLabel = engine::TextLabel::create(text, kNoticeFont, fontSize);
    savedNoticeLabel->setScale(f.x, f.y);
    savedNoticeLabel->setColor({255, 255, 255});
    savedNoticeLabel->setPosition(designPoint(512, 464));
    savedNotice->addChild(savedNoticeLabel);

    engine::Sprite* icon = engine::Sprite::create("Mainscreen_History_.png");
    icon->setScale(1.1f * f.x, 1.1f * f.y);
    icon->setPosition(designPoint(512, 330));
    savedNotice->addChild(icon);
    addChild(savedNotice, 20);
}

// Stopping the old actions first matters when a notice is called back while it still shrinks: the
// pending Hide would switch it off again. Show comes before the growth so that the growth is seen.
// The target scale is plain 1 because the children already carry the design factors.
void FreeDrawing::showPopup(engine::ColorLayer* popup, float delay, float seconds) {
    popup->stopAllActions();
    popup->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::Show::create(), engine::ScaleTo::create(seconds, 1)}));
}

// Stopping the actions also cancels a Show that is still waiting out its delay. Hide comes last,
// so the shrinking is seen and the layer stops taking touches afterwards.
void FreeDrawing::hidePopup(engine::ColorLayer* popup) {
    popup->stopAllActions();
    popup->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 0), engine::Hide::create()}));
}

// Both top buttons arrive here and are told apart by tag, 101 for the camera and 105 for the way
// back. A sender of another type or tag is ignored.
void FreeDrawing::onTopButton(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::ImageMenuItem*>(sender);
    if (!item) return;
    if (item->tag() == 101) {
        takePicture();
    } else if (item->tag() == 105) {
        engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
        // A second tap before the new scene takes over would replace the scene twice.
        backItem->setEnabled(false);
        leaveScreen();
    }
}

// Saves first and shares second. With a free slot the drawing goes into the gallery; with a full
// ring that step is skipped and the notice appears, and the share picture follows in both cases. A
// failed gallery save ends the call before the share picture is made.
void FreeDrawing::takePicture() {
    engine::AudioEngine::shared().playEffect("camera click.mp3");
    cameraItem->setEnabled(false);
    // Scheduled before anything can fail, so the early returns below do not leave the camera
    // switched off.
    scheduleOnce(&FreeDrawing::enableCamera, kCameraRestSeconds);

    // The flash answers every tap, also one that finds the ring full.
    const engine::Vec2 f = designFactors();
    // A flash still running from the last tap is cut off and begun anew; one flash lasts 0.3 s in
    // all.
    flashSprite->stopAllActions();
    flashSprite->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, f.x, f.y),
                                                      engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 0)}));

    // kPhotoMain holds the number of the last slot filled, so a value equal to kSlotCount means
    // that no slot is left.
    if (engine::SettingsStore::instance().getInt(kPhotoMain) >= gallery_ring::kSlotCount) {
        // A full ring keeps every drawing until the child has seen the notice;
        // dismissing it starts the ring again at slot 1. Sharing goes on.
        showPopup(fullNotice, 0, 0.5f);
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
    HostBridge::openShareSheet();
}

bool FreeDrawing::saveNextSlot() {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    // Free drawing opens a slot by its path through the texture cache: what is
    // cached may be the slot's old content.
    engine::TextureCache::instance().removeAll();
    const GalleryKeys before = readGalleryKeys(settings);
    const int slot = std::max(before.lastSlot, 0) + 1;
    const bool firstSave = before.onlyOncePopup == 0;
    bool keysStored = false;
    // The keys reach the disk before the drawing takes its slot: a kill in
    // between leaves the slot as it was under keys already past it, so no
    // later save writes over the new drawing before its turn.
    // Keys that cannot be stored still let the drawing in: it is what must not
    // be lost, and the next launch counts the ring again from the files.
    const auto storeKeys = [&] {
        writeGalleryKeys(settings, {slot, nextSavedCount(before.saves), firstSave ? 1 : before.onlyOncePopup, 1});
        keysStored = settings.flush();
        if (!keysStored) engine::log("Design_Lanscape: the gallery keys could not be stored");
    };
    if (!saveIntoGallery(slot, storeKeys)) {
        writeGalleryKeys(settings, before);
        if (keysStored && !settings.flush()) engine::log("Design_Lanscape: the gallery keys could not be stored");
        engine::log("Image Capture Failed: %s", gallery_ring::slotFileName(slot).c_str());
        return false;
    }
    engine::log("Check_photo===%d", slot);
    engine::log("%s", gallery_ring::slotPath(slot).c_str());
    engine::log("Image Captured Successfully");

    if (firstSave) {
        showPopup(savedNotice, 0.5f, 0.2f);
        scheduleOnce(&FreeDrawing::enableCamera, kCameraRestAfterNoticeSeconds);
    }
    return true;
}

bool FreeDrawing::saveIntoGallery(int slot, const std::function<void()>& beforeReplace) {
    // The drawing alone, on a transparent ground.
    engine::RenderTexture* capture = windowCapture();
    hideControls();
    drawRunningScene(capture);
    showControls();
    return saveCaptureAtomically(*capture, gallery_ring::slotPath(slot), beforeReplace);
}

bool FreeDrawing::saveForSharing() {
    // The drawing on its background, as the child sees it without the controls.
    engine::RenderTexture* capture = windowCapture();
    // Unlike hideControls this keeps the background and hides the two buttons one by one instead
    // of their menu. A new control on this screen belongs in both lists, or it shows up in the
    // pictures.
    hideForCapture({cameraItem, backItem, fingerParticle, paletteView, pencilItem, brushItem, eraserItem,
                    sizeTrack, sizeKnob, savedNotice, fullNotice, flashSprite, brushSprite});
    drawRunningScene(capture);
    restoreAfterCapture();
    const std::string path = engine::FileSystem::instance().writablePath(kShareFileName).value_or(std::string());
    return saveCaptureAtomically(*capture, path);
}

void FreeDrawing::hideControls() {
    hideForCapture({topMenu, background, paletteView, pencilItem, brushItem, eraserItem, sizeTrack,
                    sizeKnob, fingerParticle, savedNotice, fullNotice, flashSprite, brushSprite});
}

void FreeDrawing::showControls() { restoreAfterCapture(); }

// Holds one capture at a time: a second call before restoreAfterCapture would forget the first
// list and leave its nodes hidden. List a node only once, as a repeated one is recorded as hidden
// the second time and stays so after the restore. The pointers are used unchecked, so the whole
// screen must have been built.
void FreeDrawing::hideForCapture(std::initializer_list<engine::Node*> nodes) {
    captureHidden_.clear();
    for (engine::Node* node : nodes) {
        captureHidden_.emplace_back(node, node->isVisible());
        node->setVisible(false);
    }
}

// Puts back the recorded state instead of showing everything, so a notice that was hidden before
// the capture stays hidden after it.
void FreeDrawing::restoreAfterCapture() {
    for (const auto& [node, wasVisible] : captureHidden_) node->setVisible(wasVisible);
    captureHidden_.clear();
}

void FreeDrawing::dismissSavedNotice(engine::Ref*) {
    hidePopup(savedNotice);
    savedNoticeItem->setEnabled(false);
    scheduleOnce(&FreeDrawing::enableSavedNotice, kNoticeReenableSeconds);
}

void FreeDrawing::dismissFullNotice(engine::Ref*) {
    hidePopup(savedNotice);
    hidePopup(fullNotice);
    savedNoticeItem->setEnabled(false);
    fullNoticeItem->setEnabled(false);
    scheduleOnce(&FreeDrawing::enableSavedNotice, kNoticeReenableSeconds);
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.setInt(kPhotoMain, 0);
    if (!settings.flush()) engine::log("Design_Lanscape: the gallery keys could not be stored");
}

// One timer serves both dismissals, so both buttons come back whichever notice was tapped.
void FreeDrawing::enableSavedNotice() {
    savedNoticeItem->setEnabled(true);
    fullNoticeItem->setEnabled(true);
    cameraItem->setEnabled(true);
}

void FreeDrawing::enableCamera() { cameraItem->setEnabled(true); }
