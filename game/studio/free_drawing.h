#pragma once

#include <array>
#include <functional>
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

class PaletteSwatchMenu;

// Free drawing: the child paints on a blank sheet, on the lesson's drawing or
// on a saved drawing, with a pencil, a soft brush or an eraser, five sizes and
// twenty colours. The camera saves the drawing into the gallery ring and
// hands a full picture to the share sheet. Members are plain and public, as
// the screen's parts share them.
class FreeDrawing : public engine::Layer {
public:
    static FreeDrawing* create();
    static engine::Scene* scene();
    ~FreeDrawing() override;

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "FreeDrawing"; }

    void applyBannerSpace();
    void applyBannerSpaceAtOnce();
    void enableBackKey();

    // Painting: the controls leave while a finger paints; tools, colours, prompts.
    void slideControlsOut();
    void slideControlsIn();
    void onTool(engine::Ref* sender);
    void onSwatch(engine::Ref* sender);
    void stopAllEffects();
    void praisePrompt();
    void idlePrompt();

    // The camera and back buttons, and the two notices.
    void onTopButton(engine::Ref* sender);
    void addSavedNotice();
    void addFullNotice();
    void dismissSavedNotice(engine::Ref* sender);
    // Also starts the ring of saved pictures again at its first slot.
    void dismissFullNotice(engine::Ref* sender);
    void enableSavedNotice();
    void enableCamera();
    void hideControls();
    void showControls();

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
    // touchMode values.
    static constexpr int kPainting = 10;
    static constexpr int kDraggingKnob = 1;
    // Where the sparkle and the brush wait while no finger paints; window
    // positions, not design points.
    static constexpr engine::Vec2 kParkedSparkle{100000, 10000};
    static constexpr engine::Vec2 kParkedBrush{100000, 100000};

    engine::Size windowSize;
    engine::Vec2 touchPoint;
    // Each retained while held, so stopping a pulse that has already ended
    // (slideControlsOut stops every action of the tools) is harmless.
    std::array<engine::Action*, kToolCount> toolPulses{};
    engine::Sprite* background = nullptr;
    engine::Sprite* pictureSprite = nullptr;
    engine::ColorLayer* savedNotice = nullptr;
    engine::ImageMenuItem* savedNoticeItem = nullptr;
    engine::ScrollView* paletteView = nullptr;
    engine::Sprite* flashSprite = nullptr;
    engine::ParticleSystem* fingerParticle = nullptr;
    engine::ColorLayer* fullNotice = nullptr;
    engine::ImageMenuItem* cameraItem = nullptr;
    engine::ImageMenuItem* backItem = nullptr;
    engine::Menu* topMenu = nullptr;
    engine::RenderTexture* canvasTexture = nullptr;
    engine::Sprite* brushSprite = nullptr;
    std::array<engine::ImageMenuItem*, kSwatchCount> swatchItems{};
    std::array<PaletteSwatchMenu*, kSwatchCount> swatchMenus{};
    engine::ImageMenuItem* pencilItem = nullptr;
    engine::ImageMenuItem* brushItem = nullptr;
    engine::ImageMenuItem* eraserItem = nullptr;
    engine::Sprite* sizeKnob = nullptr;
    engine::Sprite* sizeTrack = nullptr;
    engine::Menu* toolMenu = nullptr;
    int strokeStarted = 0;
    int touchMode = kPainting;
    // The saved notice's text, for its font size.
    engine::TextLabel* savedNoticeLabel = nullptr;
    engine::ImageMenuItem* fullNoticeItem = nullptr;

private:
    FreeDrawing() = default;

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
    // false, with a log line, when the file or the keys could not be written
    // (the keys are then as they were).
    bool saveNextSlot();
    bool saveIntoGallery(int slot, const std::function<void()>& beforeReplace);
    bool saveForSharing();
    void showPopup(engine::ColorLayer* popup, float delay, float seconds);
    void hidePopup(engine::ColorLayer* popup);
    void leaveScreen();

    // Hides the nodes for one capture, remembering how each stood.
    void hideForCapture(std::initializer_list<engine::Node*> nodes);
    void restoreAfterCapture();
    std::vector<std::pair<engine::Node*, bool>> captureHidden_;
};
