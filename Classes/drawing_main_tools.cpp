// The lesson screen's tool panel, colour strip, tools and colours.
#include "Classes/CCBeganMenu4.h"
#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/StrokeCanvas.h"
#include "Classes/drawing_main.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace {

// A row's place in kTools is its identity: the button built from row i carries tag kFirstToolTag +
// i, and bottom_panel turns the tag back into the row. Reordering the rows therefore moves
// picture, sound and brush texture together.
struct Tool {
    const char* picture;
    engine::Vec2 position;
    const char* sound;
    // The brush texture it selects; the eraser keeps the one it finds.
    const char* brushTexture;
};

// Pencil, brush, highlighter, eraser: tags 101 to 104.
constexpr Tool kTools[] = {
    {"drawing_Pencil_New.png", {400, 29}, "pencil tap.mp3", "White_Dot.png"},
    {"drawing_brush.png", {515, 2}, "paint brus tap.mp3", "blurbrush.png"},
    {"drawing_enlighter.png", {630, -40}, "sketch pen tap.mp3", "White_Dot.png"},
    {"drawing_Eraser_New.png", {745, 50}, "eraser tap.mp3", nullptr},
};
// gallery_main gives the same numbers other meanings (101 there opens and closes the settings
// fan), so a tool button has to stay bound to bottom_panel.
constexpr int kFirstToolTag = 101;

}  // namespace

void drawing_main::set_panel_bottom() {
    const engine::Vec2 f = design_factors();
    bottom_panel_sprite = design_sprite("drawing_Pannel_New.png", 513, 68);
    addChild(bottom_panel_sprite, 10);
    size_track_sprite = design_sprite("drawing_brush-size-pannel.png", 269, 120);
    addChild(size_track_sprite, 10);
    // The knob's start x is in design units, the same units touchesMoved hands to knobCanMoveTo
    // and scaleFor.
    size_knob_sprite = design_sprite("drawing_size-increaser.png", BrushSizeBands::kKnobStartX, 117);
    addChild(size_knob_sprite, 10);

    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < kToolCount; ++i) {
        engine::ImageMenuItem* item =
            engine::ImageMenuItem::create(kTools[i].picture, kTools[i].picture, this, &drawing_main::bottom_panel);
        item->setTag(kFirstToolTag + i);
        item->setScale(f.x, f.y);
        // The buttons are kept by index because bottom_panel stops the pulse on all of them and
        // the capture hides and shows them one by one.
        tool_items[static_cast<std::size_t>(i)] = item;
        items.push_back(item);
    }
    tool_menu = engine::Menu::createWithItems(items);
    // With the menu at the origin, the design_point positions given to the items below are not
    // shifted by it.
    tool_menu->setPosition(0, 0);
    addChild(tool_menu, 10);
    for (int i = 0; i < kToolCount; ++i) {
        tool_items[static_cast<std::size_t>(i)]->setPosition(design_point(kTools[i].position.x, kTools[i].position.y));
    }
}

