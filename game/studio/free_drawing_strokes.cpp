// Free drawing while the child paints: touches, the size knob, strokes, the
// controls sliding out of the way, tools, colours, prompts and the back key.
#include <array>

#include "game/app/screen_flow.h"
#include "game/drawing/design_factors.h"
#include "game/studio/free_drawing.h"
#include "game/app/game_state.h"
#include "game/drawing/stroke_canvas.h"
#include "game/drawing/voice_prompts.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace {

// Short, because slideControlsOut and slideControlsIn may follow each other within one quick
// stroke.
constexpr float kSlideSeconds = 0.1f;
constexpr float kPraiseSeconds = 4.0f;
constexpr float kIdleSeconds = 18.0f;
// The controls' resting heights while no finger paints, and where they hide.
constexpr float kPaletteX = 5;
// The palette's heights go through designPoint; kControlsHiddenY is multiplied by the vertical
// design factor where it is used.
constexpr float kPaletteY = 50;
constexpr float kPaletteHiddenY = -150;
constexpr float kControlsHiddenY = -120;

// Free drawing's praise, every 4 s while a finger paints.
constexpr std::array<const char*, 10> kFreeDrawingPraise{
    "draw whatever you wish.mp3",
    "it's easy.mp3",
    "come on you can try.mp3",
    "that's very cute.mp3",
    "put your imagination on paper.mp3",
    "wow splend it.mp3",
    "very intelligent .mp3",
    "you draw very well.mp3",
    "beautiful.mp3",
    "it's drawing with fun come back.mp3",
};

// Adds a move without stopping an earlier one, so callers stop the node's actions first; otherwise
// two moves would pull on the same position.
void slideTo(engine::Node* node, engine::Vec2 target) {
    node->runAction(engine::EaseBackInOut::create(engine::MoveTo::create(kSlideSeconds, target)));
}

// One cycle takes half a second: down to 0.9 of the design scale, then back to full. It never ends
// by itself, so whoever starts it must stop it.
engine::Action* pulse() {
    const engine::Vec2 f = designFactors();
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.25f, 0.9f * f.x, 0.9f * f.y), engine::ScaleTo::create(0.25f, f.x, f.y)}));
}

}  // namespace

void FreeDrawing::storeTouchPoint(engine::Touch* touch) { touchPoint = convertToNodeSpace(touch->location()); }

// Only the first touch of a batch counts. Coming down paints nothing: a stroke starts with the
// first move, in paintMove.
void FreeDrawing::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches.front());
    if (sizeKnob->boundingBox().containsPoint(touchPoint)) {
        engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
        touchMode = kDraggingKnob;
    }
}

void FreeDrawing::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    engine::Touch* touch = touches.front();
    storeTouchPoint(touch);
    engine::log("POSX*%.0f,POSY*%.0f", touchPoint.x, touchPoint.y);
    if (touchMode == kDraggingKnob)
        dragKnob();
    else if (touchMode == kPainting)
        paintMove(touch);
}

// The range is checked in design units, but the knob is placed in the screen's own units. At
// design x 710 the brush scale is 0.9, at exactly 700 it is 0.6; at 780 the call returns and both
// knob and brush stay as they were.
void FreeDrawing::dragKnob() {
    const engine::Vec2 f = designFactors();
    const float designX = touchPoint.x / f.x;
    if (!BrushSizeBands::knobCanMoveTo(designX)) return;
    sizeKnob->setPosition(touchPoint.x, sizeKnob->position().y);
    const float k = BrushSizeBands::scaleFor(designX);
    brushSprite->setScale(k * f.x, k * f.y);
}

