#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/core/scheduler.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/render/draw_list.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Layer;
class Scene;

// Owns the frame loop, the running scene and the frame surface.
//
// Window size is the design resolution (1024 x 768) whatever the surface size:
// with exact fit the design space is stretched independently in x and y over
// the surface. Touch locations from the host (surface pixels, origin top left)
// become design units with the origin at the lower left.
//
// A frame larger than the design resolution is drawn at the design resolution
// and scaled once when it is shown: every picture is made for the design size,
// so it keeps mapping one to one onto the drawn pixels (the fast path) and a
// frame costs the same in any window.
//
// One frame, step(dt): apply a pending scene replacement, deliver queued host
// input (touches, back key), HTTP completions, scheduler, actions, draw into the
// frame surface, drain the autorelease pool.
class Director {
public:
    static Director& instance();

    // Surface pixels the host gives; the frame surface has this size.
    void setFrameSize(int width, int height);
    Size frameSize() const;
    void setDesignResolution(float width, float height);
    // Design units (1024 x 768 once the design resolution is set).
    Size windowSize() const { return design_; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool) {}
    void setDepthTest(bool) {}
    void setProjection2D() {}

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame; the old scene exits and is
    // cleaned up with its timers and actions.
    void replaceScene(Scene* scene);
    // A fade through black to `scene`, also taking effect at the start of the
    // next frame: the new scene enters at once, the old one exits when the fade
    // ends; both run meanwhile. Touches and the back key are off until it ends.
    void replaceSceneWithFade(Scene* scene, float seconds);
    Scene* runningScene() const { return running_; }

    // The frame loop can be stopped (the host went to the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // The host re-created its graphics context: a new frame surface, black
    // until the next frame draws into it.
    void reinitGraphics();

    // Host input, queued and delivered at the next frame. Ids as the host
    // reports them; positions in surface pixels, origin top left.
    void queueTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void queueTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void queueTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void queueTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void queueBackKey();

    // Runs one frame of dt seconds (does nothing while stopped).
    void step(float dt);
    // The same frame, drawn only when the picture would differ from the last
    // one drawn (a still screen costs no drawing); whether it drew.
    bool stepDrawingIfChanged(float dt);
    // Must the host keep stepping at the frame rate? True while a timer, an
    // action, a touch, queued input, a scene change, a fade or an HTTP request
    // is live. When false, nothing changes until the host brings new input.
    bool isLive();
    // The last drawn frame (premultiplied ARGB32) at the surface size; scaled
    // up from the drawn one (on the first call after a frame) when they differ.
    cairo_surface_t* frameSurface() const;
    // The last frame as drawn: the surface size, or the design resolution when
    // the surface is larger. Hosts that scale on presenting show this one.
    cairo_surface_t* drawnFrame() const { return frame_; }
    // The boxes of the drawn frame (its pixels) that the last drawing changed:
    // one box of the whole frame, or parts of it, none when nothing changed.
    // A frame is drawn only there; hosts need present only these.
    const std::vector<PixelBox>& frameDamage() const { return damage_; }
    // On (the default), a frame draws only the pixels that differ from the
    // last one's; off, every frame is drawn whole.
    void setDrawsChangesOnly(bool on) { changesOnly_ = on; }
    // On, a frame drawn in part is drawn whole as well and the two compared:
    // a difference is logged and the whole one kept.
    void setCheckingDamage(bool on) { checkingDamage_ = on; }
    unsigned long framesDrawnInPart() const { return framesInPart_; }
    unsigned long frameCount() const { return frames_; }
    // Seconds of game time since the loop started.
    double time() const { return time_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }

    // Layers that enabled the back key get it, each once.
    void addBackKeyReceiver(Layer* layer);
    void removeBackKeyReceiver(Layer* layer);

    // Tears everything down (tests, and the host at exit): scenes exit and are
    // released, timers, actions, input and registrations are dropped.
    void end();

private:
    Director() = default;
    struct QueuedInput;
    void deliverInput();
    void deliverTouches(const QueuedInput& input);
    void deliverBackKey();
    void advance(float dt);
    // Draws the frame; `fingerprint` is the scene's, when already known.
    void drawFrame(std::optional<uint64_t> fingerprint = std::nullopt);
    // Puts the running scene, or the fade, into the renderer's top target.
    void visitScenes();
    void compareWithWholeRedraw(const Affine& base);
    uint64_t pictureFingerprint() const;
    void applyPendingScene();
    void advanceFade(float dt);
    void finishFade();
    // The frame surface at the drawn size, made when missing or resized.
    void prepareFrameSurface();
    void clearFrameSurface();
    void releaseFrameSurface();
    // Pixels of the drawn frame: the surface's, bounded by the design resolution.
    int drawnWidth() const;
    int drawnHeight() const;
    Vec2 pixelToDesign(Vec2 pixel) const;

    Size design_{1024, 768};
    int frameWidth_ = 1024, frameHeight_ = 768;
    double interval_ = 1.0 / 60;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    float nextFadeSeconds_ = 0;  // 0: the pending replacement cuts
    Scene* fadingOut_ = nullptr;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool animating_ = true;
    cairo_surface_t* frame_ = nullptr;
    std::optional<uint64_t> drawnFingerprint_;  // of the picture in frame_; none: it shows none
    // What drew the picture in frame_ (empty when it shows another).
    DrawList drawn_;
    // The list a frame is recorded into, kept empty between frames so its room is reused.
    DrawList recording_;
    bool frameShowsDrawn_ = false;
    const Scene* drawnRunning_ = nullptr;
    std::vector<PixelBox> damage_;
    bool changesOnly_ = true;
    bool checkingDamage_ = false;
    unsigned long framesInPart_ = 0;
    // frame_ scaled to the surface size, made on demand; stale once a frame is drawn.
    mutable cairo_surface_t* scaledFrame_ = nullptr;
    mutable bool scaledFrameStale_ = true;
    unsigned long frames_ = 0;
    double time_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    std::vector<Layer*> backKeyReceivers_;
    std::vector<QueuedInput*> input_;
    std::map<int, Touch*> liveTouches_;  // by host id, from down to up or cancel
};

}  // namespace engine
