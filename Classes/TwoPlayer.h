#pragma once

#include <array>
#include <vector>

#include "Classes/CheckpointHolder.h"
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
// trace the same picture (`object_check2`) at once, player 1 on the left half
// and player 2 on the right, after a three-two-one countdown. Each finishes
// by dragging a knob along a track; each half is then photographed onto that
// player's result panel, and after the second photograph both get stars for
// their score (`point3` for player 1, `point2` for player 2).
//
// Everything a player has comes in pairs, player 1's first. Members are plain
// and public, as the screen's parts and its tests share them.
class TwoPlayer : public engine::Layer, public CheckpointHolder {
public:
    static constexpr int kPlayers = 2;
    static constexpr int kStarsPerPlayer = 5;
    // Touch ids index the point tables; a touch with any other id is ignored.
    static constexpr int kTouchSlots = 100;
    static constexpr int kPictureSlots = 100;
    // The halves of `right_left_one` and `right_left_two`, those of the two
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

    static TwoPlayer* create();
    static engine::Scene* scene();
    ~TwoPlayer() override;

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "TwoPlayer"; }

    // The countdown, the top buttons and the ways out.
    void Count_Down_Action();
    void removeScreen();
    void final_vocal();
    void gallery_main(engine::Ref* item);
    void Hide_Show_Setting_Button();
    void next();
    void set_key_pad_on();
    void Count_Down_Method();
    void Bg1();

    // Banner-space squeeze.
    void ScaleMyView();
    void ScaleMyView_Init();

    // The photographs and the stars.
    void Hide_all();
    void Show_all();
    void TakePhonto1();
    void TakePhonto2();
    void check_star();
    void start_animation();

    // Player 1's checkpoints still to be traced, for the headless host's dump.
    const engine::PointArray* remainingCheckpoints() const override { return mypointarray; }

    // Each touch's latest and previous points, in the screen's own coordinates.
    std::array<engine::Vec2, kTouchSlots> touch_points{};
    std::array<engine::Vec2, kTouchSlots> previous_points{};
    // The two fingers that draw, each on its half in `right_left_one` and
    // `right_left_two`, and when each came down; one sparkle follows each.
    std::array<int, kPlayers> drawing_touches{kNoTouch, kNoTouch};
    std::array<int, kPlayers> drawing_since{};
    int touches_begun = 0;
    std::array<engine::ParticleSystem*, kPlayers> finger_particles{};
    engine::ParticleSystem* completion_particle = nullptr;
    std::array<int, kPlayers> star_counts{};
    int right_left_one = kNoHalf;
    int right_left_two = kNoHalf;
    engine::Size win_size;
    int settings_state = 0;
    engine::ImageMenuItem* setting_item = nullptr;
    engine::ImageMenuItem* home_item = nullptr;
    engine::ImageMenuItem* sound_item = nullptr;
    engine::ImageMenuItem* share_item = nullptr;
    engine::Menu* top_menu = nullptr;
    int final_vocal_flag = 0;
    int countdown_value = 0;
    std::array<engine::Sprite*, kPlayers> countdown_sprites{};
    engine::ImageMenuItem* blocker_item = nullptr;
    engine::Menu* blocker_menu = nullptr;
    int finished_count = 0;
    engine::Sprite* background_sprite = nullptr;
    engine::Sprite* separator_sprite = nullptr;
    std::array<std::array<engine::Sprite*, kPictureSlots>, kPlayers> vs_pictures{};
    std::array<engine::Sprite*, kPlayers> knob_tracks{};
    std::array<engine::Sprite*, kPlayers> finish_knobs{};
    engine::PointArray* mypointarray = nullptr;
    engine::PointArray* mypointarray2 = nullptr;
    std::array<std::array<engine::Sprite*, kStarsPerPlayer>, kPlayers> gold_stars{};
    std::array<std::array<engine::Sprite*, kStarsPerPlayer>, kPlayers> black_stars{};
    std::array<ResultPanel, kPlayers> result_panels{};
    engine::ImageMenuItem* next_item = nullptr;
    std::array<engine::RenderTexture*, kPlayers> canvas_textures{};
    std::array<engine::Sprite*, kPlayers> brush_sprites{};
    // The touch that armed each knob, which alone drags it.
    std::array<int, kPlayers> knob_touches{kNoTouch, kNoTouch};

private:
    TwoPlayer() = default;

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
};
