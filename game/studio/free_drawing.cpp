/*
 * Builds the free drawing screen: a background, an optional saved picture, the canvas for the
 * strokes, and the palette, size slider, tools and top buttons around it. `init` takes the window
 * size first, since the parts are laid out from it, then adds the parts in turn. The game-wide
 * `freeDrawing…` flags and `gallerySlot` decide which picture opens and whether it becomes part of
 * the canvas. Layer numbers settle what covers what: picture 0, canvas 5, tools 10, palette 15,
 * top buttons 20.
 */
#include "game/studio/free_drawing.h"

#include <string>

#include "game/app/banner_space.h"
#include "game/widgets/palette_swatch_menu.h"
#include "game/drawing/design_factors.h"
#include "game/studio/gallery_ring.h"
#include "game/app/game_state.h"
#include "game/app/analytics_reporter.h"
#include "game/drawing/stroke_canvas.h"
#include "game/app/host_bridge.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace {

constexpr float kPaletteSlideSeconds = 1.0f;

// `design` places the anchor, not the middle of the picture: with anchor {0.5, 0.8} the point four
// fifths of the way up the button lands there, so most of it hangs below.
engine::ImageMenuItem* toolButton(FreeDrawing* screen, const char* picture, int tag, engine::Vec2 design,
                                  engine::Vec2 anchor) {
    const engine::Vec2 f = designFactors();
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(picture, picture, screen, &FreeDrawing::onTool);
    item->setScale(f.x, f.y);
    item->setAnchorPoint(anchor);
    item->setTag(tag);
    item->setPosition(designPoint(design.x, design.y));
    return item;
}

}  // namespace

// Returns null when `init` fails; the layer is deleted directly there because it has not been
// autoreleased yet. On success the caller must add or retain it to keep it alive.
FreeDrawing* FreeDrawing::create() {
    FreeDrawing* layer = new FreeDrawing();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// If the layer cannot be built, the scene comes back empty rather than null.
engine::Scene* FreeDrawing::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (FreeDrawing* layer = create()) scene->addChild(layer);
    return scene;
}

// The pulse actions are held by this class itself, not by the node tree, so they are released
// here.
FreeDrawing::~FreeDrawing() {
    for (engine::Action*& pulse : toolPulses) engine::releaseIfSet(pulse);
}

bool FreeDrawing::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = designFactors();

    HostBridge::showPromotionPopup(false);
    if (AnalyticsReporter* analytics = AnalyticsReporter::create()) {
        addChild(analytics);
        analytics->reportScreen("Design Lanscape");
    }
    tapMenuBand = 1;
    lessonStrokeMode = 2;
    touchMode = kPainting;
    HostBridge::hidePromotionMoreButton();
    // Silencing comes first: the other way round it would cut off this screen's own voice line.
    engine::AudioEngine::shared().stopAllEffects();
    engine::AudioEngine::shared().playEffect("draw whatever you wish.mp3");
    setTouchEnabled(true);
    windowSize = engine::Director::instance().windowSize();

    background = engine::Sprite::create("drawing_back_ground.png");
    background->setPosition(windowSize.width / 2, windowSize.height / 2);
    background->setScale(1.1f * f.x, 1.1f * f.y);
    addChild(background, 0);

    addPicture();
    engine::log("step1");
    addPalette();
    engine::log("step2");
    engine::log("step3");
    addSizeSlider();
    addTools();
    engine::log("step4");
    addCanvas();
    engine::log("step5");
    // Needs both `addPicture` and `addCanvas` to have run.
    bakePictureIntoCanvas();

    // The brush waits at design x 5000, far outside the visible width, and starts with the
    // palette's first colour.
    brushSprite = engine::Sprite::create("White_Dot.png");
    brushSprite->setScale(0.3f * f.x, 0.3f * f.y);
    brushSprite->setColor(kPaletteColours[0]);
    brushSprite->setPosition(designPoint(5000, 700));
    addChild(brushSprite, -1);

    flashSprite = engine::Sprite::create("cameraFlash.jpg");
    // Zero scale keeps the flash unseen until something enlarges it.
    flashSprite->setScale(0, 0);
    flashSprite->setPosition(windowSize.width / 2, windowSize.height / 2);
    addChild(flashSprite, 10);
    engine::log("step6");

    addTopButtons();
    engine::log("step7");
    engine::log("step8");

    fingerParticle = engine::ParticleSystem::create("title.plist");
    fingerParticle->setScale(f.x, f.y);
    addChild(fingerParticle, 5);
    fingerParticle->setPosition(kParkedSparkle);
    engine::log("step9");

    addFullNotice();
    engine::log("step10");
    addSavedNotice();
    engine::log("step11");

    // The pencil is the starting tool; its button must exist by now.
    startToolPulse(kPencil);

    // The scheduled call keeps following the banner while the screen is up; the direct one fits
    // the layout before the first frame.
    schedule(&FreeDrawing::applyBannerSpace);
    applyBannerSpaceAtOnce();
    engine::log("step12");
    scheduleOnce(&FreeDrawing::enableBackKey, 1.5f);
    return true;
}

// Leaves `pictureSprite` unset for a blank sheet or an unreadable picture, which
// `bakePictureIntoCanvas` checks for.
void FreeDrawing::addPicture() {
    engine::log("color_view_check_image==%d", freeDrawingLoadsSlot);
    if (freeDrawingBlankSheet == 1) {
        engine::log("is_comefrom_home_drawing_Sheet true");
        return;
    }
    std::string name = "Image_save_photo.png";
    if (freeDrawingLoadsSlot == 1) {
        name = gallery_ring::slotFileName(gallerySlot);
        // The request for a slot counts once: unless it is set again, the next opening loads the
        // default picture.
        freeDrawingLoadsSlot = 0;
    }
    // A picture that cannot be read leaves a blank sheet: the child can still draw.
    const std::string path = engine::FileSystem::instance().writablePath(name).value_or(std::string());
    engine::Texture* picture = engine::TextureCache::instance().load(path);
    if (!picture) {
        engine::log("Design_Lanscape: no picture in %s, a blank sheet instead", name.c_str());
        return;
    }
    pictureSprite = engine::Sprite::createWithTexture(picture);
    pictureSprite->setPosition(windowSize.width / 2, windowSize.height / 2);
    addChild(pictureSprite, 0);
}

