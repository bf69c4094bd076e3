/*
 * Runs the game's frame loop: one step swaps in a waiting scene, delivers queued input, advances
 * timers, actions and any fade, then draws and drains the autorelease pool. Scene changes and host
 * input are queued and take effect at the start of a later step, so handlers don't pull a scene
 * out from under themselves. Drawing records the scenes into a list, compares it with the list
 * last drawn, and repaints just the pixel boxes that differ. The frame surface, that list and the
 * fingerprint describe the same picture and are dropped together.
 */
#include "engine/core/director.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/render/renderer.h"
#include "engine/scene/draw_state.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace engine {

// One report from the host, kept until the next step. input_ holds these as raw owning pointers:
// deliverInput() deletes them after delivery, end() deletes those still waiting. For a back key
// the phase and both lists stay empty and unread.
struct Director::QueuedInput {
    enum class Kind { Touches, BackKey };
    Kind kind;
    TouchDispatcher::Phase phase;
    std::vector<int> ids;
    std::vector<Vec2> pixels;
};

Director& Director::instance() {
    static Director director;
    return director;
}

// Sizes below 1 become 1, because pixelToDesign() divides by them. A new size only drops the
// surface here; the next draw makes one that fits.
void Director::setFrameSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == frameWidth_ && height == frameHeight_ && frame_) return;
    frameWidth_ = width;
    frameHeight_ = height;
    releaseFrameSurface();
}

Size Director::frameSize() const { return {static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)}; }

// A zero or negative size is ignored, since drawing and pixelToDesign() divide by it. The surface
// is left alone here; prepareFrameSurface() notices when the drawn size no longer matches.
void Director::setDesignResolution(float width, float height) {
    if (width > 0 && height > 0) design_ = {width, height};
}

// Width of the surface really painted. If the frame exceeds the design size on either axis, both
// axes are painted at design size and frameSurface() scales the result. With a 960x640 design, a
// 1920x1080 frame is painted at 960x640, while a 480x320 frame is painted at 480x320. The test
// must stay the same as in drawnHeight(), or the two axes would be chosen differently.
int Director::drawnWidth() const {
    bool larger = frameWidth_ > design_.width || frameHeight_ > design_.height;
    return larger ? std::max(1, static_cast<int>(std::lround(design_.width))) : frameWidth_;
}

int Director::drawnHeight() const {
    bool larger = frameWidth_ > design_.width || frameHeight_ > design_.height;
    return larger ? std::max(1, static_cast<int>(std::lround(design_.height))) : frameHeight_;
}

// The picture at the host's frame size, or null before anything has been drawn. When the painted
// size already fits, the painted surface itself is returned; otherwise a scaled copy is made on
// demand and reused until prepareFrameSurface() marks it stale. The director keeps ownership, and
// a size change destroys the surface, so a caller must not hold on to it across steps.
cairo_surface_t* Director::frameSurface() const {
    if (!frame_ || (cairo_image_surface_get_width(frame_) == frameWidth_ &&
                    cairo_image_surface_get_height(frame_) == frameHeight_))
        return frame_;
    if (!scaledFrame_) scaledFrame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frameWidth_, frameHeight_);
    if (scaledFrameStale_) {
        cairo_t* cr = cairo_create(scaledFrame_);
        cairo_scale(cr, static_cast<double>(frameWidth_) / cairo_image_surface_get_width(frame_),
                    static_cast<double>(frameHeight_) / cairo_image_surface_get_height(frame_));
        cairo_set_source_surface(cr, frame_, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        // The edges repeat the last pixels rather than fading into nothing.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(scaledFrame_);
        scaledFrameStale_ = false;
    }
    return scaledFrame_;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    // The director's own reference, given back when the scene is replaced or in end().
    scene->retain();
    running_ = scene;
    running_->onEnter();
}

void Director::replaceScene(Scene* scene) { replaceSceneWithFade(scene, 0); }

// Queues the scene for the next step, or runs it at once, without a fade, when nothing is running
// or waiting. The latest request wins, along with its fade time; an earlier waiting scene is
// released without ever being entered.
void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    if (!scene) return;
    if (!running_ && !next_) {
        runWithScene(scene);
        return;
    }
    // Retained before the old request is released: asking twice for the same scene could otherwise
    // destroy it in between.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    nextFadeSeconds_ = std::max(seconds, 0.0f);
}

