// The lesson's step images, the step sequence and the capture of the result.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Classes/CaptureFile.h"
#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/drawing_main.h"
#include "Classes/level_complated_screen.h"
#include "Classes/tables/LessonStepTable.h"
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

const LessonStepRow* currentRow() { return lessonStepRow(object_check); }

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

void drawing_main::set_samll_object() {
    const LessonStepRow* row = currentRow();
    if (!row) return;
    const engine::Vec2 f = design_factors();
    char name[128];
    for (int s = 1; s <= row->steps; ++s) {
        const std::size_t slot = static_cast<std::size_t>(s - 1);
        std::snprintf(name, sizeof name, row->smallFormat, s);
        engine::Sprite* small = engine::Sprite::create(name);
        small_step_images[slot] = small;
        small->setScale(f.x, f.y);
        small->setOpacity(0);
        addChild(small, 10);
        // The intro flash: every small image at once, in from 1 s, out from 3 s.
        small->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::FadeIn::create(1.0f)}));
        small->runAction(engine::Sequence::create({engine::DelayTime::create(3.0f), engine::FadeOut::create(1.0f)}));

        small_step = 1;
        scheduleOnce(&drawing_main::set_effects_small, 5.0f);
        scheduleOnce(&drawing_main::set_effects_big, 5.0f);

        std::snprintf(name, sizeof name, row->bigFormat, s);
        engine::Sprite* big = engine::Sprite::create(name);
        big_step_images[slot] = big;
        big->setScale(row->bigScale * f.x, row->bigScale * f.y);
        big->setOpacity(0);
        addChild(big);
    }
    for (int s = 1; s <= row->steps; ++s) {
        const LessonStepPosition at = row->smallPositions[static_cast<std::size_t>(s - 1)];
        small_step_images[static_cast<std::size_t>(s - 1)]->setPosition(design_point(at.x, at.y));
    }
    for (int s = 1; s <= row->steps; ++s) {
        const LessonStepPosition at = row->bigPositions[static_cast<std::size_t>(s - 1)];
        big_step_images[static_cast<std::size_t>(s - 1)]->setPosition(design_point(at.x, at.y));
    }
}

void drawing_main::set_effects_big() {
    const LessonStepRow* row = currentRow();
    if (!row) return;
    const int b = big_step;
    const int steps = row->steps;
    if (b == 1) {
        big_step_images[0]->runAction(blink());
        big_step = 2;
    } else if (b >= 2 && b <= steps) {
        settle(big_step_images[static_cast<std::size_t>(b - 2)]);
        big_step_images[static_cast<std::size_t>(b - 1)]->runAction(blink());
        big_step = b + 1;
        small_step = b;
        switch (smallStepFollow(object_check)) {
            case SmallStepFollow::AfterAFifth:
                scheduleOnce(&drawing_main::set_effects_small, 0.2f);
                break;
            case SmallStepFollow::NextFrame:
                scheduleOnce(&drawing_main::set_effects_small, 0.0f);
                break;
            case SmallStepFollow::AtOnce:
                set_effects_small();
                break;
        }
    } else if (b == steps + 1) {
        step_capture();
    }
}

void drawing_main::set_effects_small() {
    const LessonStepRow* row = currentRow();
    if (!row) return;
    const int s = small_step;
    if (s < 1 || s > row->steps) return;
    if (s >= 2) settle(small_step_images[static_cast<std::size_t>(s - 2)]);
    small_step_images[static_cast<std::size_t>(s - 1)]->runAction(engine::FadeIn::create(1.0f));
}

void drawing_main::step_capture() {
    const LessonStepRow* row = currentRow();
    if (row) settle(big_step_images[static_cast<std::size_t>(row->steps - 1)]);
    big_step = 0;
    small_step = 0;
    unschedule(&drawing_main::set_effects_small);
    // The popup reads the file written below, never a picture cached earlier.
    engine::TextureCache::instance().removeAll();

    const int width = static_cast<int>(win_size.width);
    const int height = static_cast<int>(win_size.height);
    engine::RenderTexture* capture = engine::RenderTexture::create(width, height);
    if (capture) {
        capture->setPosition(win_size.width / 2, win_size.height / 2);
        // A finger still drawing (another one tapped Next) leaves the brush on
        // its last stamp, which only the sheet hides; the next move takes it back.
        brush_sprite->setPosition(kParkedBrush);
        hide_all();
        capture->begin();
        if (parent()) parent()->visit();
        capture->end();
    }
    show_all();
    engine::SettingsStore::instance().flush();

    const std::optional<std::string> path = engine::FileSystem::instance().writablePath(kCapturedPhoto);
    bool saved = false;
    if (path) {
        removeOlderPhoto(*path);
        // Written whole or not at all: a kill mid-save leaves no torn picture.
        saved = capture && save_capture_atomically(*capture, *path);
        engine::log("%s", path->c_str());
    }
    if (saved) {
        engine::log("Image Captured Successfully");
    } else {
        engine::log("Image Capture Failed");
    }

    if (level_complated_screen* popup = level_complated_screen::create()) {
        // Only a drawing saved just now is this lesson's: a file left from an
        // earlier lesson never goes on the paper.
        if (saved) popup->show_photo(*path);
        addChild(popup, kPopupZ);
    }
}

namespace {

// Everything but the strokes, in the order the capture hides and shows them.
void setCaptureNodesVisible(drawing_main& screen, bool visible) {
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             screen.paper_sprite, screen.background_sprite, screen.decor_sprites[0], screen.decor_sprites[1],
             screen.decor_sprites[2], screen.paper_pins[0], screen.paper_pins[1], screen.left_panel_sprite,
             screen.colour_scroll_view, screen.bottom_panel_sprite, screen.size_track_sprite, screen.size_knob_sprite,
             screen.tool_items[0], screen.tool_items[1], screen.tool_items[2], screen.tool_items[3], screen.top_menu,
             screen.finger_particle}) {
        node->setVisible(visible);
    }
    const LessonStepRow* row = currentRow();
    if (!row) return;
    for (int s = 1; s <= row->steps; ++s) {
        screen.small_step_images[static_cast<std::size_t>(s - 1)]->setVisible(visible);
        screen.big_step_images[static_cast<std::size_t>(s - 1)]->setVisible(visible);
    }
}

}  // namespace

void drawing_main::hide_all() { setCaptureNodesVisible(*this, false); }

void drawing_main::show_all() {
    setCaptureNodesVisible(*this, true);
    const engine::Vec2 f = design_factors();
    completion_particle = engine::ParticleSystem::create("CompletionParticle.plist");
    completion_particle->setScale(f.x, f.y);
    addChild(completion_particle, kCompletionBurstZ);
    completion_particle->setPosition(design_point(512, 900));
    // Off screen for good: the lesson is over.
    next_item->setVisible(false);
    next_item->setPosition(100000, 100000);
}
