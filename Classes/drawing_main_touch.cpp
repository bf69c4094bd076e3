// The lesson screen's touches, top buttons, settings fan, prompts and back key.
#include "Classes/CheckpointTrace.h"
#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/StrokeCanvas.h"
#include "Classes/VoicePrompts.h"
#include "Classes/drawing_main.h"
#include "Classes/level_screen.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/touch.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }

}  // namespace

// Only the first touch of the batch counts. An empty batch keeps the last point, which endTouch
// then still logs.
void drawing_main::storeTouchPoint(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertToNodeSpace(touches.front()->location());
}

// A touch going down can only arm the knob drag. Ink starts with the first move, so a tap alone
// leaves no mark.
void drawing_main::touchesBegan(const std::vector<engine::Touch*>& touches) {
    storeTouchPoint(touches);
    if (size_knob_sprite && size_knob_sprite->boundingBox().containsPoint(touch_point)) {
        audio().playEffect("OTHER BUTTON.mp3");
        size_drag = 1;
    }
}

void drawing_main::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    // The settings buttons get out of the way on every move, knob drags included; endTouch brings
    // them back through show_setting.
    hide_setting();
    const engine::Vec2 f = design_factors();
    if (size_drag == 1) {
        // Dividing by the factor turns the screen x into design units: with f.x at 1.5, a touch at
        // 450 gives 300. The knob itself is placed with the undivided x.
        const float knobX = touch_point.x / f.x;
        // Past the end of the track the knob and the brush size stay at the last allowed value.
        // The drag stays armed, so moving back picks the knob up again.
        if (!BrushSizeBands::knobCanMoveTo(knobX)) return;
        size_knob_sprite->setPosition(touch_point.x, size_knob_sprite->position().y);
        const float k = BrushSizeBands::scaleFor(knobX);
        brush_sprite->setScale(k * f.x, k * f.y);
        return;
    }
    engine::log("drawing_main_scroll====%d", drawing_main_scroll);
    // 2 means strokes are allowed. set_paint makes it 1, so the touch that picked a colour does
    // not go on to draw.
    if (drawing_main_scroll != 2) return;
    // Moves over the colour strip leave no ink; the region is in design units, hence the division.
    if (kStripRegion.containsPoint({touch_point.x / f.x, touch_point.y / f.y})) return;
    drawStroke(touches.front());
}

// Handles one move of a stroke: sparkle, praise timer, ink, then checkpoints. touchesMoved has
// already ruled out knob drags, the colour strip and touches barred from drawing.
void drawing_main::drawStroke(engine::Touch* touch) {
    const engine::Vec2 f = design_factors();
    finger_particle->setPosition(touch_point);
    // Runs once per stroke, as vocal_running stays 1 until endTouch. Restarting the timer on every
    // move would keep pushing the first prompt 4 s away, and it would not be heard while the
    // finger moves.
    if (vocal_running == 0) {
        unschedule(&drawing_main::vocal_idel);
        unschedule(&drawing_main::vocal_main);
        schedule(&drawing_main::vocal_main, 4.0f, engine::Scheduler::kRepeatForever, 4.0f);
        vocal_running = 1;
    }
    // The canvas is squeezed with the screen: stamp from the screen's own
    // points, so the ink stays under the finger, sparkle and counting.
    stamp_stroke(canvas_texture, brush_sprite, touch_point, convertToNodeSpace(touch->previousLocation()),
                 {-35 * f.x, -25 * f.y});
    // Both branches test the current touch point only and work with `point`, the count check_star
    // later turns into stars.
    if (eraser_mode == 0) {
        remove_covered_checkpoints(*mypointarray, lessonCoverTest(f), {touch_point}, point, "Removed_main==%d");
    } else {
        restore_erased_checkpoints(*mypointarray, *fullpointarray, lessonCoverTest(f), touch_point, point,
                                   "Removed_earser==%d");
    }
}

void drawing_main::touchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchPoint(touches);
    endTouch();
}

// A touch the system takes away ends like a lift, so the brush never stays
// where the finger was (it would show in the captured picture).
void drawing_main::touchesCancelled(const std::vector<engine::Touch*>& touches) {
    storeTouchPoint(touches);
    endTouch();
}

// Shared end of lifted and cancelled touches. A knob drag or a touch barred from drawing leaves
// early, so neither shows the Next button nor restarts the idle prompts.
void drawing_main::endTouch() {
    engine::log("POSX*%.0f,POSY*%.0f", touch_point.x, touch_point.y);
    show_setting();
    if (size_drag == 1) {
        size_drag = 0;
        return;
    }
    if (drawing_main_scroll != 2) return;
    // gallery_main hides Next when it is tapped, so the child has to touch the sheet again before
    // the following step can be asked for.
    next_item->setEnabled(true);
    next_item->setVisible(true);
    brush_sprite->setPosition(kParkedBrush);
    finger_particle->setPosition(kParkedSparkle);
    // Swaps praise for idle prompts: the first comes after 18 s without a new stroke, then one
    // every 18 s. Clearing vocal_running lets the next stroke swap them back.
    vocal_running = 0;
    unschedule(&drawing_main::vocal_main);
    unschedule(&drawing_main::vocal_idel);
    schedule(&drawing_main::vocal_idel, 18.0f, engine::Scheduler::kRepeatForever, 18.0f);
}

