// The lesson screen's touches, top buttons, settings fan, prompts and back key.
#include "game/app/screen_flow.h"
#include "game/drawing/checkpoint_trace.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/drawing/stroke_canvas.h"
#include "game/drawing/voice_prompts.h"
#include "game/lesson/lesson_screen.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/touch.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }

}  // namespace

// Only the first touch of an event counts, so a second finger in the same event never moves the
// point. An empty list keeps the last known point, which lets endTouch still run with usable
// coordinates. The result is in the layer's own coordinates, as the knob test and the stamping
// expect.
void LessonScreen::storeTouchPoint(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = convertToNodeSpace(touches.front()->location());
}

void LessonScreen::touchesBegan(const std::vector<engine::Touch*>& touches) {
    storeTouchPoint(touches);
    // A touch that lands on the size knob claims the whole gesture: until endTouch clears
    // sizeDrag, moves resize the brush and draw nothing.
    if (sizeKnobSprite && sizeKnobSprite->boundingBox().containsPoint(touchPoint)) {
        audio().playEffect("OTHER BUTTON.mp3");
        sizeDrag = 1;
    }
}

void LessonScreen::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    // The settings buttons stay out of the way while a finger moves; endTouch brings them back for
    // size drags as well as strokes.
    hideSettings();
    const engine::Vec2 f = designFactors();
    if (sizeDrag == 1) {
        // BrushSizeBands works in design units, so the screen factor is divided out first: with
        // f.x at 2, a touch at 600 is tested as 300. A refused position leaves both the knob and
        // the brush size at their last accepted values.
        const float knobX = touchPoint.x / f.x;
        if (!BrushSizeBands::knobCanMoveTo(knobX)) return;
        sizeKnobSprite->setPosition(touchPoint.x, sizeKnobSprite->position().y);
        const float k = BrushSizeBands::scaleFor(knobX);
        // The band's scale is multiplied by each screen factor, so the brush is stretched just
        // like the rest of the drawing.
        brushSprite->setScale(k * f.x, k * f.y);
        return;
    }
    engine::log("drawing_main_scroll====%d", lessonStrokeMode);
    if (lessonStrokeMode != 2) return;
    // The region is given in design units, hence the division. Moves inside it leave no ink,
    // though the stroke itself goes on.
    if (kStripRegion.containsPoint({touchPoint.x / f.x, touchPoint.y / f.y})) return;
    drawStroke(touches.front());
}

void LessonScreen::drawStroke(engine::Touch* touch) {
    const engine::Vec2 f = designFactors();
    fingerParticle->setPosition(touchPoint);
    // Only the first move of a stroke gets in here. It swaps the idle prompt for praise every 4
    // seconds; without the promptPlaying guard each move would restart the timer and the praise
    // would never come due during steady drawing.
    if (promptPlaying == 0) {
        unschedule(&LessonScreen::idlePrompt);
        unschedule(&LessonScreen::praisePrompt);
        schedule(&LessonScreen::praisePrompt, 4.0f, engine::Scheduler::kRepeatForever, 4.0f);
        promptPlaying = 1;
    }
    // The canvas is squeezed with the screen: stamp from the screen's own
    // points, so the ink stays under the finger, sparkle and counting.
    stampStroke(canvasTexture, brushSprite, touchPoint, convertToNodeSpace(touch->previousLocation()),
                 {-35 * f.x, -25 * f.y});
    // Drawing takes covered points out of checkpoints, while erasing needs allCheckpoints as well,
    // because a point already covered is no longer in the remaining list. Both work on the same
    // lessonScore.
    if (eraserMode == 0) {
        removeCoveredCheckpoints(*checkpoints, lessonCoverTest(f), {touchPoint}, lessonScore, "Removed_main==%d");
    } else {
        restoreErasedCheckpoints(*checkpoints, *allCheckpoints, lessonCoverTest(f), touchPoint, lessonScore,
                                   "Removed_earser==%d");
    }
}

void LessonScreen::touchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchPoint(touches);
    endTouch();
}

// A touch the system takes away ends like a lift, so the brush never stays
// where the finger was (it would show in the captured picture).
void LessonScreen::touchesCancelled(const std::vector<engine::Touch*>& touches) {
    storeTouchPoint(touches);
    endTouch();
}

// Shared end of a lifted and a cancelled touch. The settings come back first, since a size drag
// leaves early and must not show Next, move the brush or touch the prompt timers.
void LessonScreen::endTouch() {
    engine::log("POSX*%.0f,POSY*%.0f", touchPoint.x, touchPoint.y);
    showSettings();
    if (sizeDrag == 1) {
        sizeDrag = 0;
        return;
    }
    if (lessonStrokeMode != 2) return;
    // Next returns once a touch ends in stroke mode. After the final capture showAfterCapture has
    // moved it far off screen, so making it visible here does not bring it back into view.
    nextItem->setEnabled(true);
    nextItem->setVisible(true);
    brushSprite->setPosition(kParkedBrush);
    fingerParticle->setPosition(kParkedSparkle);
    // Clearing the flag lets the next stroke start its own praise timer. The idle prompt is
    // unscheduled before it is scheduled again, so its 18 seconds count from this lift.
    promptPlaying = 0;
    unschedule(&LessonScreen::praisePrompt);
    unschedule(&LessonScreen::idlePrompt);
    schedule(&LessonScreen::idlePrompt, 18.0f, engine::Scheduler::kRepeatForever, 18.0f);
}

