#pragma once

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class Action;
class ColorLayer;
class ImageMenuItem;
class Menu;
class Node;
class ParticleSystem;
class Ref;
class RenderTexture;
class Scene;
class ScrollView;
class Sprite;
class TextLabel;
class Touch;
}  // namespace engine

class CCBeganMenu3;

// Free drawing: the child paints on a blank sheet, on the lesson's drawing or
// on a saved drawing, with a pencil, a soft brush or an eraser, five sizes and
// twenty colours. The camera saves the drawing into the gallery ring and
// hands a full picture to the share sheet. Members are plain and public, as
// the screen's parts share them.
class Design_Lanscape : public engine::Layer {
public:
    static Design_Lanscape* create();
    static engine::Scene* scene();
    ~Design_Lanscape() override;

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "Design_Lanscape"; }

    void ScaleMyView();
    void ScaleMyView_Init();
    void set_key_pad_on();

    // Painting: the controls leave while a finger paints; tools, colours, prompts.
    void set_pos_out();
    void set_pos_in();
    void color_menu(engine::Ref* sender);
    void set_paint(engine::Ref* sender);
    void stop_all_effet();
    void vocal_main();
    void vocal_idel();

    // The camera and back buttons, and the two notices.
    void setting_menu(engine::Ref* sender);
    void alert_save_main();
    void set_alert();
    void alert_bg_main(engine::Ref* sender);
    void alert_main(engine::Ref* sender);
    void set_alert_enable_true();
    void set_touch_on_camera();
    void hide_all();
    void show_all();

    // The brush scale chosen by the size knob's x, in design units.
    struct BrushSizeBands {
        static constexpr float kKnobMinX = 667;
        static constexpr float kKnobMaxX = 760;
        static constexpr bool knobCanMoveTo(float knobX) { return knobX >= kKnobMinX && knobX <= kKnobMaxX; }
        static constexpr float scaleFor(float knobX) {
            if (knobX >= 750) return 1.5f;
            if (knobX > 720) return 1.2f;
            if (knobX > 700) return 0.9f;
            if (knobX > 680) return 0.6f;
            return 0.3f;
        }
    };

    enum Tool { kPencil, kBrush, kEraser, kToolCount };
    static constexpr int kSwatchCount = 20;
    // touch_mode values.
    static constexpr int kPainting = 10;
    static constexpr int kDraggingKnob = 1;
    // Where the sparkle and the brush wait while no finger paints; window
    // positions, not design points.
    static constexpr engine::Vec2 kParkedSparkle{100000, 10000};
    static constexpr engine::Vec2 kParkedBrush{100000, 100000};

    engine::Size win_size;
    engine::Vec2 touch_point;
    // Each retained while held, so stopping a pulse that has already ended
    // (set_pos_out stops every action of the tools) is harmless.
    std::array<engine::Action*, kToolCount> tool_pulses{};
    engine::Sprite* background_sprite = nullptr;
    engine::Sprite* picture_sprite = nullptr;
    engine::ColorLayer* saved_popup = nullptr;
    engine::ImageMenuItem* saved_popup_item = nullptr;
    engine::ScrollView* palette_view = nullptr;
    engine::Sprite* flash_sprite = nullptr;
    engine::ParticleSystem* finger_particle = nullptr;
    engine::ColorLayer* full_popup = nullptr;
    engine::ImageMenuItem* camera_item = nullptr;
    engine::ImageMenuItem* back_item = nullptr;
    engine::Menu* top_menu = nullptr;
    engine::RenderTexture* canvas_texture = nullptr;
    engine::Sprite* brush_sprite = nullptr;
    std::array<engine::ImageMenuItem*, kSwatchCount> swatch_items{};
    std::array<CCBeganMenu3*, kSwatchCount> swatch_menus{};
    engine::ImageMenuItem* pencil_item = nullptr;
    engine::ImageMenuItem* brush_item = nullptr;
    engine::ImageMenuItem* eraser_item = nullptr;
    engine::Sprite* size_knob = nullptr;
    engine::Sprite* size_track = nullptr;
    engine::Menu* tool_menu = nullptr;
    int stroke_started = 0;
    int touch_mode = kPainting;
    // The saved notice's text, for its font size.
    engine::TextLabel* saved_popup_label = nullptr;
    engine::ImageMenuItem* full_popup_item = nullptr;

private:
    Design_Lanscape() = default;

    void addPicture();
    void addPalette();
    void addSizeSlider();
    void addTools();
    void addCanvas();
    void addTopButtons();
    void bakePictureIntoCanvas();

    void storeTouchPoint(engine::Touch* touch);
    void dragKnob();
    void paintMove(engine::Touch* touch);
    void endTouch();
    void startToolPulse(Tool tool);
    void stopToolPulses();
    engine::ImageMenuItem* toolItem(Tool tool) const;
    // The nodes that slide out of the way while a finger paints.
    std::array<engine::Node*, 6> slidingControls() const;

    void takePicture();
    // The drawing into the ring's next slot, its keys updated and flushed;
    // false, with a log line, when the file could not be written.
    bool saveNextSlot();
    bool saveIntoGallery(int slot);
    bool saveForSharing();
    void showPopup(engine::ColorLayer* popup, float delay, float seconds);
    void hidePopup(engine::ColorLayer* popup);
    void leaveScreen();

    // Hides the nodes for one capture, remembering how each stood.
    void hideForCapture(std::initializer_list<engine::Node*> nodes);
    void restoreAfterCapture();
    std::vector<std::pair<engine::Node*, bool>> capture_hidden;
};
