#pragma once

#include <array>

#include "Classes/CheckpointHolder.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class ImageMenuItem;
class Menu;
class ParticleSystem;
class PointArray;
class Ref;
class RenderTexture;
class Scene;
class ScrollView;
class Sprite;
class Touch;
}  // namespace engine

class CCBeganMenu4;

// The lesson screen: the child traces the chosen picture (`object_check`)
// step by step over a blinking guide, with four tools, five brush sizes and
// twenty colours; strokes over the picture's checkpoints count in `point`.
// Members are plain and public, as the screen's parts and its tests share them.
class drawing_main : public engine::Layer, public CheckpointHolder {
public:
    static drawing_main* create();
    static engine::Scene* scene();
    ~drawing_main() override;

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "drawing_main"; }

    // Top buttons, the settings fan and the spoken prompts.
    void gallery_main(engine::Ref* sender);
    void Hide_Show_Setting_Button();
    void hide_setting();
    void show_setting();
    void set_touch_setting();
    void vocal_main();
    void vocal_idel();
    void stop_all_effet();
    void Temp(engine::Sprite* sprite);

    // Tools, colours and their panels.
    void bottom_panel(engine::Ref* sender);
    void set_paint(engine::Ref* sender);
    void set_panel_left();
    void set_panel_bottom();

    // Step images, the step sequence and the capture.
    void set_samll_object();
    void set_effects_big();
    void set_effects_small();
    void step_capture();
    void hide_all();
    void show_all();
    void set_key_pad_on();
    void set_touch();

    // The end of the construction, after the checkpoint list is filled.
    void last_checkpoint_append();
    void construction_tail();

    // Banner-space squeeze.
    void ScaleMyView();
    void ScaleMyView_Init();

    // The checkpoints still to be traced, for the headless host's dump.
    const engine::PointArray* remainingCheckpoints() const override { return mypointarray; }

    // Where the brush and the finger's sparkle wait between strokes: far off
    // screen, in the screen's own points (not stretched by the design factors).
    static constexpr engine::Vec2 kParkedBrush{10000, 10000};
    static constexpr engine::Vec2 kParkedSparkle{100000, 10000};
    static constexpr int kStepSlots = 15;
    static constexpr int kSwatchCount = 20;
    static constexpr int kToolCount = 4;
    // Strokes in the colour strip's region are ignored (design units, bounds included).
    static constexpr engine::Rect kStripRegion{0, 140, 85, 480};

    engine::PointArray* mypointarray = nullptr;
    engine::PointArray* fullpointarray = nullptr;
    engine::ParticleSystem* finger_particle = nullptr;
    engine::ParticleSystem* completion_particle = nullptr;
    engine::Size win_size;
    std::array<engine::Sprite*, kStepSlots> small_step_images{};
    std::array<engine::Sprite*, kStepSlots> big_step_images{};
    engine::ScrollView* colour_scroll_view = nullptr;
    std::array<engine::ImageMenuItem*, kSwatchCount> swatch_items{};
    std::array<CCBeganMenu4*, kSwatchCount> swatch_menus{};
    engine::Sprite* left_panel_sprite = nullptr;
    engine::RenderTexture* canvas_texture = nullptr;
    engine::Sprite* brush_sprite = nullptr;
    int vocal_running = 0;
    int big_step = 0;
    int small_step = 0;
    engine::Sprite* paper_sprite = nullptr;
    engine::Sprite* background_sprite = nullptr;
    std::array<engine::Sprite*, 3> decor_sprites{};
    std::array<engine::Sprite*, 2> paper_pins{};
    engine::Sprite* bottom_panel_sprite = nullptr;
    engine::Sprite* size_track_sprite = nullptr;
    engine::Sprite* size_knob_sprite = nullptr;
    // Pencil, brush, highlighter, eraser (tags 101 to 104).
    std::array<engine::ImageMenuItem*, kToolCount> tool_items{};
    engine::Menu* tool_menu = nullptr;
    int settings_state = 0;
    engine::ImageMenuItem* next_item = nullptr;
    engine::ImageMenuItem* setting_item = nullptr;
    engine::ImageMenuItem* menu_item = nullptr;
    engine::ImageMenuItem* sound_item = nullptr;
    engine::ImageMenuItem* share_item = nullptr;
    engine::Menu* top_menu = nullptr;
    int size_drag = 0;
    int eraser_mode = 0;
    engine::Vec2 touch_point;

private:
    drawing_main() = default;
    void storeTouchPoint(const std::vector<engine::Touch*>& touches);
    void drawStroke(engine::Touch* touch);
    void endTouch();
    void moveSettingsItem(engine::ImageMenuItem* item, float delay, engine::Vec2 target, bool callsBack);
    void startToolPulse(engine::ImageMenuItem* tool);
    // Gives `item` new normal and selected pictures, drawn where its own were.
    static void setButtonPicture(engine::ImageMenuItem* item, const char* picture);
};