void FreeDrawing::paintMove(engine::Touch* touch) {
    engine::log("drawing_main_scroll==%d", lessonStrokeMode);
    // Set before the mode check, so the sparkle follows the finger even when no ink is laid.
    // onSwatch sets the mode to 1, which stops painting here.
    fingerParticle->setPosition(touchPoint);
    // A finger resting on a swatch drags the palette, it does not paint.
    if (lessonStrokeMode != 2) return;
    // Runs once per stroke, until endTouch clears the flag. Without it each move would restart the
    // slide and the praise timer, and a steadily moving finger would never reach the 4 seconds.
    if (strokeStarted == 0) {
        slideControlsOut();
        strokeStarted = 1;
        unschedule(&FreeDrawing::idlePrompt);
        unschedule(&FreeDrawing::praisePrompt);
        schedule(&FreeDrawing::praisePrompt, kPraiseSeconds);
    }
    // The canvas fills the screen and is squeezed with it: the screen's own
    // points address it, so the ink stays under the finger and the sparkle.
    stampStroke(canvasTexture, brushSprite, touchPoint, convertToNodeSpace(touch->previousLocation()), {0, 0});
}

void FreeDrawing::touchesEnded(const std::vector<engine::Touch*>& touches) {
    // An empty list keeps the last point but still ends the touch.
    if (!touches.empty()) storeTouchPoint(touches.front());
    endTouch();
}

// A touch the system takes away ends like a lifted finger, so nothing is
// left switched off: the controls come back and the next touch paints.
void FreeDrawing::touchesCancelled(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) storeTouchPoint(touches.front());
    endTouch();
}

void FreeDrawing::endTouch() {
    // After a knob drag only the mode goes back; the controls and prompt timers are left alone.
    if (touchMode == kDraggingKnob) {
        touchMode = kPainting;
    } else if (touchMode == kPainting) {
        // This branch also runs for a tap that never moved, so such a tap restarts the idle wait
        // too.
        strokeStarted = 0;
        slideControlsIn();
        fingerParticle->setPosition(kParkedSparkle);
        unschedule(&FreeDrawing::praisePrompt);
        // Unscheduling first makes the 18 seconds count from the latest lift.
        unschedule(&FreeDrawing::idlePrompt);
        schedule(&FreeDrawing::idlePrompt, kIdleSeconds);
        brushSprite->setPosition(kParkedBrush);
    }
    engine::log("X==%f ,%f", touchPoint.x, touchPoint.y);
}

// The camera and back buttons are not among these: they are hidden and shown instead of moved.
std::array<engine::Node*, 6> FreeDrawing::slidingControls() const {
    return {paletteView, pencilItem, brushItem, eraserItem, sizeTrack, sizeKnob};
}

void FreeDrawing::slideControlsOut() {
    cameraItem->setVisible(false);
    backItem->setVisible(false);
    // This stops a slide still under way, and also the chosen tool's pulse, whose pointer stays
    // retained in toolPulses until stopToolPulses releases it.
    for (engine::Node* control : slidingControls()) control->stopAllActions();
    slideTo(paletteView, designPoint(kPaletteX, kPaletteHiddenY));
    // Each control keeps its present x. For the size knob that matters, as its x shows the chosen
    // brush size.
    for (engine::Node* control : slidingControls())
        if (control != paletteView) slideTo(control, {control->position().x, kControlsHiddenY * designFactors().y});
}

void FreeDrawing::slideControlsIn() {
    cameraItem->setVisible(true);
    backItem->setVisible(true);
    for (engine::Node* control : slidingControls()) control->stopAllActions();
    const float fy = designFactors().y;
    slideTo(paletteView, designPoint(kPaletteX, kPaletteY));
    // Resting heights in design units. They are absolute targets, so a control caught halfway out
    // still returns to its exact place: the pencil to 16 times the vertical factor.
    const std::array<std::pair<engine::Node*, float>, 5> resting{{
        {pencilItem, 16}, {brushItem, 74}, {eraserItem, 102}, {sizeTrack, 92}, {sizeKnob, 91}}};
    for (const auto& [control, y] : resting) slideTo(control, {control->position().x, y * fy});
}

