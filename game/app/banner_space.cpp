#include "game/app/banner_space.h"

#include <cctype>
#include <cmath>
#include <mutex>
#include <optional>

#include "game/app/game_state.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"

namespace {

constexpr float kSqueezeSeconds = 0.5f;
// Past this a number is outside every height; reading stops there.
constexpr long kLongestNumber = 1000000;

// Pairs `bannerSpacePercent` with `bannerSpacePending` between the host's thread
// and the engine's.
std::mutex requestMutex;

// The leading whole number of the text, read as atoi reads it: white space,
// an optional sign, then digits up to the first other character ("90.0" and
// "90%" are 90). Nothing when no digit follows, or when the number is too
// long to be any height.
std::optional<long> leadingWholeNumber(const char* text) {
    if (!text) return std::nullopt;
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return std::nullopt;
    long n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        n = n * 10 + (*p - '0');
        if (n > kLongestNumber) return kLongestNumber * (negative ? -1 : 1);
    }
    return negative ? -n : n;
}

void publishRequest(float percent) {
    std::lock_guard<std::mutex> hold(requestMutex);
    bannerSpacePercent.store(percent);
    bannerSpacePending.store(true);
}

std::optional<float> takePendingRequest() {
    std::lock_guard<std::mutex> hold(requestMutex);
    if (!bannerSpacePending.load()) return std::nullopt;
    bannerSpacePending.store(false);
    return bannerSpacePercent.load();
}

float takeCurrentValue() {
    std::lock_guard<std::mutex> hold(requestMutex);
    bannerSpacePending.store(false);
    return bannerSpacePercent.load();
}

struct Squeeze {
    engine::Vec2 anchor;
    float factor;
};

Squeeze squeezeFor(float percent, BannerSqueezeStyle style) {
    if (style == BannerSqueezeStyle::TopEdgeAlways) return {{0.5f, 1}, std::fabs(percent) / 100};
    if (percent < 0) return {{0.5f, 0}, -percent / 100};
    return {{0.5f, 1}, percent / 100};
}

}  // namespace

void requestBannerSpace(const char* text) {
    const std::optional<long> n = leadingWholeNumber(text);
    if (!n) {
        engine::log("Banner space request \"%.40s\" refused: no leading whole number", text ? text : "");
        return;
    }
    const long percent = *n + 1;
    if (percent == 0 || percent < -100 || percent > 100) {
        engine::log("Banner space request \"%.40s\" refused: %ld%% is outside 1 to 100", text, percent);
        return;
    }
    engine::log("%d View Scale", static_cast<int>(*n));
    publishRequest(static_cast<float>(percent));
}

void squeezeForBanner(engine::Layer* layer, BannerSqueezeStyle style) {
    const std::optional<float> percent = takePendingRequest();
    if (!percent) return;
    const Squeeze squeeze = squeezeFor(*percent, style);
    layer->setAnchorPoint(squeeze.anchor);
    layer->runAction(engine::ScaleTo::create(kSqueezeSeconds, 1, squeeze.factor));
    if (style == BannerSqueezeStyle::Standard) engine::log("My Scaleing Done %f", squeeze.factor);
}

void squeezeForBannerAtOnce(engine::Layer* layer, BannerSqueezeStyle style) {
    const Squeeze squeeze = squeezeFor(takeCurrentValue(), style);
    layer->setAnchorPoint(squeeze.anchor);
    layer->setScaleY(squeeze.factor);
    if (style == BannerSqueezeStyle::Standard) engine::log("My Scaleing Done %f", squeeze.factor);
}
