// The game's own stroke path on one core: `stampStroke` with the pencil's
// dot into a lesson-sized canvas, moves of uneven length as a child draws,
// at the smallest and the largest brush. Items are stamps.
#include <benchmark/benchmark.h>

#include "game/drawing/stroke_canvas.h"
#include "engine/base/autorelease_pool.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kCanvasW = 958, kCanvasH = 720;

// A finger drawing across the canvas: moves of 4 to 20 units, as frames
// catch it, their ends off whole pixels, turning every thirty moves and
// kept off the canvas's edges.
class Finger {
public:
    engine::Vec2 next() {
        ++moves_;
        if (moves_ % 30 == 0)
            heading_ = {-heading_.y * 0.8f + heading_.x * 0.6f, heading_.x * 0.8f + heading_.y * 0.6f};
        const float length = 4.0f + static_cast<float>((moves_ * 7) % 17) + 0.37f;
        engine::Vec2 to = at_ + heading_ * length;
        if (to.x < 60 || to.x > kCanvasW - 60) heading_.x = -heading_.x;
        if (to.y < 60 || to.y > kCanvasH - 60) heading_.y = -heading_.y;
        to = at_ + heading_ * length;
        at_ = to;
        return to;
    }
    engine::Vec2 at() const { return at_; }

private:
    engine::Vec2 at_{300.3f, 200.6f};
    engine::Vec2 heading_{0.8f, 0.6f};
    int moves_ = 0;
};

void BM_StrokePath(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 10;
    engine::FileSystem::instance().setAssetDirectory(CHALK_ASSETS_DIR);
    engine::RenderTexture* canvas = engine::RenderTexture::create(kCanvasW, kCanvasH);
    canvas->retain();
    engine::Sprite* brush = engine::Sprite::create("White_Dot.png");
    brush->retain();
    brush->setScale(scale);
    brush->setColor(kPaletteColours[0]);
    brush->setBlendFunc(kPaintBlend);
    engine::AutoreleasePool::instance().drain();

    Finger finger;
    long stamps = 0;
    for (auto _ : state) {
        const engine::Vec2 from = finger.at();
        stamps += stampStroke(canvas, brush, finger.next(), from, {});
    }
    state.SetItemsProcessed(stamps);
    brush->release();
    canvas->release();
    engine::TextureCache::instance().removeAll();
}
BENCHMARK(BM_StrokePath)->Arg(3)->Arg(15)->ArgName("scale_x10")->MinTime(2.0);

}  // namespace
