#pragma once

#include <array>
#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The main menu: the background with its decor sliding in, the current
// language's flag, six buttons drawn as plain sprites and hit-tested on touch
// began, the spoken title and a few decor objects kept moving while the child
// decides. Every opening builds a new one; what outlives it is kept in the
// game-state globals and the settings store.
class HelloWorld : public engine::Layer {
public:
    static HelloWorld* create();
    static engine::Scene* scene();
    ~HelloWorld() override;

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "HelloWorld"; }

    // Paints the background into the title cover.
    void reset();
    // Every 1.5 s: one idle animation of a decor object, picked at random.
    void rendom_effects();
    // Every 1.5 s: a tap on the title may speak it again.
    void tital_name();
    // The delayed hand-overs of the edit and play buttons.
    void go_to_paint();
    void redirect_main();
    void ScaleMyView();
    void ScaleMyView_Init();

    static constexpr int kObjectCount = 5;

    engine::ParticleSystem* play_particle = nullptr;
    engine::Sprite* background_sprite = nullptr;
    engine::Sprite* dropper_sprite = nullptr;
    engine::Sprite* palette_sprite = nullptr;
    engine::Sprite* big_pencil = nullptr;
    engine::Sprite* pencil_bunch = nullptr;
    engine::Sprite* small_pencil = nullptr;
    engine::Sprite* pin_sprite = nullptr;
    std::array<engine::Sprite*, kObjectCount> object_sprites{};
    // 1 while a tap on the title area does not speak the title.
    int32_t titleVoiceLock = 0;
    engine::Sprite* language_flag = nullptr;
    engine::Sprite* language_button = nullptr;
    engine::Sprite* play_button = nullptr;
    engine::Sprite* sound_button = nullptr;
    engine::Sprite* two_player_button = nullptr;
    engine::Sprite* edit_button = nullptr;
    engine::Sprite* history_button = nullptr;
    engine::Sprite* title_board = nullptr;
    engine::Size win_size;
    engine::RenderTexture* title_cover = nullptr;
    // The last touch, in the layer's own coordinates.
    engine::Vec2 touch_point;

private:
    HelloWorld() = default;

    void addDecor();
    void addLanguageFlag();
    void addButtons();
    void addTitleCover();
    void startMenuMusic();

    void storeTouchPoint(const std::vector<engine::Touch*>& touches);
    void onPlay();
    void onEdit();
    void onTwoPlayers();
    void onHistory();
    void onLanguage();
    void onTitle();
    void switchSound();
};
