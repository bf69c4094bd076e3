#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"

// What a child must see on a screen grab: pictures of the game in their place.
namespace chalk_test {

// Share of a picture's opaque pixels (every third on both axes) that the
// screen shows as they are, the picture drawn unscaled around `centre`.
inline double shownShare(const Picture& screen, const std::string& asset, engine::Vec2 centre) {
    const std::optional<Picture> picture = Picture::load(std::string(CHALK_ASSETS_DIR) + "/" + asset);
    if (!picture) return 0;
    const float left = std::round(centre.x - static_cast<float>(picture->width()) / 2);
    const float top = std::round(centre.y + static_cast<float>(picture->height()) / 2);
    int opaque = 0, shown = 0;
    for (int y = 1; y < picture->height(); y += 3)
        for (int x = 1; x < picture->width(); x += 3) {
            const Rgba texel = picture->pixel(x, y);
            if (texel.a < 255) continue;
            ++opaque;
            shown += screen.at({left + static_cast<float>(x), top - static_cast<float>(y)}).near(texel, 12);
        }
    return opaque > 0 ? static_cast<double>(shown) / opaque : 0;
}

inline constexpr float kPopupStarX[] = {362, 437, 518, 595, 669};
inline constexpr float kPopupStarY = 253;

// The lesson-complete popup with five earned stars: its frame around the
// photograph, the panel and the button laid on it; the button breathes, so
// only part of it is where it is at rest, and confetti may fall over a star.
inline void expectPopupWithFiveStars(const Picture& screen) {
    EXPECT_GT(shownShare(screen, "levelcomplated_pop_up.png", {512, 384}), 0.3) << "the popup's frame";
    EXPECT_GT(shownShare(screen, "btn_gallery.png", kPopupGallery), 0.1) << "the gallery button";
    for (float x : kPopupStarX)
        EXPECT_GT(shownShare(screen, "level_complated_Star.png", {x, kPopupStarY}), 0.6) << "the star at " << x;
}

}  // namespace chalk_test
