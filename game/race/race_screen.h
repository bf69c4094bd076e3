#pragma once

#include <array>
#include <vector>

#include "game/drawing/checkpoint_holder.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class ImageMenuItem;
class Menu;
class Node;
class ParticleSystem;
class PointArray;
class Ref;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The two-player race: two children at the two short edges of the device
// trace the same picture (`racePicture`) at once, player 1 on the left half
// and player 2 on the right, after a three-two-one countdown. Each finishes
// by dragging a knob along a track; each half is then photographed onto that
// player's result panel, and after the second photograph both get stars for
// their score (`racePlayer1Score` for player 1, `racePlayer2Score` for player 2).
//
// Everything a player has comes in pairs, player 1's first. Members are plain
// and public, as the screen's parts and its tests share them.
class RaceScreen : public engine::Layer, public CheckpointHolder {
public:
    static constexpr int kPlayers = 2;
    static constexpr int kStarsPerPlayer = 5;
    // Touch ids index the point tables; a touch with any other id is ignored.
    static constexpr int kTouchSlots = 100;
    static constexpr int kPictureSlots = 100;
    // The halves of `firstDrawerHalf` and `secondDrawerHalf`, those of the two
    // drawing fingers.
    static constexpr int kNoHalf = 0;
    static constexpr int kLeftHalf = 1;
    static constexpr int kRightHalf = 2;
    // A finish knob's state, kept in its tag.
    static constexpr int kKnobIdle = 0;
    static constexpr int kKnobArmed = 10;
    static constexpr int kKnobFinished = 20;
    static constexpr int kNoTouch = -1;
    static constexpr int kNoDrawer = -1;
    // Where sparkles, stars and the blocker wait: window points, not design points.
    static constexpr engine::Vec2 kParkedSparkle{100000, 10000};
    static constexpr engine::Vec2 kLiftedSparkle{1000000, 10000};
    static constexpr engine::Vec2 kParkedStar{10000, 10000};
    static constexpr engine::Vec2 kParkedBlocker{54564, 645564};

    // A player's result panel: the button over their half (its selector does
    // nothing, it only keeps touches off the finished half), the menu holding
    // it, the frame on it and the photograph in the frame (null until taken).
    struct ResultPanel {
        engine::ImageMenuItem* panel = nullptr;
        engine::Menu* menu = nullptr;
        engine::Sprite* frame = nullptr;
        engine::Sprite* photo = nullptr;
    };

    static RaceScreen* create();
    static engine::Scene* scene();
    ~RaceScreen() override;

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "RaceScreen"; }

    // The countdown, the top buttons and the ways out.
    void countdownStep();
    void removeCountdownBlocker();
    void startVoice();
    void toggleSettingsFan(engine::Ref* item);
    void settingsFanMoved();
    void onNext();
    void enableBackKey();
    void onBlocker();
    void onResultPanel();

    // Banner-space squeeze.
    void applyBannerSpace();
    void applyBannerSpaceAtOnce();

    // The photographs and the stars.
    void hideForPhotos();
    void showAfterPhotos();
    void photographPlayer1();
    void photographPlayer2();
    void showStars();
    void animateStars();

    // Player 1's checkpoints still to be traced, for the headless host's dump.
    const engine::PointArray* remainingCheckpoints() const override { return checkpoints; }

    // Each touch's latest and previous points, in the screen's own coordinates.
    std::array<engine::Vec2, kTouchSlots> touchPoints{};
    std::array<engine::Vec2, kTouchSlots> previousPoints{};
    // The two fingers that draw, each on its half in `firstDrawerHalf` and
    // `secondDrawerHalf`, and when each came down; one sparkle follows each.
    std::array<int, kPlayers> drawingTouches{kNoTouch, kNoTouch};
    std::array<int, kPlayers> drawingSince{};
    int touchesBegun = 0;
    std::array<engine::ParticleSystem*, kPlayers> fingerParticles{};
    engine::ParticleSystem* completionParticle = nullptr;
    std::array<int, kPlayers> starCounts{};
    int firstDrawerHalf = kNoHalf;
    int secondDrawerHalf = kNoHalf;
    engine::Size windowSize;
    int settingsState = 0;
    engine::ImageMenuItem* settingItem = nullptr;
    engine::ImageMenuItem* homeItem = nullptr;
    engine::ImageMenuItem* soundItem = nullptr;
    engine::ImageMenuItem* shareItem = nullptr;
    engine::Menu* topMenu = nullptr;
    int startVoicePlayed = 0;
    int countdownValue = 0;
    std::array<engine::Sprite*, kPlayers> countdownSprites{};
    engine::ImageMenuItem* blockerItem = nullptr;
    engine::Menu* blockerMenu = nullptr;
    int finishedCount = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* separatorSprite = nullptr;
    std::array<std::array<engine::Sprite*, kPictureSlots>, kPlayers> pictures{};
    std::array<engine::Sprite*, kPlayers> knobTracks{};
    std::array<engine::Sprite*, kPlayers> finishKnobs{};
    engine::PointArray* checkpoints = nullptr;
    engine::PointArray* player2Checkpoints = nullptr;
    std::array<std::array<engine::Sprite*, kStarsPerPlayer>, kPlayers> goldStars{};
    std::array<std::array<engine::Sprite*, kStarsPerPlayer>, kPlayers> blackStars{};
    std::array<ResultPanel, kPlayers> resultPanels{};
    engine::ImageMenuItem* nextItem = nullptr;
    std::array<engine::RenderTexture*, kPlayers> canvasTextures{};
    std::array<engine::Sprite*, kPlayers> brushSprites{};
    // The touch that armed each knob, which alone drags it.
    std::array<int, kPlayers> knobTouches{kNoTouch, kNoTouch};

private:
    RaceScreen() = default;

    // Construction, in the order the screen is built.
    void addCountdown();
    void addCanvases();
    void addPictures(int picture);
    void addFinishKnobs();
    void addResultPanels();
    void addStars();
    void appendCheckpoints(int picture);
    void addTopButtons();

    // Touches.
    int& halfOfDrawer(int drawer);
    int drawerOf(int id) const;
    void takeDrawer(int id, int half);
    void letGoOfDrawer(int drawer);
    bool finished(int half) const;
    void armKnobs(int id);
    void dragKnobs(int id);
    void stampSegment(int drawer);
    void scoreCheckpoints();
    void endTouches(const std::vector<engine::Touch*>& touches);

    // The countdown and the settings pop-out.
    void showCountdownNumber(engine::Sprite* sprite, const char* picture);
    void slideSettingsItem(engine::ImageMenuItem* item, float delay, engine::Vec2 target, bool endsSlide);
    static void setButtonPictures(engine::ImageMenuItem* item, const char* picture);

    // Photographs.
    void takePhoto(int player);
    std::array<engine::Node*, 10> nodesLeftOutOfPhotos() const;

    // The photograph counters this race has used.
    std::vector<int> photoCounters_;
};
