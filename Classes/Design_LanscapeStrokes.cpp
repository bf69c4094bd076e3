// Free drawing while the child paints: touches, the size knob, strokes, the
// controls sliding out of the way, tools, colours, prompts and the back key.
#include <array>

#include "Classes/DesignFactors.h"
#include "Classes/Design_Lanscape.h"
#include "Classes/GameGlobals.h"
#include "Classes/HelloWorld.h"
#include "Classes/StrokeCanvas.h"
#include "Classes/VoicePrompts.h"
#include "Classes/level_screen.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace {

constexpr float kSlideSeconds = 0.1f;
constexpr float kPraiseSeconds = 4.0f;
constexpr float kIdleSeconds = 18.0f;
// The controls' resting heights while no finger paints, and where they hide.
constexpr float kPaletteX = 5;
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

// Moves add up on a node, so callers stop its running actions first; otherwise an unfinished slide
// and the new one would both set the position.
void slideTo(engine::Node* node, engine::Vec2 target) {
    node->runAction(engine::EaseBackInOut::create(engine::MoveTo::create(kSlideSeconds, target)));
}

// Scales between 0.9 and 1 times the window's factors, 0.5 s a round. The targets are absolute, so
// a pulse started at a half-shrunk size does not drift.
engine::Action* pulse() {
    const engine::Vec2 f = design_factors();
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.25f, 0.9f * f.x, 0.9f * f.y), engine::ScaleTo::create(0.25f, f.x, f.y)}));
}

}  // namespace

void Design_Lanscape::storeTouchPoint(engine::Touch* touch) { touch_point = convertToNodeSpace(touch->location()); }

// Only the first touch counts. Nothing is painted here: a stroke starts with the first move, so a
// tap leaves no ink. Touching the knob changes the mode to dragging, until endTouch sets it back
// to painting.
void Design_Lanscape::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches.front());
    if (size_knob->boundingBox().containsPoint(touch_point)) {
        engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
        touch_mode = kDraggingKnob;
    }
}

void Design_Lanscape::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    engine::Touch* touch = touches.front();
    storeTouchPoint(touch);
    engine::log("POSX*%.0f,POSY*%.0f", touch_point.x, touch_point.y);
    if (touch_mode == kDraggingKnob)
        dragKnob();
    else if (touch_mode == kPainting)
        paintMove(touch);
}

// BrushSizeBands works in design units, so x is divided by the window's factor first: 600 with a
// factor of 2 is asked about as 300. Where the knob may not go, both the knob and the brush size
// keep their last state.
void Design_Lanscape::dragKnob() {
    const engine::Vec2 f = design_factors();
    const float designX = touch_point.x / f.x;
    if (!BrushSizeBands::knobCanMoveTo(designX)) return;
    size_knob->setPosition(touch_point.x, size_knob->position().y);
    const float k = BrushSizeBands::scaleFor(designX);
    brush_sprite->setScale(k * f.x, k * f.y);
}

void Design_Lanscape::paintMove(engine::Touch* touch) {
    engine::log("drawing_main_scroll==%d", drawing_main_scroll);
    finger_particle->setPosition(touch_point);
    // A finger resting on a swatch drags the palette, it does not paint.
    if (drawing_main_scroll != 2) return;
    // Once per stroke: repeated on each move, set_pos_out would restart the slide, and the 4 s
    // praise timer would begin again before it could fire.
    if (stroke_started == 0) {
        set_pos_out();
        stroke_started = 1;
        unschedule(&Design_Lanscape::vocal_idel);
        unschedule(&Design_Lanscape::vocal_main);
        schedule(&Design_Lanscape::vocal_main, kPraiseSeconds);
    }
    // The canvas fills the screen and is squeezed with it: the screen's own
    // points address it, so the ink stays under the finger and the sparkle.
    stamp_stroke(canvas_texture, brush_sprite, touch_point, convertToNodeSpace(touch->previousLocation()), {0, 0});
}

void Design_Lanscape::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) storeTouchPoint(touches.front());
    endTouch();
}

// A touch the system takes away ends like a lifted finger, so nothing is
// left switched off: the controls come back and the next touch paints.
void Design_Lanscape::touchesCancelled(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) storeTouchPoint(touches.front());
    endTouch();
}

// A knob drag just goes back to painting, since the controls were not slid out for it. Otherwise
// this undoes paintMove: controls in, sparkle and brush parked, praise off. A tap without a stroke
// gets the same reset.
void Design_Lanscape::endTouch() {
    if (touch_mode == kDraggingKnob) {
        touch_mode = kPainting;
    } else if (touch_mode == kPainting) {
        stroke_started = 0;
        set_pos_in();
        finger_particle->setPosition(kParkedSparkle);
        unschedule(&Design_Lanscape::vocal_main);
        unschedule(&Design_Lanscape::vocal_idel);
        // Taken off and scheduled anew, so the 18 s of quiet count from this lift and not from an
        // earlier one.
        schedule(&Design_Lanscape::vocal_idel, kIdleSeconds);
        brush_sprite->setPosition(kParkedBrush);
    }
    engine::log("X==%f ,%f", touch_point.x, touch_point.y);
}

// Shared by both slides so they move the same six. camera_item and back_item are not among them;
// those are simply hidden and shown.
std::array<engine::Node*, 6> Design_Lanscape::slidingControls() const {
    return {palette_view, pencil_item, brush_item, eraser_item, size_track, size_knob};
}

