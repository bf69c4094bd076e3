// A finished player's half photographed onto their result panel, and, after
// the second photograph, both players' stars.
#include <array>
#include <cstdio>
#include <string>

#include "Classes/CaptureFile.h"
#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/SavedCounter.h"
#include "Classes/TwoPlayer.h"
#include "Classes/tables/RaceStarBandTable.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr float kStarGrowSeconds = 0.1f;
// Serves twice: as the wait before start_animation and as the gap between one star and the next.
constexpr float kStarStepSeconds = 0.2f;

// The counter's digits follow 1001 directly: 1 gives "Photo_click_10011.png".
std::string photoName(int counter) {
    // Room for the longest name: 16 characters of prefix, up to 11 for an int with its sign, 4 for
    // the extension and the closing null make 32.
    char name[48];
    std::snprintf(name, sizeof name, "Photo_click_1001%d.png", counter);
    return name;
}

}  // namespace

// Hide_all and Show_all both walk this list, so whatever is hidden for a photograph comes back
// after it. The array's size must match the list: a spare slot would be null, and both loops call
// through every entry.
std::array<engine::Node*, 10> TwoPlayer::nodesLeftOutOfPhotos() const {
    return {background_sprite, separator_sprite, finish_knobs[0], finish_knobs[1], knob_tracks[0], knob_tracks[1],
            setting_item,      sound_item,       share_item,      home_item};
}

void TwoPlayer::Hide_all() {
    for (engine::Node* node : nodesLeftOutOfPhotos()) node->setVisible(false);
}

void TwoPlayer::Show_all() {
    for (engine::Node* node : nodesLeftOutOfPhotos()) node->setVisible(true);
}

// These two take no argument so that dragKnobs can hand them to a CallFunc, which runs once the
// knob has reached its end position.
void TwoPlayer::TakePhonto1() { takePhoto(0); }

void TwoPlayer::TakePhonto2() { takePhoto(1); }

// Draws the player's half into a texture, saves it under a new number, loads it back onto the
// result panel and counts the player as finished. The second call to get here starts the stars.
void TwoPlayer::takePhoto(int player) {
    const engine::Vec2 f = design_factors();
    engine::TextureCache::instance().removeAll();
    // Player 2's half is brought onto the texture for the one draw; the shift
    // never reaches the screen, as no frame is drawn in between.
    const float shift = player == 1 ? 512 * f.x : 0;
    // With f.x at 2 the layer moves 1024 to the left, so design x 512 lands on the texture's left
    // edge. The same shift is added back after the draw.
    setPosition(position().x - shift, position().y);
    // Half the window wide and full height, so the other player's half falls outside the texture.
    engine::RenderTexture* photo = engine::RenderTexture::create(static_cast<int>(win_size.width * 0.5f),
                                                                 static_cast<int>(win_size.height));
    Hide_all();
    photo->begin();
    // The draw starts from the parent, so the layer's shifted position applies as it does on
    // screen. Without a parent nothing is drawn, but the steps after it still run.
    if (engine::Node* scene = parent()) scene->visit();
    photo->end();
    Show_all();
    setPosition(position().x + shift, position().y);

    // The counter is stored before the file is written, so a kill between the
    // two can only skip a number, never reuse one over an earlier photograph.
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    const int counter = next_saved_count(settings.getInt(kPhotoMain1));
    settings.setInt(kPhotoMain1, counter);
    // A failed store is only logged; the photograph is still taken under the new number.
    if (!settings.flush()) engine::log("TwoPlayer: the photograph counter could not be stored");
    const std::string path = engine::FileSystem::instance().writablePath(photoName(counter)).value_or(std::string());
    const bool saved = save_capture_atomically(*photo, path);
    engine::log("%s", path.c_str());
    if (!saved) engine::log("Image Capture Failed: %s", photoName(counter).c_str());
    if (saved && player == 1) engine::log("Image Captured Successfully");

    // A photograph that could not be written leaves the panel with its frame alone.
    ResultPanel& result = result_panels[static_cast<std::size_t>(player)];
    if (saved) {
        result.photo = engine::Sprite::create(path);
        // A child's position is in the frame's own coordinates, so half its size is the centre: a
        // frame of 400 by 300 puts the photograph at 200, 150.
        const engine::Size frameSize = result.frame->contentSize();
        result.photo->setPosition(frameSize.width / 2, frameSize.height / 2);
        result.frame->addChild(result.photo, 100);
    }
    // Done whether or not the file was saved, so the panel comes up over the finished half either
    // way.
    result.panel->setScale(f.x, f.y);
    if (saved && player == 0) engine::log("Image 1 Captured Successfully");

    // Counted even when saving failed, or the race would never reach its stars. A finished knob
    // can't be armed again, so each player adds one.
    finished_count += 1;
    if (finished_count == 2) {
        finished_count = 0;
        check_star();
    }
}

