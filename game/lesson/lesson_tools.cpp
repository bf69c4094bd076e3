// The lesson screen's tool panel, colour strip, tools and colours.
#include "game/widgets/strip_swatch_menu.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/drawing/stroke_canvas.h"
#include "game/lesson/lesson_screen.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace {

// One row per tool, read by addToolPanel for the button and by onTool for the tap. Positions are
// design units and pass through designPoint before use. A null brushTexture is what marks a row as
// the eraser: onTool branches on it, so a painting tool needs a texture here.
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
// onTool subtracts this from a button's tag to index kTools, so the tags must run on without gaps
// in table order. Tag 103, for example, gives index 2, the highlighter.
constexpr int kFirstToolTag = 101;

}  // namespace

void LessonScreen::addToolPanel() {
    const engine::Vec2 f = designFactors();
    bottomPanelSprite = designSprite("drawing_Pannel_New.png", 513, 68);
    addChild(bottomPanelSprite, 10);
    sizeTrackSprite = designSprite("drawing_brush-size-pannel.png", 269, 120);
    addChild(sizeTrackSprite, 10);
    sizeKnobSprite = designSprite("drawing_size-increaser.png", BrushSizeBands::kKnobStartX, 117);
    addChild(sizeKnobSprite, 10);

    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < kToolCount; ++i) {
        // Both button states use one picture, so a press changes nothing by itself; the pulse from
        // startToolPulse shows which tool is chosen.
        engine::ImageMenuItem* item =
            engine::ImageMenuItem::create(kTools[i].picture, kTools[i].picture, this, &LessonScreen::onTool);
        item->setTag(kFirstToolTag + i);
        item->setScale(f.x, f.y);
        toolItems[static_cast<std::size_t>(i)] = item;
        items.push_back(item);
    }
    toolMenu = engine::Menu::createWithItems(items);
    toolMenu->setPosition(0, 0);
    addChild(toolMenu, 10);
    for (int i = 0; i < kToolCount; ++i) {
        toolItems[static_cast<std::size_t>(i)]->setPosition(designPoint(kTools[i].position.x, kTools[i].position.y));
    }
}

void LessonScreen::addColourStrip() {
    const engine::Vec2 f = designFactors();
    leftPanelSprite = engine::Sprite::create("drawing_pannel_Small_new.png");
    leftPanelSprite->setScale(1.4f * f.x, f.y);
    leftPanelSprite->setPosition(designPoint(47, 382));
    addChild(leftPanelSprite, 10);

    colourScrollView = engine::ScrollView::create({80 * f.x, 405 * f.y});
    colourScrollView->setPosition(designPoint(-15, 155));
    // Twenty swatches 100 units apart need the 2000 units of height; the 405-unit window shows
    // about four at a time.
    colourScrollView->setContentSize({100 * f.x, 2000 * f.y});
    colourScrollView->setDirection(engine::ScrollView::Direction::Vertical);
    addChild(colourScrollView, 15);

    for (int k = 0; k < kSwatchCount; ++k) {
        engine::ImageMenuItem* swatch =
            engine::ImageMenuItem::create("drawing_White_.png", "drawing_White_.png", this, &LessonScreen::onSwatch);
        swatch->setTag(kFirstSwatchTag + k);
        swatch->setScale(0.6f * f.x, 0.8f * f.y);
        swatchItems[static_cast<std::size_t>(k)] = swatch;
        StripSwatchMenu* menu = StripSwatchMenu::create(swatch, nullptr);
        // Each swatch starts 1530 units below its resting place: number 3 goes from y -1200 to
        // 330. Equal distances and equal times keep the spacing while they move.
        menu->setPosition(designPoint(50, -1500 + 100 * k));
        colourScrollView->addChild(menu);
        swatchMenus[static_cast<std::size_t>(k)] = menu;
    }
    // The twenty swatches slide up together into place.
    for (int k = 0; k < kSwatchCount; ++k) {
        swatchMenus[static_cast<std::size_t>(k)]->runAction(
            engine::MoveTo::create(1.0f, designPoint(50, 30 + 100 * k)));
    }
    // Tints the picture the swatches share. onSwatch finds the brush colour through the tag
    // instead, so tags and palette must keep the same order for the brush to match the swatch.
    for (int k = 0; k < kSwatchCount; ++k)
        swatchItems[static_cast<std::size_t>(k)]->setColor(kPaletteColours[static_cast<std::size_t>(k)]);
}

// One beat lasts half a second and ends at the resting scale f. It repeats until stopped, so
// onTool stops the buttons' actions before it starts another.
void LessonScreen::startToolPulse(engine::ImageMenuItem* tool) {
    const engine::Vec2 f = designFactors();
    tool->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.25f, 0.9f * f.x, 0.9f * f.y), engine::ScaleTo::create(0.25f, f.x, f.y)})));
}

void LessonScreen::onTool(engine::Ref* sender) {
    auto* item = static_cast<engine::ImageMenuItem*>(sender);
    const int index = item->tag() - kFirstToolTag;
    if (index < 0 || index >= kToolCount) return;
    // Without this the tool chosen before would go on pulsing beside the new one, and a second tap
    // on the same tool would run two endless pulses on it.
    for (engine::ImageMenuItem* tool : toolItems) tool->stopAllActions();
    item->stopAllActions();
    startToolPulse(item);
    const Tool& tool = kTools[index];
    engine::AudioEngine::shared().playEffect(tool.sound);
    // eraserMode steers drawStroke as well: 0 takes covered checkpoints off, 2 puts erased ones
    // back. Blend function and mode must therefore change together.
    if (tool.brushTexture) {
        brushSprite->setTexture(tool.brushTexture);
        eraserMode = 0;
        brushSprite->setBlendFunc(kPaintBlend);
    } else {
        brushSprite->setBlendFunc(kEraseBlend);
        eraserMode = 2;
    }
}

void LessonScreen::onSwatch(engine::Ref* sender) {
    const int tag = static_cast<engine::ImageMenuItem*>(sender)->tag();
    engine::log("tag==%d", tag - 100);
    engine::AudioEngine::shared().playEffect("colour tap.mp3");
    // The touch that hit the swatch draws nothing; the swatch's menu sets this
    // back to 2 when the touch ends.
    lessonStrokeMode = 1;
    // A tag with no palette colour leaves the brush and eraserMode as they are, though the sound
    // has played and drawing is already held off.
    const std::optional<engine::Color3B> colour = paletteColourForTag(tag);
    if (!colour) return;
    // Picking a colour also leaves the eraser, so the paint blend has to come back. The texture
    // stays, so the last painting tool keeps its shape.
    brushSprite->setBlendFunc(kPaintBlend);
    brushSprite->setColor(*colour);
    // Painting again means tracing again: strokes no longer put checkpoints back.
    eraserMode = 0;
}