// Makes the waiting scene the running one; the reference taken when it was queued passes to
// running_. The request is cleared first, so a replacement asked for inside onExit() or onEnter()
// is kept for the next step instead of being overwritten here.
void Director::applyPendingScene() {
    if (!next_) return;
    Scene* incoming = next_;
    float fade = nextFadeSeconds_;
    next_ = nullptr;
    nextFadeSeconds_ = 0;
    // A replacement during a fade first ends the fade.
    if (fadingOut_) finishFade();
    // The running scene was asked for again: it is not restarted, and the extra reference from
    // queueing is dropped.
    if (incoming == running_) {
        incoming->release();
        return;
    }
    Scene* outgoing = running_;
    if (fade > 0 && outgoing) {
        // During a fade both scenes are live: the new one is entered now, while the old one gets
        // onExit() and cleanup() in finishFade(). Touches are switched off until then, and
        // deliverBackKey() ignores the key.
        fadingOut_ = outgoing;
        fadeDuration_ = fade;
        fadeElapsed_ = 0;
        touches_.setEnabled(false);
        running_ = incoming;
        running_->onEnter();
        return;
    }
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
        outgoing->release();
    }
    running_ = incoming;
    running_->onEnter();
}

void Director::advanceFade(float dt) {
    if (!fadingOut_) return;
    fadeElapsed_ += dt;
    // The small tolerance lets summed float steps that land just under the duration still end the
    // fade, rather than costing one more frame.
    if (fadeElapsed_ + 1e-5f >= fadeDuration_) finishFade();
}

// Needs a fade in progress. The fade state is cleared and touches are back on before the old
// scene's callbacks run, so those callbacks already see the fade as over.
void Director::finishFade() {
    Scene* outgoing = fadingOut_;
    fadingOut_ = nullptr;
    fadeElapsed_ = fadeDuration_ = 0;
    touches_.setEnabled(true);
    outgoing->onExit();
    outgoing->cleanup();
    outgoing->release();
}

void Director::reinitGraphics() {
    // A fresh, black surface at once: frameSurface() stays usable until the next frame.
    releaseFrameSurface();
    clearFrameSurface();
}

void Director::prepareFrameSurface() {
    // The design resolution may have changed the drawn size.
    if (frame_ && (cairo_image_surface_get_width(frame_) != drawnWidth() ||
                   cairo_image_surface_get_height(frame_) != drawnHeight()))
        releaseFrameSurface();
    if (!frame_) frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, drawnWidth(), drawnHeight());
    // Callers are about to change the pixels, so any scaled copy no longer matches.
    scaledFrameStale_ = true;
}

// Paints black without going through a recorded list. frameShowsDrawn_ therefore goes false, which
// makes the next drawFrame() repaint everything instead of trusting the old list.
void Director::clearFrameSurface() {
    prepareFrameSurface();
    cairo_t* cr = cairo_create(frame_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    frameShowsDrawn_ = false;
    damage_ = {{0, 0, cairo_image_surface_get_width(frame_), cairo_image_surface_get_height(frame_)}};
}

// Forgets the pixels and all that describes them. With the fingerprint or the list left behind, an
// unchanged scene would be skipped or drawn in part onto a new, empty surface.
void Director::releaseFrameSurface() {
    if (frame_) cairo_surface_destroy(frame_);
    frame_ = nullptr;
    drawnFingerprint_.reset();
    drawn_.clear();
    frameShowsDrawn_ = false;
    if (scaledFrame_) cairo_surface_destroy(scaledFrame_);
    scaledFrame_ = nullptr;
    scaledFrameStale_ = true;
}

void Director::queueTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    input_.push_back(new QueuedInput{QueuedInput::Kind::Touches, TouchDispatcher::Phase::Began, ids, pixels});
}

void Director::queueTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    input_.push_back(new QueuedInput{QueuedInput::Kind::Touches, TouchDispatcher::Phase::Moved, ids, pixels});
}

void Director::queueTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    input_.push_back(new QueuedInput{QueuedInput::Kind::Touches, TouchDispatcher::Phase::Ended, ids, pixels});
}

void Director::queueTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    input_.push_back(new QueuedInput{QueuedInput::Kind::Touches, TouchDispatcher::Phase::Cancelled, ids, pixels});
}

