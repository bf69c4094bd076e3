/*
 * Builds the free drawing screen: background, optional picture, palette, tools, canvas, top
 * buttons and notices, then the per-frame banner check. Positions and scales are given in design
 * units and converted by the design factors. The order in init matters, because the picture and
 * the canvas must both exist before one is drawn into the other, and the tools must exist before
 * one starts to pulse. Globals set by the previous screen decide which picture, if any, is loaded.
 */
#include "Classes/Design_Lanscape.h"

#include <string>

#include "Classes/BannerSqueeze.h"
#include "Classes/CCBeganMenu3.h"
#include "Classes/DesignFactors.h"
#include "Classes/GalleryRing.h"
#include "Classes/GameGlobals.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/StrokeCanvas.h"
#include "Classes/demoClass.h"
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

// The same picture serves as the normal and the pressed image. All the tools share color_menu as
// their callback, so the tag is what tells them apart.
engine::ImageMenuItem* toolButton(Design_Lanscape* screen, const char* picture, int tag, engine::Vec2 design,
                                  engine::Vec2 anchor) {
    const engine::Vec2 f = design_factors();
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(picture, picture, screen, &Design_Lanscape::color_menu);
    item->setScale(f.x, f.y);
    item->setAnchorPoint(anchor);
    item->setTag(tag);
    item->setPosition(design_point(design.x, design.y));
    return item;
}

}  // namespace

Design_Lanscape* Design_Lanscape::create() {
    Design_Lanscape* layer = new Design_Lanscape();
    if (!layer->init()) {
        // The layer has not been handed to the autorelease pool yet, so it is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* Design_Lanscape::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be built, the caller still gets a scene, only an empty one.
    if (Design_Lanscape* layer = create()) scene->addChild(layer);
    return scene;
}

Design_Lanscape::~Design_Lanscape() {
    // Pulses are retained while held, so any still set here must give up that reference or it
    // would leak.
    for (engine::Action*& pulse : tool_pulses) engine::releaseIfSet(pulse);
}

bool Design_Lanscape::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = design_factors();

    demoClass::KIVPromotion_ShowHomeScreenPopup(false);
    if (GoogleAnalytics* analytics = GoogleAnalytics::create()) {
        addChild(analytics);
        analytics->call_google_analytics("Design Lanscape");
    }
    // The palette's CCBeganMenu3 swatches fire only in mode 1, so another screen's mode must not
    // carry over.
    scrollview_touch = 1;
    // The same value finishTouch leaves behind, so strokes are not switched off when the screen
    // opens.
    drawing_main_scroll = 2;
    touch_mode = kPainting;
    demoClass::KIVPromotion_HideMoreButton();
    engine::AudioEngine::shared().stopAllEffects();
    engine::AudioEngine::shared().playEffect("draw whatever you wish.mp3");
    setTouchEnabled(true);
    win_size = engine::Director::instance().windowSize();

    background_sprite = engine::Sprite::create("drawing_back_ground.png");
    background_sprite->setPosition(win_size.width / 2, win_size.height / 2);
    background_sprite->setScale(1.1f * f.x, 1.1f * f.y);
    addChild(background_sprite, 0);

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
    // Needs the results of addPicture and addCanvas; with no picture it does nothing.
    bakePictureIntoCanvas();

    brush_sprite = engine::Sprite::create("White_Dot.png");
    brush_sprite->setScale(0.3f * f.x, 0.3f * f.y);
    brush_sprite->setColor(PaletteColours[0]);
    // x = 5000 lies far outside the 1024-unit design width, so the brush starts out of sight.
    brush_sprite->setPosition(design_point(5000, 700));
    addChild(brush_sprite, -1);

    flash_sprite = engine::Sprite::create("cameraFlash.jpg");
    // Zero scale keeps the flash invisible until something scales it up, though it sits above the
    // canvas.
    flash_sprite->setScale(0, 0);
    flash_sprite->setPosition(win_size.width / 2, win_size.height / 2);
    addChild(flash_sprite, 10);
    engine::log("step6");

    addTopButtons();
    engine::log("step7");
    engine::log("step8");

    finger_particle = engine::ParticleSystem::create("title.plist");
    finger_particle->setScale(f.x, f.y);
    addChild(finger_particle, 5);
    finger_particle->setPosition(kParkedSparkle);
    engine::log("step9");

    set_alert();
    engine::log("step10");
    alert_save_main();
    engine::log("step11");

    // The pencil is the tool that pulses first; pencil_item is null until addTools has run.
    startToolPulse(kPencil);

    schedule(&Design_Lanscape::ScaleMyView);
    // Applies the current banner size without animation and clears any pending request, so the
    // first scheduled ScaleMyView does not animate to a size the layer already has.
    ScaleMyView_Init();
    engine::log("step12");
    // The back key starts working only after 1.5 seconds, by when the palette's one-second slide
    // has had time to finish.
    scheduleOnce(&Design_Lanscape::set_key_pad_on, 1.5f);
    return true;
}

void Design_Lanscape::addPicture() {
    engine::log("color_view_check_image==%d", color_view_check_image);
    // A blank sheet was asked for: picture_sprite stays null, and later steps must allow for that.
    if (is_comefrom_home_drawing_sheet == 1) {
        engine::log("is_comefrom_home_drawing_Sheet true");
        return;
    }
    std::string name = "Image_save_photo.png";
    if (color_view_check_image == 1) {
        name = gallery_ring::slotFileName(photo_click);
        // The choice of a gallery picture is used up here, so the next visit falls back to
        // Image_save_photo.png unless it is set again.
        color_view_check_image = 0;
    }
    // A picture that cannot be read leaves a blank sheet: the child can still draw.
    const std::string path = engine::FileSystem::instance().writablePath(name).value_or(std::string());
    engine::Texture* picture = engine::TextureCache::instance().load(path);
    if (!picture) {
        engine::log("Design_Lanscape: no picture in %s, a blank sheet instead", name.c_str());
        return;
    }
    picture_sprite = engine::Sprite::createWithTexture(picture);
    picture_sprite->setPosition(win_size.width / 2, win_size.height / 2);
    addChild(picture_sprite, 0);
}

