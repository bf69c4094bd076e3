// A finished player's half photographed onto their result panel, and, after
// the second photograph, both players' stars.
#include <array>
#include <string>

#include "game/drawing/capture_file.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/app/saved_counter.h"
#include "game/race/race_photo_files.h"
#include "game/race/race_screen.h"
#include "game/tables/race_star_band_table.h"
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
constexpr float kStarStepSeconds = 0.2f;

}  // namespace

// One list serves both hiding and showing, so a node added here is left out of the photograph and
// also brought back.
std::array<engine::Node*, 10> RaceScreen::nodesLeftOutOfPhotos() const {
    return {background, separatorSprite, finishKnobs[0], finishKnobs[1], knobTracks[0], knobTracks[1],
            settingItem,      soundItem,       shareItem,      homeItem};
}

void RaceScreen::hideForPhotos() {
    for (engine::Node* node : nodesLeftOutOfPhotos()) node->setVisible(false);
}

void RaceScreen::showAfterPhotos() {
    for (engine::Node* node : nodesLeftOutOfPhotos()) node->setVisible(true);
}

void RaceScreen::photographPlayer1() { takePhoto(0); }

void RaceScreen::photographPlayer2() { takePhoto(1); }

// Draws one player's half into a texture, writes it to a file and loads that file onto the
// player's result panel. The second call of a race goes on to the stars.
void RaceScreen::takePhoto(int player) {
    const engine::Vec2 f = designFactors();
    engine::TextureCache::instance().removeAll();
    // Player 2's half is brought onto the texture for the one draw; the shift
    // never reaches the screen, as no frame is drawn in between.
    const float shift = player == 1 ? 512 * f.x : 0;
    // With f.x at 2 the shift is 1024, so what stood at x 1024 is drawn at x 0 of the half-wide
    // texture. Player 1's half starts at 0 already and needs no shift.
    setPosition(position().x - shift, position().y);
    engine::RenderTexture* photo = engine::RenderTexture::create(static_cast<int>(windowSize.width * 0.5f),
                                                                 static_cast<int>(windowSize.height));
    hideForPhotos();
    photo->begin();
    if (engine::Node* scene = parent()) scene->visit();
    photo->end();
    showAfterPhotos();
    setPosition(position().x + shift, position().y);

    // The counter is stored before the file is written, so a kill between the
    // two can only skip a number, never reuse one over an earlier photograph.
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    const int counter = nextSavedCount(settings.getInt(kPhotoMain1));
    settings.setInt(kPhotoMain1, counter);
    if (!settings.flush()) engine::log("TwoPlayer: the photograph counter could not be stored");
    const std::string path = engine::FileSystem::instance().writablePath(race_photo_files::name(counter)).value_or(std::string());
    const bool saved = saveCaptureAtomically(*photo, path);
    // Nothing reads a photograph again once its panel has it: only this
    // race's are kept, so races leave no pile behind.
    photoCounters_.push_back(counter);
    // This counter must be in the list by now, or the file just written would go too. With 7 and 8
    // in the list, an earlier 6 is removed and both of this race's photographs stay.
    race_photo_files::removeAllBut(photoCounters_);
    engine::log("%s", path.c_str());
    if (!saved) engine::log("Image Capture Failed: %s", race_photo_files::name(counter).c_str());
    if (saved && player == 1) engine::log("Image Captured Successfully");

    // A photograph that could not be written leaves the panel with its frame alone.
    ResultPanel& result = resultPanels[static_cast<std::size_t>(player)];
    if (saved) {
        result.photo = engine::Sprite::create(path);
        const engine::Size frameSize = result.frame->contentSize();
        // The photograph is a child of the frame, so its centre is given in the frame's own
        // content size, not in window points.
        result.photo->setPosition(frameSize.width / 2, frameSize.height / 2);
        result.frame->addChild(result.photo, 100);
    }
    result.panel->setScale(f.x, f.y);
    if (saved && player == 0) engine::log("Image 1 Captured Successfully");

    // Counts finished players in either order, and also when the file could not be saved;
    // otherwise a failed write would keep the stars from coming.
    finishedCount += 1;
    if (finishedCount == 2) {
        finishedCount = 0;
        showStars();
    }
}

// Sets both rows back to black, then turns on the gold stars earned; their growing is left to
// animateStars, 0.2 s later.
void RaceScreen::showStars() {
    const engine::Vec2 f = designFactors();
    for (int player = 0; player < kPlayers; ++player) {
        for (int i = 0; i < kStarsPerPlayer; ++i) {
            blackStars[player][i]->setVisible(true);
            goldStars[player][i]->setVisible(false);
        }
    }
    for (engine::ImageMenuItem* button : {nextItem, homeItem, settingItem, soundItem}) {
        button->setScale(0.8f * f.x, f.y);
    }
    shareItem->setScale(0, 0);

    // 0, 1 and 2 each pick a spoken line; with 3 nothing is said.
    const int voice = engine::randomInt() % 4;
    if (voice == 0) engine::AudioEngine::shared().playEffect("great you won.mp3");
    if (voice == 1) engine::AudioEngine::shared().playEffect("you're friend is a head then you.mp3");
    if (voice == 2) engine::AudioEngine::shared().playEffect("that was perfect.mp3");

    completionParticle = engine::ParticleSystem::create("CompletionParticle.plist");
    completionParticle->setScale(f.x, f.y);
    addChild(completionParticle, 10000001);
    completionParticle->setPosition(designPoint(512, 900));
    engine::AudioEngine::shared().playEffect("particlee.mp3");

    engine::log("point2====%d", racePlayer2Score);
    engine::log("point3====%d", racePlayer1Score);
    // Scheduled ahead of the picture check, so it runs for any picture; `starCounts` is filled
    // below before the delay is over.
    scheduleOnce(&RaceScreen::animateStars, kStarStepSeconds);

    // Scores are looked up for pictures 1 to 30 alone; for another number `starCounts` keeps its
    // values and no gold star is turned on.
    if (racePicture < 1 || racePicture > 30) return;
    const std::array<int, kPlayers> scores{racePlayer1Score, racePlayer2Score};
    for (int player = 0; player < kPlayers; ++player) {
        const int stars = raceStarsForScore(racePicture, scores[player]);
        starCounts[player] = stars;
        for (int i = 0; i < stars; ++i) goldStars[player][i]->setVisible(true);
    }
}

void RaceScreen::animateStars() {
    const engine::Vec2 f = designFactors();
    for (const auto& row : goldStars) {
        for (engine::Sprite* star : row) star->stopAllActions();
    }
    for (int player = 0; player < kPlayers; ++player) {
        const int stars = starCounts[player];
        // A count of 0, or one beyond the row, leaves this player's stars as they are, while the
        // other player's can still grow.
        if (stars < 1 || stars > kStarsPerPlayer) continue;
        goldStars[player][0]->runAction(engine::ScaleTo::create(kStarGrowSeconds, f.x, f.y));
        for (int i = 1; i < stars; ++i) {
            goldStars[player][i]->runAction(engine::Sequence::create({
                engine::DelayTime::create(kStarStepSeconds * static_cast<float>(i)),
                engine::EaseElasticInOut::create(engine::ScaleTo::create(kStarGrowSeconds, f.x, f.y), 0.3f),
            }));
        }
    }
}