void Director::queueBackKey() { input_.push_back(new QueuedInput{QueuedInput::Kind::BackKey, {}, {}, {}}); }

// With a 960x640 design and a 1920x1080 frame, pixel (480, 270) gives x = 480 * 960 / 1920 = 240
// and y = 640 - 270 * 640 / 1080 = 480.
Vec2 Director::pixelToDesign(Vec2 pixel) const {
    // Exact fit: each axis stretched on its own; the surface's y grows downwards.
    return {pixel.x * design_.width / static_cast<float>(frameWidth_),
            design_.height - pixel.y * design_.height / static_cast<float>(frameHeight_)};
}

void Director::deliverInput() {
    // Input queued by a handler waits for the next frame.
    std::vector<QueuedInput*> queued;
    queued.swap(input_);
    for (QueuedInput* input : queued) {
        if (input->kind == QueuedInput::Kind::BackKey)
            deliverBackKey();
        else
            deliverTouches(*input);
        delete input;
    }
}

// Turns one report into Touch objects and dispatches them together. liveTouches_ holds the one
// reference to a finger's touch from its Began to its Ended or Cancelled; the local list merely
// borrows it. Moves and ends for an unknown id are dropped, and nothing is dispatched if no touch
// remains.
void Director::deliverTouches(const QueuedInput& input) {
    using Phase = TouchDispatcher::Phase;
    std::vector<Touch*> touches;
    // Ids and points are paired by position; surplus entries in the longer list are ignored.
    std::size_t count = std::min(input.ids.size(), input.pixels.size());
    for (std::size_t i = 0; i < count; ++i) {
        int id = input.ids[i];
        Vec2 at = pixelToDesign(input.pixels[i]);
        auto found = liveTouches_.find(id);
        // A host may report a point that is no number, or too far to be one
        // in design units: a finger never comes down or moves there, and one
        // lifted there is lifted where it last was.
        const bool nowhere = !std::isfinite(at.x) || !std::isfinite(at.y);
        if (nowhere) {
            log("touch %d: a point that is not a finite number is refused", id);
            if (found == liveTouches_.end() || input.phase == Phase::Began || input.phase == Phase::Moved) continue;
            at = found->second->location();
        }
        if (input.phase == Phase::Began) {
            // A second down for a finger already down is the host's mistake; the first wins.
            if (found != liveTouches_.end()) continue;
            auto* touch = new Touch(id);
            touch->begin(at);
            liveTouches_[id] = touch;
            touches.push_back(touch);
        } else if (found != liveTouches_.end()) {
            // Named twice in one report: the first counts, and the touch is let go once.
            if (std::find(touches.begin(), touches.end(), found->second) != touches.end()) continue;
            found->second->moveTo(at);
            touches.push_back(found->second);
        }
    }
    if (touches.empty()) return;
    touches_.dispatch(input.phase, touches);
    if (input.phase == Phase::Ended || input.phase == Phase::Cancelled) {
        // Let go after the dispatch, because handlers are still given these touches. The id is
        // read before release(), which may destroy the touch.
        for (Touch* touch : touches) {
            liveTouches_.erase(touch->id());
            touch->release();
        }
    }
}

void Director::deliverBackKey() {
    if (fadingOut_) return;
    // Handlers may add or remove receivers, so the loop walks a copy. Retaining the layers first
    // keeps one that is removed and released by an earlier handler valid until the loop is done.
    std::vector<Layer*> receivers = backKeyReceivers_;
    for (Layer* layer : receivers) layer->retain();
    for (Layer* layer : receivers) {
        // A layer switched off by an earlier handler no longer gets it.
        if (std::find(backKeyReceivers_.begin(), backKeyReceivers_.end(), layer) != backKeyReceivers_.end())
            layer->backKeyPressed();
    }
    for (Layer* layer : receivers) layer->release();
}

// Null and repeated layers are ignored. The list holds no reference, so a layer has to be removed
// before it is destroyed.
void Director::addBackKeyReceiver(Layer* layer) {
    if (layer && std::find(backKeyReceivers_.begin(), backKeyReceivers_.end(), layer) == backKeyReceivers_.end())
        backKeyReceivers_.push_back(layer);
}

void Director::removeBackKeyReceiver(Layer* layer) { std::erase(backKeyReceivers_, layer); }