// Apart from the palette, the controls keep their current x, which matters for size_knob: its x
// stands for the brush size the child chose.
void Design_Lanscape::set_pos_out() {
    camera_item->setVisible(false);
    back_item->setVisible(false);
    for (engine::Node* control : slidingControls()) control->stopAllActions();
    slideTo(palette_view, design_point(kPaletteX, kPaletteHiddenY));
    for (engine::Node* control : slidingControls())
        if (control != palette_view) slideTo(control, {control->position().x, kControlsHiddenY * design_factors().y});
}

// Heights are design units times the vertical factor: the knob rests at 91, or at 182 with a
// factor of 2. A finger lifted during the slide out turns the controls round from where they are.
void Design_Lanscape::set_pos_in() {
    camera_item->setVisible(true);
    back_item->setVisible(true);
    for (engine::Node* control : slidingControls()) control->stopAllActions();
    const float fy = design_factors().y;
    slideTo(palette_view, design_point(kPaletteX, kPaletteY));
    const std::array<std::pair<engine::Node*, float>, 5> resting{{
        {pencil_item, 16}, {brush_item, 74}, {eraser_item, 102}, {size_track, 92}, {size_knob, 91}}};
    for (const auto& [control, y] : resting) slideTo(control, {control->position().x, y * fy});
}

engine::ImageMenuItem* Design_Lanscape::toolItem(Tool tool) const {
    switch (tool) {
        case kPencil: return pencil_item;
        case kBrush: return brush_item;
        default: return eraser_item;
    }
}

// held refers to the array slot itself, so the release acts on the stored pointer. Stopping comes
// first, while our reference still keeps the action valid.
void Design_Lanscape::stopToolPulses() {
    for (int tool = kPencil; tool < kToolCount; ++tool) {
        engine::Action*& held = tool_pulses[static_cast<std::size_t>(tool)];
        if (!held) continue;
        toolItem(static_cast<Tool>(tool))->stopAction(held);
        engine::releaseIfSet(held);
    }
}

// Takes a reference so the pointer stays valid for stopToolPulses, which gives it back. Call that
// first: starting over a filled slot would lose the old pointer with its reference.
void Design_Lanscape::startToolPulse(Tool tool) {
    engine::Action* running = toolItem(tool)->runAction(pulse());
    running->retain();
    tool_pulses[static_cast<std::size_t>(tool)] = running;
}

void Design_Lanscape::color_menu(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::ImageMenuItem*>(sender);
    if (!item) return;
    touch_mode = kPainting;
    stopToolPulses();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    switch (item->tag()) {
        case 108:
            startToolPulse(kPencil);
            audio.playEffect("pencil tap.mp3");
            brush_sprite->setTexture(engine::TextureCache::instance().load("White_Dot.png"));
            // Set every time because the eraser leaves its own blend on the shared brush_sprite.
            brush_sprite->setBlendFunc(kPaintBlend);
            break;
        case 109:
            startToolPulse(kBrush);
            brush_sprite->setTexture(engine::TextureCache::instance().load("blurbrush.png"));
            brush_sprite->setBlendFunc(kPaintBlend);
            audio.playEffect("paint brus tap.mp3");
            break;
        case 111:
            startToolPulse(kEraser);
            audio.playEffect("eraser tap.mp3");
            // The eraser keeps the texture, size and colour of the last tool.
            brush_sprite->setBlendFunc(kEraseBlend);
            break;
        default: break;
    }
}

// Sets drawing_main_scroll to 1 so that paintMove treats the coming moves as palette dragging. A
// known colour also restores the paint blend, so choosing one after the eraser makes the brush
// paint again; a tag without a colour leaves the brush as it was.
void Design_Lanscape::set_paint(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::ImageMenuItem*>(sender);
    if (!item) return;
    engine::log("tag==%d", item->tag() - 100);
    drawing_main_scroll = 1;
    engine::log("drawing_main_scroll==%d", drawing_main_scroll);
    engine::AudioEngine::shared().playEffect("colour tap.mp3");
    stop_all_effet();
    if (const auto colour = paletteColourForTag(item->tag())) {
        brush_sprite->setBlendFunc(kPaintBlend);
        brush_sprite->setColor(*colour);
    }
}

void Design_Lanscape::stop_all_effet() {
    for (engine::ImageMenuItem* swatch : swatch_items) swatch->stopAllActions();
}

void Design_Lanscape::vocal_main() { engine::AudioEngine::shared().playEffect(pick_voice_prompt(kFreeDrawingPraise)); }

void Design_Lanscape::vocal_idel() { engine::AudioEngine::shared().playEffect(pick_voice_prompt(IdleVoicePrompts)); }

// Stops running voices before leaving, so a long prompt does not talk over the next screen.
void Design_Lanscape::backKeyPressed() {
    engine::AudioEngine::shared().stopAllEffects();
    leaveScreen();
}

// The flag is used up here: the next visit goes back to the main menu unless it is set again.
void Design_Lanscape::leaveScreen() {
    if (is_comefrom_level_complated == 1) {
        engine::Director::instance().replaceScene(level_screen::scene());
        is_comefrom_level_complated = 0;
    } else {
        engine::Director::instance().replaceScene(HelloWorld::scene());
    }
}
