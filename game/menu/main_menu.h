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
class MainMenu : public engine::Layer {
public:
    static MainMenu* create();
    static engine::Scene* scene();
    ~MainMenu() override;

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "MainMenu"; }

    // Paints the background into the title cover.
    void paintTitleCover();
    // Every 1.5 s: one idle animation of a decor object, picked at random.
    void pickIdleAnimation();
    // Every 1.5 s: a tap on the title may speak it again.
    void unlockTitleVoice();
    // The delayed hand-overs of the edit and play buttons.
    void openFreeDrawing();
    void openPicker();
    void applyBannerSpace();
    void applyBannerSpaceAtOnce();

    static constexpr int kObjectCount = 5;

    engine::ParticleSystem* playParticle = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* dropperSprite = nullptr;
    engine::Sprite* paletteSprite = nullptr;
    engine::Sprite* bigPencil = nullptr;
    engine::Sprite* pencilBunch = nullptr;
    engine::Sprite* smallPencil = nullptr;
    engine::Sprite* pinSprite = nullptr;
    std::array<engine::Sprite*, kObjectCount> decorObjects{};
    // 1 while a tap on the title area does not speak the title.
    int32_t titleVoiceLock = 0;
    engine::Sprite* languageFlag = nullptr;
    engine::Sprite* languageButton = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* twoPlayerButton = nullptr;
    engine::Sprite* editButton = nullptr;
    engine::Sprite* historyButton = nullptr;
    engine::Sprite* titleBoard = nullptr;
    engine::Size windowSize;
    engine::RenderTexture* titleCover = nullptr;
    // The last touch, in the layer's own coordinates.
    engine::Vec2 touchPoint;

private:
    MainMenu() = default;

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