void Director::step(float dt) {
    if (!animating_) return;
    advance(dt);
    drawFrame();
    AutoreleasePool::instance().drain();
    ++frames_;
    time_ += dt;
}

// Like step(), but repaints only if the fingerprint differs from that of the last drawn picture.
// Time, frame count and the pool move on either way; an unchanged frame reports empty damage.
// Returns whether it drew.
bool Director::stepDrawingIfChanged(float dt) {
    if (!animating_) return false;
    advance(dt);
    const uint64_t fingerprint = pictureFingerprint();
    bool changed = !frame_ || fingerprint != drawnFingerprint_;
    if (changed)
        drawFrame(fingerprint);
    else
        damage_.clear();
    AutoreleasePool::instance().drain();
    ++frames_;
    time_ += dt;
    return changed;
}

// Whether something is under way that may need further steps even without new input. A finger held
// down counts, though no event is waiting; a running scene by itself does not.
bool Director::isLive() {
    return next_ || fadingOut_ || !input_.empty() || !liveTouches_.empty() || scheduler_.hasLiveTimers() ||
           actions_.hasRunningActions() || HttpClient::instance().hasPendingWork();
}

// The order matters: the scene is swapped first, so this step's input and timers meet the new
// scene, and a replacement requested by a handler waits for the next step. A fade begun here
// already advances by dt before its first drawing.
void Director::advance(float dt) {
    applyPendingScene();
    deliverInput();
    HttpClient::instance().deliverCompletions();
    scheduler_.update(dt);
    actions_.update(dt);
    advanceFade(dt);
}

// Condenses what the picture depends on into one number. State that alters the drawing but is not
// hashed here or in a scene's hashDrawState() would leave an old picture on screen in
// stepDrawingIfChanged(). The elapsed time is added only during a fade, so time alone does not
// force a redraw.
uint64_t Director::pictureFingerprint() const {
    DrawStateHash hash;
    hash.add(pictureContentRevision());
    hash.add(frameWidth_);
    hash.add(frameHeight_);
    hash.add(design_.width);
    hash.add(design_.height);
    hash.add(static_cast<const void*>(running_));
    hash.add(static_cast<const void*>(fadingOut_));
    if (fadingOut_) hash.add(fadeElapsed_);
    if (fadingOut_) fadingOut_->hashDrawState(hash);
    if (running_) running_->hashDrawState(hash);
    return hash.value();
}

void Director::visitScenes() {
    if (fadingOut_) {
        // First half: the old scene darkens to black; second half: the new one comes out of it.
        float half = fadeDuration_ / 2;
        // In a 1 second fade, half is 0.5. At 0.25 the old scene is drawn under darkness 0.25 /
        // 0.5 = 0.5, alpha 128; at 0.75 the new one is, under 1 - 0.25 / 0.5 = 0.5, again alpha
        // 128. The duration is above zero whenever fadingOut_ is set, so the division holds.
        bool firstHalf = fadeElapsed_ < half;
        float darkness = firstHalf ? fadeElapsed_ / half : 1 - (fadeElapsed_ - half) / half;
        (firstHalf ? fadingOut_ : running_)->visit();
        auto alpha = static_cast<uint8_t>(std::lround(std::clamp(darkness, 0.0f, 1.0f) * 255));
        Renderer::instance().fillRect(Rect(0, 0, design_.width, design_.height), Color4B{0, 0, 0, alpha});
    } else if (running_) {
        running_->visit();
    }
}