void FreeDrawing::addPalette() {
    const engine::Vec2 f = designFactors();
    // The window shows 600 of the 2000 design units of content, about six swatches at a time.
    paletteView = engine::ScrollView::create({600 * f.x, 100 * f.y});
    paletteView->setPosition(designPoint(5, 50));
    paletteView->setContentSize({2000 * f.x, 50 * f.y});
    paletteView->setDirection(engine::ScrollView::Direction::Horizontal);
    addChild(paletteView, 15);

    // Counts from 1 for tags and places, while the arrays use `index` from 0. `kPaletteColours`
    // needs at least `kSwatchCount` entries.
    for (int i = 1; i <= kSwatchCount; ++i) {
        const std::size_t index = static_cast<std::size_t>(i - 1);
        engine::ImageMenuItem* swatch =
            engine::ImageMenuItem::create("drawing_White_.png", "drawing_White_.png", this, &FreeDrawing::onSwatch);
        swatch->setScale(0.8f * f.x, f.y);
        // Swatch 1 gets tag 101, which the camera button also has; they stay distinct because
        // `onSwatch` and `onTopButton` are separate handlers.
        swatch->setTag(100 + i);
        swatch->setColor(kPaletteColours[index]);
        // One menu per swatch lets each slide by itself.
        PaletteSwatchMenu* menu = PaletteSwatchMenu::create(swatch, nullptr);
        // Every swatch travels 1530 units, so the row keeps its spacing on the way: swatch 1 goes
        // from -1500 to 30, swatch 2 from -1400 to 130.
        menu->setPosition(designPoint(100.0 * i - 1600, 50));
        paletteView->addChild(menu);
        // The swatches slide in from the left, 100 units apart.
        menu->runAction(engine::MoveTo::create(kPaletteSlideSeconds, designPoint(30 + 100.0 * (i - 1), 50)));
        swatchItems[index] = swatch;
        swatchMenus[index] = menu;
    }
}

void FreeDrawing::addSizeSlider() {
    sizeTrack = designSprite("drawing_brush-size-pannel.png", 713, 92);
    sizeTrack->setTag(107);
    addChild(sizeTrack, 10);

    // Added after the track, as both share layer 10 and the knob has to lie on top.
    sizeKnob = designSprite("drawing_size-increaser.png", 671, 91);
    sizeKnob->setTag(110);
    addChild(sizeKnob, 10);
}

void FreeDrawing::addTools() {
    pencilItem = toolButton(this, "drawing_Pencil_New.png", 108, {841, 16}, {0.5f, 0.5f});
    brushItem = toolButton(this, "drawing_brush.png", 109, {913, 74}, {0.5f, 0.8f});
    eraserItem = toolButton(this, "drawing_Eraser_New.png", 111, {975, 102}, {0.5f, 0.8f});
    toolMenu = engine::Menu::create({pencilItem, brushItem, eraserItem});
    // With the menu at the origin, the buttons' positions are screen positions.
    toolMenu->setPosition(0, 0);
    addChild(toolMenu, 10);
}

void FreeDrawing::addCanvas() {
    // As large as the window and centred on it, so a point on the layer and the same point on the
    // canvas coincide; fractions of a unit are dropped.
    canvasTexture =
        engine::RenderTexture::create(static_cast<int>(windowSize.width), static_cast<int>(windowSize.height));
    canvasTexture->setPosition(windowSize.width / 2, windowSize.height / 2);
    addChild(canvasTexture, 5);
}

void FreeDrawing::bakePictureIntoCanvas() {
    // Once the gallery has been opened from the main menu, pictures stay
    // apart from the strokes, out of the eraser's reach.
    if (!pictureSprite || freeDrawingFromMainMenu == 1 || freeDrawingBlankSheet == 1) return;
    // Whatever is visited between `begin` and `end` is drawn into the canvas instead of onto the
    // screen.
    canvasTexture->begin();
    pictureSprite->visit();
    canvasTexture->end();
    // Left visible, the sprite would show through wherever the eraser removed its copy from the
    // canvas.
    pictureSprite->setVisible(false);
}

void FreeDrawing::addTopButtons() {
    const engine::Vec2 f = designFactors();
    cameraItem = engine::ImageMenuItem::create("btn_Camera.png", "btn_Camera.png", this, &FreeDrawing::onTopButton);
    cameraItem->setTag(101);
    cameraItem->setPosition(designPoint(947, 684));
    cameraItem->setScale(0.8f * f.x, f.y);
    backItem = engine::ImageMenuItem::create("btn_privios.png", "btn_privios.png", this, &FreeDrawing::onTopButton);
    backItem->setTag(105);
    backItem->setPosition(designPoint(105, 689));
    backItem->setScale(0.8f * f.x, f.y);
    topMenu = engine::Menu::create({cameraItem, backItem});
    topMenu->setPosition(0, 0);
    addChild(topMenu, 20);
}

void FreeDrawing::applyBannerSpace() { squeezeForBanner(this); }

void FreeDrawing::applyBannerSpaceAtOnce() { squeezeForBannerAtOnce(this); }

void FreeDrawing::enableBackKey() { setBackKeyEnabled(true); }
