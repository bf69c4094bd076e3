/*
 * Takes a size request as text, checks it and squeezes a layer vertically to make room for a
 * banner. An accepted request is stored in shared globals with a pending flag. It is then picked
 * up by the per-frame call, which animates to it, or by the init call, which applies the stored
 * value at once. Value and flag change together under one mutex.
 */
#include "Classes/BannerSqueeze.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "Classes/GameGlobals.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"

namespace {

constexpr float kSqueezeSeconds = 0.5f;

// Pairs `ScalePixels` with `IsScaleWithAnimation` between the host's thread
// and the engine's.
std::mutex requestMutex;

// A whole number, with optional white space around it and an optional sign.
std::optional<long> parseWholeNumber(const char* text) {
    if (!text) return std::nullopt;
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    // strtol returns 0 when it finds no number, so empty text, a lone sign or "abc" is turned away
    // here and cannot pass for a real 0.
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(p, &end, 10);
    if (errno == ERANGE) return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end != '\0') return std::nullopt;
    return n;
}

void publishRequest(float percent) {
    std::lock_guard<std::mutex> hold(requestMutex);
    ScalePixels.store(percent);
    IsScaleWithAnimation.store(true);
}

std::optional<float> takePendingRequest() {
    std::lock_guard<std::mutex> hold(requestMutex);
    if (!IsScaleWithAnimation.load()) return std::nullopt;
    // Cleared under the same lock as the read, so one request starts one animation and later
    // frames get nullopt.
    IsScaleWithAnimation.store(false);
    return ScalePixels.load();
}

float takeCurrentValue() {
    std::lock_guard<std::mutex> hold(requestMutex);
    // The value is used whether or not a request is pending; clearing the flag keeps the next
    // per-frame call from animating to the same size again.
    IsScaleWithAnimation.store(false);
    return ScalePixels.load();
}

struct Squeeze {
    engine::Vec2 anchor;
    float factor;
};

// The anchor is the edge that stays put. For -50, TopEdgeAlways holds the top edge and the other
// style the bottom, both with factor 0.5.
Squeeze squeezeFor(float percent, SqueezeStyle style) {
    if (style == SqueezeStyle::TopEdgeAlways) return {{0.5f, 1}, std::fabs(percent) / 100};
    if (percent < 0) return {{0.5f, 0}, -percent / 100};
    return {{0.5f, 1}, percent / 100};
}

}  // namespace

void banner_space_request(const char* text) {
    const std::optional<long> n = parseWholeNumber(text);
    if (!n) {
        engine::log("Banner space request \"%.40s\" refused: not a whole number", text ? text : "");
        return;
    }
    // The text is one below the percentage: "49" gives 50, while "-1" gives 0 and is refused, as
    // it would flatten the layer.
    const long percent = *n + 1;
    if (percent == 0 || percent < -100 || percent > 100) {
        engine::log("Banner space request \"%.40s\" refused: %ld%% is outside 1 to 100", text, percent);
        return;
    }
    engine::log("%d View Scale", static_cast<int>(*n));
    publishRequest(static_cast<float>(percent));
}

void scale_view_for_banner(engine::Layer* layer, SqueezeStyle style) {
    const std::optional<float> percent = takePendingRequest();
    if (!percent) return;
    const Squeeze squeeze = squeezeFor(*percent, style);
    layer->setAnchorPoint(squeeze.anchor);
    layer->runAction(engine::ScaleTo::create(kSqueezeSeconds, 1, squeeze.factor));
    if (style == SqueezeStyle::Standard) engine::log("My Scaleing Done %f", squeeze.factor);
}

void scale_view_for_banner_init(engine::Layer* layer, SqueezeStyle style) {
    const Squeeze squeeze = squeezeFor(takeCurrentValue(), style);
    layer->setAnchorPoint(squeeze.anchor);
    layer->setScaleY(squeeze.factor);
    if (style == SqueezeStyle::Standard) engine::log("My Scaleing Done %f", squeeze.factor);
}