void drawing_main::set_panel_left() {
    const engine::Vec2 f = design_factors();
    left_panel_sprite = engine::Sprite::create("drawing_pannel_Small_new.png");
    left_panel_sprite->setScale(1.4f * f.x, f.y);
    left_panel_sprite->setPosition(design_point(47, 382));
    addChild(left_panel_sprite, 10);

    colour_scroll_view = engine::ScrollView::create({80 * f.x, 405 * f.y});
    colour_scroll_view->setPosition(design_point(-15, 155));
    // 2000 design units of content hold twenty swatches at a pitch of 100; the view shows 405 of
    // them at a time, and the rest is reached by scrolling.
    colour_scroll_view->setContentSize({100 * f.x, 2000 * f.y});
    colour_scroll_view->setDirection(engine::ScrollView::Direction::Vertical);
    addChild(colour_scroll_view, 15);

    for (int k = 0; k < kSwatchCount; ++k) {
        engine::ImageMenuItem* swatch =
            engine::ImageMenuItem::create("drawing_White_.png", "drawing_White_.png", this, &drawing_main::set_paint);
        // set_paint finds the colour from this tag, while the tint at the end of this method reads
        // PaletteColours at k. The two orders have to agree, or a swatch would paint in a colour
        // other than the one it shows.
        swatch->setTag(kFirstSwatchTag + k);
        swatch->setScale(0.6f * f.x, 0.8f * f.y);
        swatch_items[static_cast<std::size_t>(k)] = swatch;
        // Each swatch sits in a menu of its own, and it is the menu that gets placed and slid; the
        // item keeps its place inside it.
        CCBeganMenu4* menu = CCBeganMenu4::create(swatch, nullptr);
        // Every swatch starts 1530 units below its resting place: swatch 0 goes from -1500 to 30,
        // swatch 19 from 400 to 1930.
        menu->setPosition(design_point(50, -1500 + 100 * k));
        colour_scroll_view->addChild(menu);
        swatch_menus[static_cast<std::size_t>(k)] = menu;
    }
    // The twenty swatches slide up together into place.
    for (int k = 0; k < kSwatchCount; ++k) {
        swatch_menus[static_cast<std::size_t>(k)]->runAction(
            engine::MoveTo::create(1.0f, design_point(50, 30 + 100 * k)));
    }
    // All swatches share one white picture, so this tint is what tells them apart.
    for (int k = 0; k < kSwatchCount; ++k)
        swatch_items[static_cast<std::size_t>(k)]->setColor(PaletteColours[static_cast<std::size_t>(k)]);
}

// One pulse lasts half a second: a quarter down to 0.9 of full size, a quarter back. The targets
// are absolute scales, so a pulse started at any size is back at full size when its first cycle
// ends.
void drawing_main::startToolPulse(engine::ImageMenuItem* tool) {
    const engine::Vec2 f = design_factors();
    tool->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.25f, 0.9f * f.x, 0.9f * f.y), engine::ScaleTo::create(0.25f, f.x, f.y)})));
}

void drawing_main::bottom_panel(engine::Ref* sender) {
    auto* item = static_cast<engine::ImageMenuItem*>(sender);
    const int index = item->tag() - kFirstToolTag;
    if (index < 0 || index >= kToolCount) return;
    // The pulse repeats forever, so the tool chosen before has to be stopped here or two buttons
    // would pulse at once. It also keeps a second tap on the same tool from stacking another pulse
    // on it.
    for (engine::ImageMenuItem* tool : tool_items) tool->stopAllActions();
    item->stopAllActions();
    startToolPulse(item);
    const Tool& tool = kTools[index];
    engine::AudioEngine::shared().playEffect(tool.sound);
    // Texture, blend and eraser_mode change together: drawStroke reads eraser_mode to decide
    // whether a stroke clears checkpoints or puts them back, so it must match what the blend does
    // to the ink. The brush colour is left alone.
    if (tool.brushTexture) {
        brush_sprite->setTexture(tool.brushTexture);
        eraser_mode = 0;
        brush_sprite->setBlendFunc(kPaintBlend);
    } else {
        brush_sprite->setBlendFunc(kEraseBlend);
        eraser_mode = 2;
    }
}

void drawing_main::set_paint(engine::Ref* sender) {
    const int tag = static_cast<engine::ImageMenuItem*>(sender)->tag();
    engine::log("tag==%d", tag - 100);
    engine::AudioEngine::shared().playEffect("colour tap.mp3");
    // The touch that hit the swatch draws nothing; the swatch's menu sets this
    // back to 2 when the touch ends.
    drawing_main_scroll = 1;
    // A tag without a palette colour leaves brush and mode as they were, though the touch has
    // already been barred from drawing.
    const std::optional<engine::Color3B> colour = paletteColourForTag(tag);
    if (!colour) return;
    // After the eraser the brush still has kEraseBlend; picking a colour returns it to painting
    // without a tap on a tool. The texture stays as it was.
    brush_sprite->setBlendFunc(kPaintBlend);
    brush_sprite->setColor(*colour);
    // Painting again means tracing again: strokes no longer put checkpoints back.
    eraser_mode = 0;
}