void Design_Lanscape::addPalette() {
    const engine::Vec2 f = design_factors();
    // The visible window is 600 units wide over 2000 units of content, so the colours beyond it
    // are reached by scrolling.
    palette_view = engine::ScrollView::create({600 * f.x, 100 * f.y});
    palette_view->setPosition(design_point(5, 50));
    palette_view->setContentSize({2000 * f.x, 50 * f.y});
    palette_view->setDirection(engine::ScrollView::Direction::Horizontal);
    addChild(palette_view, 15);

    // i counts from 1 for tags and positions, while the arrays and PaletteColours count from 0:
    // swatch 1 has tag 101 and index 0, swatch 20 has tag 120 and index 19.
    for (int i = 1; i <= kSwatchCount; ++i) {
        const std::size_t index = static_cast<std::size_t>(i - 1);
        engine::ImageMenuItem* swatch =
            engine::ImageMenuItem::create("drawing_White_.png", "drawing_White_.png", this, &Design_Lanscape::set_paint);
        swatch->setScale(0.8f * f.x, f.y);
        swatch->setTag(100 + i);
        swatch->setColor(PaletteColours[index]);
        // Each swatch gets a menu of its own, so each can be moved separately and judges its own
        // touches.
        CCBeganMenu3* menu = CCBeganMenu3::create(swatch, nullptr);
        // Swatch 1 starts at -1500 and ends at 30, swatch 20 starts at 400 and ends at 1930. Each
        // travels 1530 units in the same time, so the spacing holds during the slide.
        menu->setPosition(design_point(100.0 * i - 1600, 50));
        palette_view->addChild(menu);
        // The swatches slide in from the left, 100 units apart.
        menu->runAction(engine::MoveTo::create(kPaletteSlideSeconds, design_point(30 + 100.0 * (i - 1), 50)));
        swatch_items[index] = swatch;
        swatch_menus[index] = menu;
    }
}

void Design_Lanscape::addSizeSlider() {
    size_track = design_sprite("drawing_brush-size-pannel.png", 713, 92);
    size_track->setTag(107);
    addChild(size_track, 10);

    size_knob = design_sprite("drawing_size-increaser.png", 671, 91);
    size_knob->setTag(110);
    addChild(size_knob, 10);
}

void Design_Lanscape::addTools() {
    pencil_item = toolButton(this, "drawing_Pencil_New.png", 108, {841, 16}, {0.5f, 0.5f});
    brush_item = toolButton(this, "drawing_brush.png", 109, {913, 74}, {0.5f, 0.8f});
    eraser_item = toolButton(this, "drawing_Eraser_New.png", 111, {975, 102}, {0.5f, 0.8f});
    // The buttons carry their own full positions, so the menu itself must sit at 0, 0 or all of
    // them would shift.
    tool_menu = engine::Menu::create({pencil_item, brush_item, eraser_item});
    tool_menu->setPosition(0, 0);
    addChild(tool_menu, 10);
}

void Design_Lanscape::addCanvas() {
    // The canvas covers the whole window; any fraction of a unit in the window size is dropped by
    // the casts.
    canvas_texture =
        engine::RenderTexture::create(static_cast<int>(win_size.width), static_cast<int>(win_size.height));
    canvas_texture->setPosition(win_size.width / 2, win_size.height / 2);
    addChild(canvas_texture, 5);
}

void Design_Lanscape::bakePictureIntoCanvas() {
    // Once the gallery has been opened from the main menu, pictures stay
    // apart from the strokes, out of the eraser's reach.
    if (!picture_sprite || is_comefrom_home_screen_drawing == 1 || is_comefrom_home_drawing_sheet == 1) return;
    canvas_texture->begin();
    // Drawing the sprite between begin and end puts its pixels in the same texture as the strokes,
    // which is what lets the eraser remove them.
    picture_sprite->visit();
    canvas_texture->end();
    // The canvas now holds a copy. Left visible, the sprite would show through wherever the eraser
    // clears that copy.
    picture_sprite->setVisible(false);
}

void Design_Lanscape::addTopButtons() {
    const engine::Vec2 f = design_factors();
    camera_item = engine::ImageMenuItem::create("btn_Camera.png", "btn_Camera.png", this, &Design_Lanscape::setting_menu);
    // Tags 101 and 105 also occur among the swatches, but these buttons call setting_menu and the
    // swatches set_paint, so each handler sees its own set.
    camera_item->setTag(101);
    camera_item->setPosition(design_point(947, 684));
    camera_item->setScale(0.8f * f.x, f.y);
    back_item = engine::ImageMenuItem::create("btn_privios.png", "btn_privios.png", this, &Design_Lanscape::setting_menu);
    back_item->setTag(105);
    back_item->setPosition(design_point(105, 689));
    back_item->setScale(0.8f * f.x, f.y);
    top_menu = engine::Menu::create({camera_item, back_item});
    top_menu->setPosition(0, 0);
    addChild(top_menu, 20);
}

// Runs every frame but returns at once unless a new banner request is pending.
void Design_Lanscape::ScaleMyView() { scale_view_for_banner(this); }

void Design_Lanscape::ScaleMyView_Init() { scale_view_for_banner_init(this); }

void Design_Lanscape::set_key_pad_on() { setBackKeyEnabled(true); }