engine::ImageMenuItem* FreeDrawing::toolItem(Tool tool) const {
    switch (tool) {
        case kPencil: return pencilItem;
        case kBrush: return brushItem;
        default: return eraserItem;
    }
}

// Must run before a new pulse starts. The reference makes the release act on the array's own
// entry, not on a copy of the pointer.
void FreeDrawing::stopToolPulses() {
    for (int tool = kPencil; tool < kToolCount; ++tool) {
        engine::Action*& held = toolPulses[static_cast<std::size_t>(tool)];
        if (!held) continue;
        toolItem(static_cast<Tool>(tool))->stopAction(held);
        engine::releaseIfSet(held);
    }
}

void FreeDrawing::startToolPulse(Tool tool) {
    engine::Action* running = toolItem(tool)->runAction(pulse());
    // The extra reference keeps the action alive after the node drops it; stopToolPulses gives it
    // back. Storing over an entry still held would lose that reference.
    running->retain();
    toolPulses[static_cast<std::size_t>(tool)] = running;
}

void FreeDrawing::onTool(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::ImageMenuItem*>(sender);
    if (!item) return;
    // These two steps come before the tag is looked at, so an unknown tag also ends the pulse and
    // returns to painting, but leaves the brush unchanged.
    touchMode = kPainting;
    stopToolPulses();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    switch (item->tag()) {
        case 108:
            startToolPulse(kPencil);
            audio.playEffect("pencil tap.mp3");
            brushSprite->setTexture(engine::TextureCache::instance().load("White_Dot.png"));
            // Undoes the eraser's blend. Colour and scale are not touched, so they carry over from
            // tool to tool.
            brushSprite->setBlendFunc(kPaintBlend);
            break;
        case 109:
            startToolPulse(kBrush);
            brushSprite->setTexture(engine::TextureCache::instance().load("blurbrush.png"));
            brushSprite->setBlendFunc(kPaintBlend);
            audio.playEffect("paint brus tap.mp3");
            break;
        case 111:
            startToolPulse(kEraser);
            audio.playEffect("eraser tap.mp3");
            // The eraser keeps the texture, size and colour of the last tool.
            brushSprite->setBlendFunc(kEraseBlend);
            break;
        default: break;
    }
}

void FreeDrawing::onSwatch(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::ImageMenuItem*>(sender);
    if (!item) return;
    engine::log("tag==%d", item->tag() - 100);
    lessonStrokeMode = 1;
    engine::log("drawing_main_scroll==%d", lessonStrokeMode);
    engine::AudioEngine::shared().playEffect("colour tap.mp3");
    stopAllEffects();
    // A tag without a colour leaves the brush as it is. With one, the paint blend is set too, so
    // picking a colour after the eraser paints again with the same texture and size.
    if (const auto colour = paletteColourForTag(item->tag())) {
        brushSprite->setBlendFunc(kPaintBlend);
        brushSprite->setColor(*colour);
    }
}

// Stops the swatches' actions, not sounds. Every entry of swatchItems must be set by then.
void FreeDrawing::stopAllEffects() {
    for (engine::ImageMenuItem* swatch : swatchItems) swatch->stopAllActions();
}

void FreeDrawing::praisePrompt() { engine::AudioEngine::shared().playEffect(pickVoicePrompt(kFreeDrawingPraise)); }

void FreeDrawing::idlePrompt() { engine::AudioEngine::shared().playEffect(pickVoicePrompt(kIdleVoicePrompts)); }

void FreeDrawing::backKeyPressed() {
    // Silences prompts still playing before the screen changes.
    engine::AudioEngine::shared().stopAllEffects();
    leaveScreen();
}

void FreeDrawing::leaveScreen() {
    // The flag is cleared once used, so a later exit leads to the main menu unless it is set to 1
    // again.
    if (freeDrawingFromLesson == 1) {
        showLessonPicker();
        freeDrawingFromLesson = 0;
    } else {
        showMainMenu();
    }
}
