#pragma once

namespace engine {
class Layer;
}

// The host can ask for a horizontal band of the window to be left free for a
// banner. Its request, a decimal text n, asks every screen to take n + 1 per
// cent of its height (`bannerSpacePercent`); a negative value keeps the screen's
// bottom edge and frees the band at the top, otherwise the top edge stays.
//
// The request may come from any thread. It is handed to the engine thread
// under a small lock, value and pending flag together, so the latest request
// is always the one applied and no request is lost.

// The host's banner-space call. n is the text's leading whole number, read as
// atoi reads it ("90.0" and "90%" are 90); a text without one, or whose
// n + 1 lies outside 1 to 100 per cent either way, is refused with a log line
// and changes nothing.
void requestBannerSpace(const char* text);

enum class BannerSqueezeStyle {
    // Anchored by the sign of the request; logs "My Scaleing Done %f".
    Standard,
    // The lesson picker keeps its top edge whatever the sign, silently.
    TopEdgeAlways,
};

// Each screen's applyBannerSpace(), scheduled every frame: when a request waits,
// scales the layer to it over 0.5 s and takes the request.
void squeezeForBanner(engine::Layer* layer, BannerSqueezeStyle style = BannerSqueezeStyle::Standard);

// Each screen's applyBannerSpaceAtOnce(), once at the end of its construction:
// applies the current value at once and takes any waiting request.
void squeezeForBannerAtOnce(engine::Layer* layer, BannerSqueezeStyle style = BannerSqueezeStyle::Standard);
