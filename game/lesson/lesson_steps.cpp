// The lesson's step images, the step sequence and the capture of the result.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/drawing/capture_file.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/lesson/lesson_screen.h"
#include "game/lesson/lesson_complete_popup.h"
#include "game/tables/lesson_step_table.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr char kCapturedPhoto[] = "Image_save_photo.png";
constexpr int kPopupZ = 1000001;
constexpr int kCompletionBurstZ = 10000001;

// An older lesson's file must never pass for this one's, so it goes before
// the save; one that cannot go is reported (the save then fails as well).
void removeOlderPhoto(const std::string& path) {
    if (std::remove(path.c_str()) != 0 && errno != ENOENT)
        engine::log("capture: cannot remove %s: %s", path.c_str(), std::strerror(errno));
}

// How the small step image follows a Next tap.
enum class SmallStepFollow { AfterAFifth, NextFrame, AtOnce };

SmallStepFollow smallStepFollow(int picture) {
    switch (picture) {
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 12:
        case 14:
        case 15:
        case 19:
        case 25:
        case 26:
        case 28:
            return SmallStepFollow::NextFrame;
        case 5:
        case 17:
        case 20:
        case 30:
            return SmallStepFollow::AtOnce;
        default:
            return SmallStepFollow::AfterAFifth;
    }
}

const LessonStepRow* currentRow() { return lessonStepRow(lessonPicture); }

engine::Action* blink() {
    return engine::RepeatForever::create(engine::Sequence::create({
        engine::FadeIn::create(1.0f),
        engine::DelayTime::create(2.0f),
        engine::FadeOut::create(1.0f),
        engine::DelayTime::create(1.0f),
    }));
}

// Stops whatever runs on a finished step's image and leaves it in full view.
void settle(engine::Sprite* image) {
    if (!image) return;
    image->stopAllActions();
    image->setOpacity(255);
}

}  // namespace

void LessonScreen::setSmallStepImage() {
    const LessonStepRow* row = currentRow();
    if (!row) return;
    const engine::Vec2 f = designFactors();
    char name[128];
    for (int s = 1; s <= row->steps; ++s) {
        const std::size_t slot = static_cast<std::size_t>(s - 1);
        std::snprintf(name, sizeof name, row->smallFormat, s);
        engine::Sprite* small = engine::Sprite::create(name);
        smallStepImages[slot] = small;
        small->setScale(f.x, f.y);
        small->setOpacity(0);
        addChild(small, 10);
        // The intro flash: every small image at once, in from 1 s, out from 3 s.
        small->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::FadeIn::create(1.0f)}));
        small->runAction(engine::Sequence::create({engine::DelayTime::create(3.0f), engine::FadeOut::create(1.0f)}));

        smallStep = 1;
        scheduleOnce(&LessonScreen::showNextSmallStep, 5.0f);
        scheduleOnce(&LessonScreen::blinkNextBigStep, 5.0f);

        std::snprintf(name, sizeof name, row->bigFormat, s);
        engine::Sprite* big = engine::Sprite::create(name);
        bigStepImages[slot] = big;
        big->setScale(row->bigScale * f.x, row->bigScale * f.y);
        big->setOpacity(0);
        addChild(big);
    }
    for (int s = 1; s <= row->steps; ++s) {
        const LessonStepPosition at = row->smallPositions[static_cast<std::size_t>(s - 1)];
        smallStepImages[static_cast<std::size_t>(s - 1)]->setPosition(designPoint(at.x, at.y));
    }
    for (int s = 1; s <= row->steps; ++s) {
        const LessonStepPosition at = row->bigPositions[static_cast<std::size_t>(s - 1)];
        bigStepImages[static_cast<std::size_t>(s - 1)]->setPosition(designPoint(at.x, at.y));
    }
}

void LessonScreen::blinkNextBigStep() {
    const LessonStepRow* row = currentRow();
    if (!row) return;
    const int b = bigStep;
    const int steps = row->steps;
    if (b == 1) {
        bigStepImages[0]->runAction(blink());
        bigStep = 2;
    } else if (b >= 2 && b <= steps) {
        settle(bigStepImages[static_cast<std::size_t>(b - 2)]);
        bigStepImages[static_cast<std::size_t>(b - 1)]->runAction(blink());
        bigStep = b + 1;
        smallStep = b;
        switch (smallStepFollow(lessonPicture)) {
            case SmallStepFollow::AfterAFifth:
                scheduleOnce(&LessonScreen::showNextSmallStep, 0.2f);
                break;
            case SmallStepFollow::NextFrame:
                scheduleOnce(&LessonScreen::showNextSmallStep, 0.0f);
                break;
            case SmallStepFollow::AtOnce:
                showNextSmallStep();
                break;
        }
    } else if (b == steps + 1) {
        captureDrawing();
    }
}