// Resets both rows to black stars, brings up the buttons and sounds, then makes the earned gold
// stars visible. Their growth is left to start_animation, which reads star_counts a moment later.
void TwoPlayer::check_star() {
    const engine::Vec2 f = design_factors();
    for (int player = 0; player < kPlayers; ++player) {
        for (int i = 0; i < kStarsPerPlayer; ++i) {
            black_stars[player][i]->setVisible(true);
            gold_stars[player][i]->setVisible(false);
        }
    }
    for (engine::ImageMenuItem* button : {next_item, home_item, setting_item, sound_item}) {
        button->setScale(0.8f * f.x, f.y);
    }
    share_item->setScale(0, 0);

    // A remainder of 3 matches no line, so some races end without a spoken one.
    const int voice = engine::randomInt() % 4;
    if (voice == 0) engine::AudioEngine::shared().playEffect("great you won.mp3");
    if (voice == 1) engine::AudioEngine::shared().playEffect("you're friend is a head then you.mp3");
    if (voice == 2) engine::AudioEngine::shared().playEffect("that was perfect.mp3");

    completion_particle = engine::ParticleSystem::create("CompletionParticle.plist");
    completion_particle->setScale(f.x, f.y);
    addChild(completion_particle, 10000001);
    completion_particle->setPosition(design_point(512, 900));
    engine::AudioEngine::shared().playEffect("particlee.mp3");

    engine::log("point2====%d", point2);
    engine::log("point3====%d", point3);
    // Scheduled ahead of the range check, so it also runs for a picture number outside 1 to 30.
    // The counts are then untouched, and a count of 0 animates nothing.
    scheduleOnce(&TwoPlayer::start_animation, kStarStepSeconds);

    if (object_check2 < 1 || object_check2 > 30) return;
    // The order must match the player index: player 1's score first, although its name has the
    // higher number.
    const std::array<int, kPlayers> scores{point3, point2};
    for (int player = 0; player < kPlayers; ++player) {
        const int stars = race_stars_for_score(object_check2, scores[player]);
        star_counts[player] = stars;
        for (int i = 0; i < stars; ++i) gold_stars[player][i]->setVisible(true);
    }
}

void TwoPlayer::start_animation() {
    const engine::Vec2 f = design_factors();
    for (const auto& row : gold_stars) {
        for (engine::Sprite* star : row) star->stopAllActions();
    }
    for (int player = 0; player < kPlayers; ++player) {
        const int stars = star_counts[player];
        // The first star is animated without a further check below, so a count of 0 has to be
        // turned away here.
        if (stars < 1 || stars > kStarsPerPlayer) continue;
        gold_stars[player][0]->runAction(engine::ScaleTo::create(kStarGrowSeconds, f.x, f.y));
        // Star i waits i times 0.2 seconds and grows for 0.1, so each is done before the next
        // begins. With five stars the last starts at 0.8 and ends at 0.9 seconds.
        for (int i = 1; i < stars; ++i) {
            gold_stars[player][i]->runAction(engine::Sequence::create({
                engine::DelayTime::create(kStarStepSeconds * static_cast<float>(i)),
                engine::EaseElasticInOut::create(engine::ScaleTo::create(kStarGrowSeconds, f.x, f.y), 0.3f),
            }));
        }
    }
}