// Call-back of the top buttons, told apart by tag. For the fan, settingsState 2 means open and 1
// means closed; the state changes as the slide starts, not when it ends.
void LessonScreen::toggleSettingsFan(engine::Ref* sender) {
    auto* item = static_cast<engine::ImageMenuItem*>(sender);
    audio().playEffect("OTHER BUTTON.mp3");
    switch (item->tag()) {
        case 101:
            if (settingsState == 1) {
                // settingsFanMoved hides these buttons after closing, so they must be shown before
                // they slide out.
                homeItem->setVisible(true);
                soundItem->setVisible(true);
                shareItem->setVisible(true);
                settingsState = 2;
                moveSettingsItem(homeItem, 0.1f, {200, 600}, false);
                moveSettingsItem(soundItem, 0.2f, {200, 500}, false);
                // Only the last button calls back. Its 0.3 s delay plus the 1 s slide ends at 1.3
                // s, after the others at 1.1 s and 1.2 s, so the fan has come to rest by then.
                moveSettingsItem(shareItem, 0.3f, {200, 400}, true);
            } else {
                settingsState = 1;
                // Disabled at once, so a button sliding away cannot be tapped; hiding waits for
                // settingsFanMoved.
                homeItem->setEnabled(false);
                soundItem->setEnabled(false);
                shareItem->setEnabled(false);
                moveSettingsItem(homeItem, 0.1f, {200, 700}, false);
                moveSettingsItem(soundItem, 0.2f, {200, 700}, false);
                moveSettingsItem(shareItem, 0.3f, {200, 700}, true);
            }
            break;
        case 102:
            showLessonPicker();
            break;
        case 104:
            if (musicOn == 0) {
                setButtonPicture(item, "btn_sound-on.png");
                audio().resumeMusic();
                audio().setMusicVolume(0.15f);
                audio().playEffect("OTHER BUTTON.mp3");
                musicOn = 1;
            } else {
                setButtonPicture(item, "btn_sound-off.png");
                audio().pauseMusic();
                musicOn = 0;
            }
            break;
        case 105:
            // Next goes away before the step advances and stays away until endTouch shows it
            // again, so a double tap cannot skip a step. With a row of 4 steps, the tap that finds
            // bigStep at 5 captures the drawing instead.
            nextItem->setEnabled(false);
            nextItem->setVisible(false);
            blinkNextBigStep();
            break;
        default:
            break;
    }
}

// Both states get the same picture, so the button keeps its new look while pressed.
void LessonScreen::setButtonPicture(engine::ImageMenuItem* item, const char* picture) {
    item->setSelectedImage(engine::Sprite::create(picture));
    item->setNormalImage(engine::Sprite::create(picture));
}

// The target is in design units and designPoint turns it into a screen position. The delay
// staggers the buttons, and the call-back, if wanted, runs as the last action of the sequence.
void LessonScreen::moveSettingsItem(engine::ImageMenuItem* item, float delay, engine::Vec2 target, bool callsBack) {
    std::vector<engine::FiniteTimeAction*> slide{
        engine::DelayTime::create(delay),
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, designPoint(target.x, target.y))),
    };
    if (callsBack) slide.push_back(engine::CallFunc::create(this, &LessonScreen::settingsFanMoved));
    item->runAction(engine::Sequence::create(slide));
}

// Reads settingsState when the slide ends, so a tap made during the slide is judged by the newer
// state.
void LessonScreen::settingsFanMoved() {
    if (settingsState == 1) {
        homeItem->setVisible(false);
        soundItem->setVisible(false);
        shareItem->setVisible(false);
    } else if (settingsState == 2) {
        homeItem->setEnabled(true);
        soundItem->setEnabled(true);
        shareItem->setEnabled(false);
    }
}

// Leaves settingsState alone, which is how showSettings knows whether to bring the fan back.
void LessonScreen::hideSettings() {
    settingItem->setVisible(false);
    homeItem->setVisible(false);
    shareItem->setVisible(false);
    soundItem->setVisible(false);
}

void LessonScreen::showSettings() {
    settingItem->setVisible(true);
    const bool fanOpen = settingsState == 2;
    if (settingsState == 1 || fanOpen) {
        homeItem->setVisible(fanOpen);
        soundItem->setVisible(fanOpen);
        shareItem->setVisible(fanOpen);
    }
}

// Follows the fan: the settings, home and sound buttons are enabled only while settingsState is 2.
void LessonScreen::disableSettingsButtons() {
    const bool fanOpen = settingsState == 2;
    settingItem->setEnabled(fanOpen);
    homeItem->setEnabled(fanOpen);
    soundItem->setEnabled(fanOpen);
    shareItem->setEnabled(false);
}

void LessonScreen::praisePrompt() { audio().playEffect(pickVoicePrompt(kPraiseVoicePrompts)); }

void LessonScreen::idlePrompt() { audio().playEffect(pickVoicePrompt(kIdleVoicePrompts)); }

// Stops the actions running on the colour swatches, not any sound; empty slots are skipped.
void LessonScreen::stopAllEffects() {
    for (engine::ImageMenuItem* swatch : swatchItems) {
        if (swatch) swatch->stopAllActions();
    }
}

void LessonScreen::moveToTouch(engine::Sprite* sprite) { sprite->setPosition(touchPoint); }

void LessonScreen::backKeyPressed() {
    // Cuts off a voice prompt still playing, so it does not run on into the picker.
    audio().stopAllEffects();
    showLessonPickerWithFade(1.0f);
}