void LessonScreen::showNextSmallStep() {
    const LessonStepRow* row = currentRow();
    if (!row) return;
    const int s = smallStep;
    if (s < 1 || s > row->steps) return;
    if (s >= 2) settle(smallStepImages[static_cast<std::size_t>(s - 2)]);
    smallStepImages[static_cast<std::size_t>(s - 1)]->runAction(engine::FadeIn::create(1.0f));
}

void LessonScreen::captureDrawing() {
    const LessonStepRow* row = currentRow();
    if (row) settle(bigStepImages[static_cast<std::size_t>(row->steps - 1)]);
    bigStep = 0;
    smallStep = 0;
    unschedule(&LessonScreen::showNextSmallStep);
    // The popup reads the file written below, never a picture cached earlier.
    engine::TextureCache::instance().removeAll();

    const int width = static_cast<int>(windowSize.width);
    const int height = static_cast<int>(windowSize.height);
    engine::RenderTexture* capture = engine::RenderTexture::create(width, height);
    if (capture) {
        capture->setPosition(windowSize.width / 2, windowSize.height / 2);
        // A finger still drawing (another one tapped Next) leaves the brush on
        // its last stamp, which only the sheet hides; the next move takes it back.
        brushSprite->setPosition(kParkedBrush);
        hideForCapture();
        capture->begin();
        if (parent()) parent()->visit();
        capture->end();
    }
    showAfterCapture();
    engine::SettingsStore::instance().flush();

    const std::optional<std::string> path = engine::FileSystem::instance().writablePath(kCapturedPhoto);
    bool saved = false;
    if (path) {
        removeOlderPhoto(*path);
        // Written whole or not at all: a kill mid-save leaves no torn picture.
        saved = capture && saveCaptureAtomically(*capture, *path);
        engine::log("%s", path->c_str());
    }
    if (saved) {
        engine::log("Image Captured Successfully");
    } else {
        engine::log("Image Capture Failed");
    }

    if (LessonCompletePopup* popup = LessonCompletePopup::create()) {
        // Only a drawing saved just now is this lesson's: a file left from an
        // earlier lesson never goes on the paper.
        if (saved) popup->showPhoto(*path);
        addChild(popup, kPopupZ);
    }
}

namespace {

// Everything but the strokes, in the order the capture hides and shows them.
void setCaptureNodesVisible(LessonScreen& screen, bool visible) {
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             screen.paperSprite, screen.background, screen.decorSprites[0], screen.decorSprites[1],
             screen.decorSprites[2], screen.paperPins[0], screen.paperPins[1], screen.leftPanelSprite,
             screen.colourScrollView, screen.bottomPanelSprite, screen.sizeTrackSprite, screen.sizeKnobSprite,
             screen.toolItems[0], screen.toolItems[1], screen.toolItems[2], screen.toolItems[3], screen.topMenu,
             screen.fingerParticle}) {
        node->setVisible(visible);
    }
    const LessonStepRow* row = currentRow();
    if (!row) return;
    for (int s = 1; s <= row->steps; ++s) {
        screen.smallStepImages[static_cast<std::size_t>(s - 1)]->setVisible(visible);
        screen.bigStepImages[static_cast<std::size_t>(s - 1)]->setVisible(visible);
    }
}

}  // namespace

void LessonScreen::hideForCapture() { setCaptureNodesVisible(*this, false); }

void LessonScreen::showAfterCapture() {
    setCaptureNodesVisible(*this, true);
    const engine::Vec2 f = designFactors();
    completionParticle = engine::ParticleSystem::create("CompletionParticle.plist");
    completionParticle->setScale(f.x, f.y);
    addChild(completionParticle, kCompletionBurstZ);
    completionParticle->setPosition(designPoint(512, 900));
    // Off screen for good: the lesson is over.
    nextItem->setVisible(false);
    nextItem->setPosition(100000, 100000);
}