void drawing_main::gallery_main(engine::Ref* sender) {
    auto* item = static_cast<engine::ImageMenuItem*>(sender);
    audio().playEffect("OTHER BUTTON.mp3");
    switch (item->tag()) {
        case 101:
            // settings_state is 1 with the fan closed and 2 with it open. It changes at the tap,
            // before the slides end, because Hide_Show_Setting_Button reads it afterwards to learn
            // which way they went.
            if (settings_state == 1) {
                menu_item->setVisible(true);
                sound_item->setVisible(true);
                share_item->setVisible(true);
                settings_state = 2;
                moveSettingsItem(menu_item, 0.1f, {200, 600}, false);
                moveSettingsItem(sound_item, 0.2f, {200, 500}, false);
                // The share button carries the callback because it finishes last: 0.3 s of delay
                // plus a 1 s slide, against 1.1 s and 1.2 s for the other two.
                moveSettingsItem(share_item, 0.3f, {200, 400}, true);
            } else {
                settings_state = 1;
                // Closing disables the buttons at once so they cannot be tapped on the way, but
                // they stay visible until the slide is over.
                menu_item->setEnabled(false);
                sound_item->setEnabled(false);
                share_item->setEnabled(false);
                moveSettingsItem(menu_item, 0.1f, {200, 700}, false);
                moveSettingsItem(sound_item, 0.2f, {200, 700}, false);
                moveSettingsItem(share_item, 0.3f, {200, 700}, true);
            }
            break;
        case 102:
            engine::Director::instance().replaceScene(level_screen::scene());
            break;
        case 104:
            if (music == 0) {
                setButtonPicture(item, "btn_sound-on.png");
                audio().resumeMusic();
                audio().setMusicVolume(0.15f);
                audio().playEffect("OTHER BUTTON.mp3");
                music = 1;
            } else {
                setButtonPicture(item, "btn_sound-off.png");
                audio().pauseMusic();
                music = 0;
            }
            break;
        case 105:
            // Hidden before the step advances, so a quick second tap cannot skip a step. After the
            // last step set_effects_big goes on to capture the drawing.
            next_item->setEnabled(false);
            next_item->setVisible(false);
            set_effects_big();
            break;
        default:
            break;
    }
}

// Both states get the same picture, each with a sprite of its own, so a press does not flash the
// old one.
void drawing_main::setButtonPicture(engine::ImageMenuItem* item, const char* picture) {
    item->setSelectedImage(engine::Sprite::create(picture));
    item->setNormalImage(engine::Sprite::create(picture));
}

void drawing_main::moveSettingsItem(engine::ImageMenuItem* item, float delay, engine::Vec2 target, bool callsBack) {
    std::vector<engine::FiniteTimeAction*> slide{
        engine::DelayTime::create(delay),
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, design_point(target.x, target.y))),
    };
    if (callsBack) slide.push_back(engine::CallFunc::create(this, &drawing_main::Hide_Show_Setting_Button));
    item->runAction(engine::Sequence::create(slide));
}

// Runs when the slides are over: a closed fan is hidden, an open one becomes tappable except for
// the share button, which stays disabled.
void drawing_main::Hide_Show_Setting_Button() {
    if (settings_state == 1) {
        menu_item->setVisible(false);
        sound_item->setVisible(false);
        share_item->setVisible(false);
    } else if (settings_state == 2) {
        menu_item->setEnabled(true);
        sound_item->setEnabled(true);
        share_item->setEnabled(false);
    }
}

// Leaves settings_state untouched, which is how show_setting knows whether to bring the fan back
// or just the settings button.
void drawing_main::hide_setting() {
    setting_item->setVisible(false);
    menu_item->setVisible(false);
    share_item->setVisible(false);
    sound_item->setVisible(false);
}

void drawing_main::show_setting() {
    setting_item->setVisible(true);
    const bool fanOpen = settings_state == 2;
    if (settings_state == 1 || fanOpen) {
        menu_item->setVisible(fanOpen);
        sound_item->setVisible(fanOpen);
        share_item->setVisible(fanOpen);
    }
}

void drawing_main::set_touch_setting() {
    const bool fanOpen = settings_state == 2;
    setting_item->setEnabled(fanOpen);
    menu_item->setEnabled(fanOpen);
    sound_item->setEnabled(fanOpen);
    share_item->setEnabled(false);
}

void drawing_main::vocal_main() { audio().playEffect(pick_voice_prompt(PraiseVoicePrompts)); }

void drawing_main::vocal_idel() { audio().playEffect(pick_voice_prompt(IdleVoicePrompts)); }

void drawing_main::stop_all_effet() {
    for (engine::ImageMenuItem* swatch : swatch_items) {
        if (swatch) swatch->stopAllActions();
    }
}

void drawing_main::Temp(engine::Sprite* sprite) { sprite->setPosition(touch_point); }

void drawing_main::backKeyPressed() {
    // Effects are stopped first, or a voice prompt could run on into the level screen.
    audio().stopAllEffects();
    engine::Director::instance().replaceSceneWithFade(level_screen::scene(), 1.0f);
}