// Records the scenes without painting, works out which boxes changed, then replays the recording
// into those boxes. A caller that has already computed the fingerprint passes it in to save
// hashing the scenes again.
void Director::drawFrame(std::optional<uint64_t> fingerprint) {
    prepareFrameSurface();

    // Design points to drawn pixels: stretched over them, y flipped.
    int width = cairo_image_surface_get_width(frame_), height = cairo_image_surface_get_height(frame_);
    double sx = width / design_.width, sy = height / design_.height;
    // Design y = 0 lands on pixel row height, the bottom, and y = design_.height on row 0.
    const Affine base{sx, 0, 0, -sy, 0, static_cast<double>(height)};
    Renderer& renderer = Renderer::instance();
    DrawList& now = recording_;
    renderer.pushRecording(now, base, width, height);
    visitScenes();
    renderer.popTarget();

    // Whenever the frame may not hold the last picture, or a scene comes or
    // goes, the whole frame is drawn.
    const PixelBox whole{0, 0, width, height};
    const bool wholeFrame = !changesOnly_ || !frameShowsDrawn_ || running_ != drawnRunning_ || fadingOut_;
    damage_ = wholeFrame ? std::vector<PixelBox>{whole} : changedPixels(drawn_, now, whole);
    // A single box covering the whole surface counts as a full redraw and needs no clip. An empty
    // list, when nothing changed, counts as drawn in part and paints nothing.
    const bool inPart = !wholeFrame && !(damage_.size() == 1 && damage_.front().x0 == 0 && damage_.front().y0 == 0 &&
                                         damage_.front().x1 == width && damage_.front().y1 == height);
    for (const PixelBox& box : damage_) {
        renderer.pushTarget(frame_, base, true, inPart ? std::optional<PixelBox>(box) : std::nullopt);
        now.replay(renderer, box);
        renderer.popTarget();
    }
    // The new list becomes the one to compare against next time. The swap leaves the old list in
    // recording_, which is then emptied for reuse.
    drawn_.swap(now);
    now.clear();
    frameShowsDrawn_ = true;
    drawnRunning_ = running_;
    // Drawing changes nothing the fingerprint holds.
    drawnFingerprint_ = fingerprint ? *fingerprint : pictureFingerprint();
    if (inPart) ++framesInPart_;
    if (inPart && checkingDamage_) compareWithWholeRedraw(base);
}

// Checks a partial redraw by replaying the whole list onto a second surface. It reads drawn_, so
// it must run after drawFrame() has swapped the new list in. At the first differing pixel it logs
// the place, copies the full redraw over the frame and stops.
void Director::compareWithWholeRedraw(const Affine& base) {
    const int width = cairo_image_surface_get_width(frame_), height = cairo_image_surface_get_height(frame_);
    cairo_surface_t* redrawn = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    Renderer& renderer = Renderer::instance();
    renderer.pushTarget(redrawn, base, true);
    drawn_.replay(renderer, {0, 0, width, height});
    renderer.popTarget();
    cairo_surface_flush(redrawn);
    cairo_surface_flush(frame_);
    // One stride serves both surfaces, as they share format and width.
    const int stride = cairo_image_surface_get_stride(frame_);
    unsigned char* drawnPixels = cairo_image_surface_get_data(frame_);
    const unsigned char* wholePixels = cairo_image_surface_get_data(redrawn);
    for (int y = 0; y < height; ++y) {
        const auto* mine = reinterpret_cast<const uint32_t*>(drawnPixels + static_cast<std::ptrdiff_t>(y) * stride);
        const auto* theirs = reinterpret_cast<const uint32_t*>(wholePixels + static_cast<std::ptrdiff_t>(y) * stride);
        const int x = static_cast<int>(std::mismatch(mine, mine + width, theirs).first - mine);
        if (x == width) continue;
        log("damage: frame %lu drawn in part differs from a full redraw at %d,%d (%08x, not %08x)", frames_, x, y,
            mine[x], theirs[x]);
        std::copy(wholePixels, wholePixels + static_cast<std::ptrdiff_t>(height) * stride, drawnPixels);
        cairo_surface_mark_dirty(frame_);
        break;
    }
    cairo_surface_destroy(redrawn);
}

// Returns the director to its starting state so that it can be used again; frame size and design
// resolution are kept. A waiting scene was never entered, so it is just released, while a fading
// or running one gets onExit() and cleanup() first.
void Director::end() {
    if (next_) next_->release();
    next_ = nullptr;
    nextFadeSeconds_ = 0;
    if (fadingOut_) finishFade();
    if (running_) {
        Scene* scene = running_;
        running_ = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    for (QueuedInput* input : input_) delete input;
    input_.clear();
    for (auto& [id, touch] : liveTouches_) touch->release();
    liveTouches_.clear();
    backKeyReceivers_.clear();
    touches_ = TouchDispatcher();
    scheduler_.unscheduleAll();
    actions_.removeAll();
    // Drained after the scenes, timers and actions are gone, so objects they autoreleased on the
    // way out are let go as well.
    AutoreleasePool::instance().drain();
    releaseFrameSurface();
    frames_ = 0;
    time_ = 0;
    animating_ = true;
    changesOnly_ = true;
    checkingDamage_ = false;
    framesInPart_ = 0;
}

}  // namespace engine
