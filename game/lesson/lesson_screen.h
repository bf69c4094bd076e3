#pragma once

#include <array>

#include "game/drawing/checkpoint_holder.h"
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

class StripSwatchMenu;

// The lesson screen: the child traces the chosen picture (`lessonPicture`)
// step by step over a blinking guide, with four tools, five brush sizes and
// twenty colours; strokes over the picture's checkpoints count in `lessonScore`.
// Members are plain and public, as the screen's parts and its tests share them.
class LessonScreen : public engine::Layer, public CheckpointHolder {
public:
    static LessonScreen* create();
    static engine::Scene* scene();
    ~LessonScreen() override;

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "LessonScreen"; }

    // Top buttons, the settings fan and the spoken prompts.
    void toggleSettingsFan(engine::Ref* sender);
    void settingsFanMoved();
    void hideSettings();
    void showSettings();
    void disableSettingsButtons();
    void praisePrompt();
    void idlePrompt();
    void stopAllEffects();
    void moveToTouch(engine::Sprite* sprite);

    // Tools, colours and their panels.
    void onTool(engine::Ref* sender);
    void onSwatch(engine::Ref* sender);
    void addColourStrip();
    void addToolPanel();

    // Step images, the step sequence and the capture.
    void setSmallStepImage();
    void blinkNextBigStep();
    void showNextSmallStep();
    void captureDrawing();
    void hideForCapture();
    void showAfterCapture();
    void enableBackKey();
    void enableTouch();

    // The end of the construction, after the checkpoint list is filled.
    void appendLastCheckpoint();
    void finishConstruction();

    // Banner-space squeeze.
    void applyBannerSpace();
    void applyBannerSpaceAtOnce();

    // The checkpoints still to be traced, for the headless host's dump.
    const engine::PointArray* remainingCheckpoints() const override { return checkpoints; }

    // Where the brush and the finger's sparkle wait between strokes: far off
    // screen, in the screen's own points (not stretched by the design factors).
    static constexpr engine::Vec2 kParkedBrush{10000, 10000};
    static constexpr engine::Vec2 kParkedSparkle{100000, 10000};
    static constexpr int kStepSlots = 15;
    static constexpr int kSwatchCount = 20;
    static constexpr int kToolCount = 4;
    // Strokes in the colour strip's region are ignored (design units, bounds included).
    static constexpr engine::Rect kStripRegion{0, 140, 85, 480};

    engine::PointArray* checkpoints = nullptr;
    engine::PointArray* allCheckpoints = nullptr;
    engine::ParticleSystem* fingerParticle = nullptr;
    engine::ParticleSystem* completionParticle = nullptr;
    engine::Size windowSize;
    std::array<engine::Sprite*, kStepSlots> smallStepImages{};
    std::array<engine::Sprite*, kStepSlots> bigStepImages{};
    engine::ScrollView* colourScrollView = nullptr;
    std::array<engine::ImageMenuItem*, kSwatchCount> swatchItems{};
    std::array<StripSwatchMenu*, kSwatchCount> swatchMenus{};
    engine::Sprite* leftPanelSprite = nullptr;
    engine::RenderTexture* canvasTexture = nullptr;
    engine::Sprite* brushSprite = nullptr;
    int promptPlaying = 0;
    int bigStep = 0;
    int smallStep = 0;
    engine::Sprite* paperSprite = nullptr;
    engine::Sprite* background = nullptr;
    std::array<engine::Sprite*, 3> decorSprites{};
    std::array<engine::Sprite*, 2> paperPins{};
    engine::Sprite* bottomPanelSprite = nullptr;
    engine::Sprite* sizeTrackSprite = nullptr;
    engine::Sprite* sizeKnobSprite = nullptr;
    // Pencil, brush, highlighter, eraser (tags 101 to 104).
    std::array<engine::ImageMenuItem*, kToolCount> toolItems{};
    engine::Menu* toolMenu = nullptr;
    int settingsState = 0;
    engine::ImageMenuItem* nextItem = nullptr;
    engine::ImageMenuItem* settingItem = nullptr;
    engine::ImageMenuItem* homeItem = nullptr;
    engine::ImageMenuItem* soundItem = nullptr;
    engine::ImageMenuItem* shareItem = nullptr;
    engine::Menu* topMenu = nullptr;
    int sizeDrag = 0;
    int eraserMode = 0;
    engine::Vec2 touchPoint;

private:
    LessonScreen() = default;
    void storeTouchPoint(const std::vector<engine::Touch*>& touches);
    void drawStroke(engine::Touch* touch);
    void endTouch();
    void moveSettingsItem(engine::ImageMenuItem* item, float delay, engine::Vec2 target, bool callsBack);
    void startToolPulse(engine::ImageMenuItem* tool);
    // Gives `item` new normal and selected pictures, drawn where its own were.
    static void setButtonPicture(engine::ImageMenuItem* item, const char* picture);
};
