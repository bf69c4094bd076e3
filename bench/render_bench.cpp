// Rendering costs on one core: a representative frame (beside the same
// picture drawn with direct cairo calls and with pixman), brush stamping into
// a canvas, and PNG export of a window-sized render texture (beside plain libpng).
//
// This file holds the benchmark program's main(): its reporter adds each
// benchmark's time over its peer's. Other benchmark files only register.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <png.h>
#include <csetjmp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <pixman.h>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/core/director.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_label.h"
#include "engine/text/text_renderer.h"

#include "bench/frame_ratios.h"

using namespace engine;

namespace {

// startScreen uses this size for both the frame and the design resolution, so one scene unit is
// one pixel and the peers can reuse the scene's positions unscaled, turning only y over.
constexpr int kWindowW = 1024, kWindowH = 768;
constexpr int kCanvasW = 958, kCanvasH = 720;
// spritePlace puts eight in a row, so forty make five rows, the highest centred at y = 640. A
// sixth row would be centred at 770, above the 768-pixel window.
constexpr int kSprites = 40;
constexpr int kParticles = 150;

// ---- pictures, drawn once with cairo so the benchmark needs no asset files ----

cairo_surface_t* paintedSurface(int w, int h, void (*paint)(cairo_t*, int, int)) {
    // The caller owns the returned surface and must destroy it; Pictures does so in its
    // destructor.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    paint(cr, w, h);
    cairo_destroy(cr);
    // The pixels are later read directly through cairo_image_surface_get_data, which needs pending
    // drawing finished first.
    cairo_surface_flush(surface);
    return surface;
}

// A cartoon backdrop: sky, hills and a sun, opaque.
void paintBackground(cairo_t* cr, int w, int h) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.8, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.95, 0.97, 1.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The hills are circles centred just below the bottom edge, at 0.1 to 0.98 of the width, so
    // only their tops show.
    for (int i = 0; i < 5; ++i) {
        cairo_set_source_rgb(cr, 0.3 + 0.1 * i, 0.7 - 0.05 * i, 0.3);
        cairo_arc(cr, w * (0.1 + 0.22 * i), h * 1.05, h * (0.35 + 0.04 * i), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 1, 0.85, 0.2);
    cairo_arc(cr, w * 0.85, h * 0.18, 60, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A button-like picture: rounded, shaded, transparent corners.
void paintButton(cairo_t* cr, int w, int h) {
    double r = std::min(w, h) * 0.2;
    // Starts the outline without a current point, so that the first arc is not joined to an
    // earlier position by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
    cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_radial(w * 0.4, h * 0.3, 0, w * 0.5, h * 0.5, std::max(w, h) * 0.7);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 0.8, 0.4, 1);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.8, 0.3, 0.1, 0.9);
    cairo_set_source(cr, shade);
    // The path is kept after the fill because the stroke below draws its rim along the same
    // outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.3, 0.1, 0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The brush: a 64 x 64 white round dot with a soft rim.
void paintDot(cairo_t* cr, int w, int h) {
    // For the 64-pixel brush the dot is solid out to 0.85 * 32 = 27.2 pixels from the centre and
    // fades to nothing at 32. The last stop also fills the corners, which therefore stay
    // transparent.
    cairo_pattern_t* dot = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(dot, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(dot, 0.85, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(dot, 1, 1, 1, 1, 0);
    cairo_set_source(cr, dot);
    cairo_paint(cr);
    cairo_pattern_destroy(dot);
}

// The extra reference is for the texture, so the surface remains the property of Pictures, which
// destroys its own reference later. The caller holds the returned texture and releases it, either
// once a sprite is made from it or at the end of its use.
Texture* textureOf(cairo_surface_t* surface) {
    cairo_surface_reference(surface);
    return Texture::createFromSurface(surface);
}

// Sides run from 64 to 256 and are the same on every run: sprite 4 gives 212 % 193 = 19, so 83
// pixels. As 193 is prime, no two of the forty sprites share a side.
int spriteSide(int i) { return 64 + (i * 53) % 193; }
// Centres, with y counted upwards: sprite 10 is in column 2 of row 1, at (330, 250). Many sprites
// are wider than the 120-unit step and overlap their neighbours, so all versions of the frame must
// draw them in index order.
Vec2 spritePlace(int i) { return {static_cast<float>(90 + (i % 8) * 120), static_cast<float>(120 + (i / 8) * 130)}; }
// Odd sprites are transformed: scaled, or turned.
bool spriteScaled(int i) { return i % 4 == 1; }
// Never true for an index that spriteScaled accepts, so of forty sprites ten are scaled, ten are
// turned and twenty are plain.
bool spriteTurned(int i) { return i % 4 == 3; }
// From 0.7 to 1.1 in steps of 0.1, never 0, which pictureFromFrame could not invert.
float spriteScale(int i) { return 0.7f + 0.1f * static_cast<float>(i % 5); }
// In degrees: sprite 11 gives 407 % 360 = 47.
float spriteTurn(int i) { return static_cast<float>((i * 37) % 360); }

// Brush stamps along a zig-zag, as a child draws: one begin and end per move.
void stampMove(RenderTexture* canvas, Sprite* brush, Vec2 from, Vec2 to) {
    canvas->begin();
    // Stamps lie one unit apart, counted back from `to`, so the last always lands exactly on `to`
    // and the first up to a unit short of `from`. From zigzag(0) = (40, 40) to zigzag(1) = (137,
    // 101) the distance is 114.6, which gives 115 stamps.
    float d = from.distance(to);
    for (int n = static_cast<int>(d); n >= 0; --n) {
        // A move of no length still leaves one stamp, at `to`; the test keeps 0 / 0 out of its
        // position.
        float t = d > 0 ? n / d : 0;
        brush->setPosition(to + (from - to) * t);
        brush->visit();
    }
    canvas->end();
}

// Points keep 40 units from the canvas edges: x stays in 40 to 917, y in 40 to 679. Most moves are
// short, but one that wraps crosses the canvas: step 9 to 10 takes x from 913 back to 132, about
// 784 stamps instead of 115.
Vec2 zigzag(int step) {
    float x = 40 + static_cast<float>((step * 97) % (kCanvasW - 80));
    float y = 40 + static_cast<float>((step * 61) % (kCanvasH - 80));
    return {x, y};
}

// ---- the representative screen ----

struct Pictures {
    cairo_surface_t* background = paintedSurface(kWindowW, kWindowH, paintBackground);
    cairo_surface_t* dot = paintedSurface(64, 64, paintDot);
    std::vector<cairo_surface_t*> sprites;
    // The sparkle's particles are the dot too, read from this file.
    std::string dotFile = (std::filesystem::temp_directory_path() / "render_bench_dot.png").string();
    // The member initialisers above run first, in the order declared, so `dot` and `dotFile` are
    // ready when the body writes the file that the particle system loads by name.
    Pictures() {
        for (int i = 0; i < kSprites; ++i) sprites.push_back(paintedSurface(spriteSide(i), spriteSide(i), paintButton));
        cairo_surface_write_to_png(dot, dotFile.c_str());
    }
    ~Pictures() {
        cairo_surface_destroy(background);
        cairo_surface_destroy(dot);
        for (cairo_surface_t* s : sprites) cairo_surface_destroy(s);
        std::filesystem::remove(dotFile);
    }
};

// Painted on the first call and shared by all benchmarks after it. The pictures and the dot's file
// last until the program exits, so painting is paid for once; a first call belongs before a timed
// loop, as it is now.
Pictures& pictures() {
    static Pictures all;
    return all;
}

// Read by the engine's particle system and by peerSparkle, so sizes, colours, speed and life
// change for both together. The angle variance does not: peerSparkle spreads its particles round
// the full circle by itself. The texture is left for buildScreen to fill in.
ParticleSystem::Config sparkleConfig() {
    ParticleSystem::Config sparkle;
    sparkle.maxParticles = kParticles;
    sparkle.emissionRate = kParticles;
    sparkle.life = 1.5f;
    sparkle.speed = 120;
    sparkle.angleVariance = 180;
    sparkle.startSize = 28;
    sparkle.startSizeVariance = 8;
    sparkle.endSize = 8;
    sparkle.startColor = {1, 0.8f, 0.3f, 1};
    sparkle.endColor = {1, 0.3f, 0.1f, 0.2f};
    return sparkle;
}

// Plain pointers into a scene that the director runs. A Screen releases nothing, and its pointers
// are of use only until Director::end().
struct Screen {
    Scene* scene = nullptr;
    RenderTexture* canvas = nullptr;
    TextLabel* labels[2] = {};
    ParticleSystem* particles = nullptr;
};

// The layer orders 0, 5, 10, 20 and 30 put background, canvas, sprites, labels and sparkle above
// one another. Both peers draw in that same sequence, so a change of order or position here has to
// be repeated in them.
Screen buildScreen() {
    Pictures& art = pictures();
    Screen screen;
    screen.scene = Scene::create();
    Layer* layer = Layer::create();
    screen.scene->addChild(layer);

    Texture* backgroundTexture = textureOf(art.background);
    Sprite* background = Sprite::createWithTexture(backgroundTexture);
    backgroundTexture->release();
    background->setPosition(kWindowW / 2.0f, kWindowH / 2.0f);
    layer->addChild(background, 0);

    screen.canvas = RenderTexture::create(kCanvasW, kCanvasH);
    screen.canvas->setPosition(512, 385);
    layer->addChild(screen.canvas, 5);
    Texture* dotTexture = textureOf(art.dot);
    Sprite* brush = Sprite::createWithTexture(dotTexture);
    dotTexture->release();
    brush->setColor({62, 141, 167});
    brush->setScale(0.9f);
    // Gives the canvas real strokes before any frame is timed. The brush is only a stamp and is
    // never added to the layer, so it does not appear in the frame itself.
    for (int i = 0; i < 30; ++i) stampMove(screen.canvas, brush, zigzag(i), zigzag(i + 1));

    for (int i = 0; i < kSprites; ++i) {
        Texture* texture = textureOf(art.sprites[i]);
        Sprite* sprite = Sprite::createWithTexture(texture);
        texture->release();
        sprite->setPosition(spritePlace(i));
        if (spriteScaled(i)) sprite->setScale(spriteScale(i));
        if (spriteTurned(i)) sprite->setRotation(spriteTurn(i));
        layer->addChild(sprite, 10);
    }

    screen.labels[0] = TextLabel::create("Drawing saved successfully", "Arial Rounded MT Bold", 30);
    screen.labels[0]->setPosition(512, 464);
    screen.labels[1] = TextLabel::create("1/8", "Arial Rounded MT Bold", 20);
    screen.labels[1]->setPosition(512, 40);
    screen.labels[1]->setColor({255, 0, 0});
    for (TextLabel* label : screen.labels) layer->addChild(label, 20);

    ParticleSystem::Config sparkle = sparkleConfig();
    sparkle.texture = art.dotFile;
    screen.particles = ParticleSystem::createWithConfig(sparkle);
    screen.particles->setPosition(600, 400);
    layer->addChild(screen.particles, 30);
    return screen;
}

// A clean director (its teardown drains the pool) running the screen.
Screen startScreen() {
    Director& director = Director::instance();
    director.end();
    director.setFrameSize(kWindowW, kWindowH);
    director.setDesignResolution(kWindowW, kWindowH);
    // Built only after end(): draining the pool later would let go of new nodes that nothing holds
    // yet.
    Screen screen = buildScreen();
    director.runWithScene(screen.scene);
    // Long enough for the sparkle to be full.
    for (int i = 0; i < 150; ++i) director.step(1.0f / 60);
    return screen;
}

// ---- (a) one frame ----

// The sparkle as the peers draw it: the engine's particles are born one after
// another, so at any time their ages spread over a life; the peers take the
// same spread of ages, sizes, colours and places from the same description.
struct PeerParticle {
    // The centre in scene units with y upwards, the side in pixels, and a colour not yet
    // multiplied by its alpha.
    double x, y, size, r, g, b, a;
};

std::vector<PeerParticle> peerSparkle(Vec2 source) {
    const ParticleSystem::Config c = sparkleConfig();
    std::vector<PeerParticle> sparkle;
    for (int i = 0; i < kParticles; ++i) {
        // Ages at the middle of 150 equal slices of a life, from 0.003 to 0.997, so none is
        // exactly newborn or dead.
        double t = (i + 0.5) / kParticles;
        // Multiples of the golden ratio's fraction scatter the start sizes evenly without a random
        // generator, so every run draws the same sparkle. The result lies from -1 up to 1:
        // particle 0 gives -1 and a start size of 20, particle 1 gives 0.236 and about 29.9.
        double spread = 2 * std::fmod(i * 0.6180339887, 1.0) - 1;
        double start = c.startSize + c.startSizeVariance * spread;
        // Steps of 2.399 radians, about 137.5 degrees, keep successive particles from lining up in
        // spokes. The reach grows with age to nearly 120 * 1.5 = 180 units.
        double angle = i * 2.399, reach = c.speed * c.life * t;
        auto mix = [t](float from, float to) { return from + (to - from) * t; };
        sparkle.push_back({source.x + reach * std::cos(angle), source.y + reach * std::sin(angle),
                           start + (c.endSize - start) * t, mix(c.startColor.r, c.endColor.r),
                           mix(c.startColor.g, c.endColor.g), mix(c.startColor.b, c.endColor.b),
                           mix(c.startColor.a, c.endColor.a)});
    }
    return sparkle;
}

// What both peers draw besides the pictures: the canvas and label pictures
// of the engine's screen, the sparkle, and the dot weighted by its own alpha
// once more, as the additive blend needs.
struct PeerScene {
    // Must stay the first member: startScreen ends the director and drains the pool before
    // building, and `sparkle` below reads the position of this screen's particles.
    Screen screen = startScreen();
    Texture* dot = textureOf(pictures().dot);
    // The destructor releases `dot` but not this surface, so use it only while `dot` is held.
    cairo_surface_t* squaredDot = dot->variant(kWhite, true);
    RenderedText labelText[2];
    Color3B labelColors[2] = {kWhite, {255, 0, 0}};
    std::vector<PeerParticle> sparkle = peerSparkle(screen.particles->position());
    PeerScene() {
        // Text shaped once, as a label keeps it.
        for (int i = 0; i < 2; ++i)
            labelText[i] = renderText(screen.labels[i]->text(), resolveFont("Arial Rounded MT Bold"),
                                      screen.labels[i]->fontSize(), Size{}, TextAlignment::Center);
    }
    ~PeerScene() {
        for (RenderedText& text : labelText) cairo_surface_destroy(text.surface);
        dot->release();
        Director::instance().end();
    }
    // Top-left corner of a label's picture in the frame.
    Vec2 labelCorner(int i) const {
        // A label's position is its centre with y upwards, while the peers need the top-left
        // corner with y downwards. A 100 x 24 picture at (512, 40) starts at (462, 716).
        Vec2 at = screen.labels[i]->position();
        return {at.x - labelText[i].size.width / 2, kWindowH - at.y - labelText[i].size.height / 2};
    }
};

// The same picture with cairo calls written out by hand.
void BM_FrameDirect(benchmark::State& state) {
    Pictures& art = pictures();
    PeerScene peer;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWindowW, kWindowH);
    cairo_surface_t* canvas = peer.screen.canvas->surface();
    for (auto _ : state) {
        // A fresh context for each pass, its cost included in the time, starts without the
        // additive operator that the previous pass ended with.
        cairo_t* cr = cairo_create(frame);
        // The source operator overwrites the previous pass's pixels instead of blending with them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(cr, art.background, 0, 0);
        cairo_paint(cr);
        // The canvas is centred at (512, 385), so its left edge is at 512 - 479 = 33 and its
        // bottom at 385 - 360 = 25, which puts its top 768 - 25 - 720 = 23 pixels down.
        // BM_FramePixman repeats these numbers; all must follow buildScreen.
        cairo_set_source_surface(cr, canvas, 33, kWindowH - 25 - kCanvasH);
        cairo_paint(cr);
        for (int i = 0; i < kSprites; ++i) {
            Vec2 at = spritePlace(i);
            double half = spriteSide(i) / 2.0;
            cairo_save(cr);
            // The origin moves to the sprite's centre before scaling and turning, and the picture
            // is then placed at minus half its side, so both act about the centre.
            cairo_translate(cr, at.x, kWindowH - at.y);
            if (spriteScaled(i)) cairo_scale(cr, spriteScale(i), spriteScale(i));
            if (spriteTurned(i)) cairo_rotate(cr, spriteTurn(i) * M_PI / 180);
            cairo_set_source_surface(cr, art.sprites[i], -half, -half);
            // Each cairo_set_source_surface call makes a new pattern, so the filter has to be set
            // again for every sprite.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        for (int i = 0; i < 2; ++i) {
            Color3B c = peer.labelColors[i];
            Vec2 corner = peer.labelCorner(i);
            cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
            // Only the alpha of the label's picture counts here; the colour comes from the source
            // set above.
            cairo_mask_surface(cr, peer.labelText[i].surface, corner.x, corner.y);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        for (const PeerParticle& p : peer.sparkle) {
            cairo_save(cr);
            // Moves to the particle's top-left corner, and the scale then shrinks the 64-pixel dot
            // to the particle's size: 0.25 for a size of 16.
            cairo_translate(cr, p.x - p.size / 2, kWindowH - p.y - p.size / 2);
            cairo_scale(cr, p.size / 64, p.size / 64);
            // Cairo multiplies the colour by this alpha once; squaring it adds the second
            // weighting that squaredDot already has for the dot. At alpha 0.2 a colour counts for
            // 0.04.
            cairo_set_source_rgba(cr, p.r, p.g, p.b, p.a * p.a);
            cairo_pattern_t* mask = cairo_pattern_create_for_surface(peer.squaredDot);
            cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
            cairo_mask(cr, mask);
            cairo_pattern_destroy(mask);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(frame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame));
    }
    cairo_surface_destroy(frame);
}
BENCHMARK(BM_FrameDirect)->Unit(benchmark::kMillisecond);

// The same picture with pixman, the compositing library under cairo, called directly.
struct PixmanImage {
    // Wraps the surface's own pixels without copying them, so the surface must exist for as long
    // as the image is drawn from or into. PIXMAN_a8r8g8b8 has the same layout as cairo's ARGB32,
    // premultiplied.
    pixman_image_t* image;
    explicit PixmanImage(cairo_surface_t* surface)
        : image(pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(surface),
                                         cairo_image_surface_get_height(surface),
                                         reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
                                         cairo_image_surface_get_stride(surface))) {}
    ~PixmanImage() { pixman_image_unref(image); }
    // A copy would drop the same pixman reference twice.
    PixmanImage(const PixmanImage&) = delete;
    PixmanImage& operator=(const PixmanImage&) = delete;
};

// Frame pixels to picture pixels: the inverse of a move to `at`, a scale and a turn about the picture's centre.
pixman_transform_t pictureFromFrame(Vec2 at, double half, double scale, double degrees) {
    pixman_f_transform_t forward;
    // Each call adds its step after the earlier ones: the picture's centre goes to the origin, is
    // scaled and turned there, then moved to its place in the frame. Another order would turn it
    // about a corner or scale its position.
    pixman_f_transform_init_translate(&forward, -half, -half);
    pixman_f_transform_scale(&forward, nullptr, scale, scale);
    double radians = degrees * M_PI / 180;
    pixman_f_transform_rotate(&forward, nullptr, std::cos(radians), std::sin(radians));
    pixman_f_transform_translate(&forward, nullptr, at.x, kWindowH - at.y);
    pixman_f_transform_t inverse;
    // Pixman asks, for each frame pixel, where to read in the picture, hence the inverse. With a
    // side of 64 and a scale of 2, a pixel 10 to the right of the centre reads at 32 + 5 = 37.
    pixman_f_transform_invert(&inverse, &forward);
    pixman_transform_t fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &inverse);
    return fixed;
}

void BM_FramePixman(benchmark::State& state) {
    Pictures& art = pictures();
    PeerScene peer;
    cairo_surface_t* frameSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWindowW, kWindowH);
    PixmanImage frame(frameSurface), background(art.background), canvas(peer.screen.canvas->surface()),
        dot(peer.squaredDot);
    // Held by pointer because a PixmanImage can be neither copied nor moved.
    std::vector<std::unique_ptr<PixmanImage>> sprites;
    for (cairo_surface_t* sprite : art.sprites) sprites.push_back(std::make_unique<PixmanImage>(sprite));
    std::unique_ptr<PixmanImage> labels[2] = {std::make_unique<PixmanImage>(peer.labelText[0].surface),
                                              std::make_unique<PixmanImage>(peer.labelText[1].surface)};
    // A pixman filter stays with its image, so it is set once, outside the timed loop.
    pixman_image_set_filter(dot.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto& sprite : sprites) pixman_image_set_filter(sprite->image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Pixman takes premultiplied 16-bit channels: red 1 at alpha 0.5 becomes 32767 in both red and
    // alpha. The caller must unref the returned image.
    auto solid = [](double r, double g, double b, double a) {
        pixman_color_t colour{static_cast<uint16_t>(r * a * 65535), static_cast<uint16_t>(g * a * 65535),
                              static_cast<uint16_t>(b * a * 65535), static_cast<uint16_t>(a * 65535)};
        return pixman_image_create_solid_fill(&colour);
    };
    pixman_image_t* black = solid(0, 0, 0, 1);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, black, nullptr, frame.image, 0, 0, 0, 0, 0, 0, kWindowW, kWindowH);
        pixman_image_composite32(PIXMAN_OP_OVER, background.image, nullptr, frame.image, 0, 0, 0, 0, 0, 0, kWindowW,
                                 kWindowH);
        pixman_image_composite32(PIXMAN_OP_OVER, canvas.image, nullptr, frame.image, 0, 0, 0, 0, 33,
                                 kWindowH - 25 - kCanvasH, kCanvasW, kCanvasH);
        for (int i = 0; i < kSprites; ++i) {
            Vec2 at = spritePlace(i);
            int side = spriteSide(i);
            pixman_image_t* image = sprites[static_cast<std::size_t>(i)]->image;
            // Plain sprites are copied at whole pixels without sampling. Sprite 4, of side 83 at x
            // = 570, starts at 528.5, rounded to 529.
            if (!spriteScaled(i) && !spriteTurned(i)) {
                int x = static_cast<int>(std::lround(at.x - side / 2.0));
                int y = static_cast<int>(std::lround(kWindowH - at.y - side / 2.0));
                pixman_image_set_transform(image, nullptr);
                pixman_image_composite32(PIXMAN_OP_OVER, image, nullptr, frame.image, 0, 0, 0, 0, x, y, side, side);
                continue;
            }
            double scale = spriteScaled(i) ? spriteScale(i) : 1, turn = spriteTurned(i) ? spriteTurn(i) : 0;
            pixman_transform_t transform = pictureFromFrame(at, side / 2.0, scale, turn);
            pixman_image_set_transform(image, &transform);
            // The turned picture's reach: its diagonal, about its centre.
            int reach = static_cast<int>(std::ceil(side * scale * M_SQRT2 / 2)) + 1;
            // Sprite 1, of side 117 at scale 0.8, has a reach of 67 + 1 = 68, so the 136-pixel
            // square around (210, 648) starts at (142, 580).
            int x = static_cast<int>(at.x) - reach, y = static_cast<int>(kWindowH - at.y) - reach;
            // The square's corner is passed as the source position too, because the transform
            // expects frame coordinates. Pixels that fall outside the picture read as transparent
            // and leave the frame unchanged.
            pixman_image_composite32(PIXMAN_OP_OVER, image, nullptr, frame.image, x, y, 0, 0, x, y, 2 * reach,
                                     2 * reach);
        }
        for (int i = 0; i < 2; ++i) {
            Color3B c = peer.labelColors[i];
            Vec2 corner = peer.labelCorner(i);
            pixman_image_t* colour = solid(c.r / 255.0, c.g / 255.0, c.b / 255.0, 1);
            pixman_image_composite32(PIXMAN_OP_OVER, colour, labels[i]->image, frame.image, 0, 0, 0, 0,
                                     static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)),
                                     static_cast<int>(peer.labelText[i].size.width),
                                     static_cast<int>(peer.labelText[i].size.height));
            pixman_image_unref(colour);
        }
        for (const PeerParticle& p : peer.sparkle) {
            pixman_image_t* colour = solid(p.r, p.g, p.b, p.a * p.a);
            pixman_transform_t transform;
            // Again from frame to picture, so the factor is the reverse of cairo's: 4 for a size
            // of 16. Sizes run from the start size down towards 8 and never reach 0.
            pixman_transform_init_scale(&transform, pixman_double_to_fixed(64 / p.size),
                                        pixman_double_to_fixed(64 / p.size));
            pixman_image_set_transform(dot.image, &transform);
            // The mask is read from its own corner, so particles sit at whole pixels. Rounding
            // down and adding one to the side keeps the last partial row and column: a size of
            // 15.5 composites 17 pixels.
            int x = static_cast<int>(std::floor(p.x - p.size / 2)), y = static_cast<int>(std::floor(kWindowH - p.y - p.size / 2));
            int side = static_cast<int>(std::ceil(p.size)) + 1;
            pixman_image_composite32(PIXMAN_OP_ADD, colour, dot.image, frame.image, 0, 0, 0, 0, x, y, side, side);
            pixman_image_unref(colour);
        }
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frameSurface));
    }
    pixman_image_unref(black);
    // The image wrappers are destroyed after this, at the end of the function, but they only drop
    // their pixman references and leave the pixels alone.
    cairo_surface_destroy(frameSurface);
}
BENCHMARK(BM_FramePixman)->Unit(benchmark::kMillisecond);

// The engine's frame; its counters are its time over each peer's, from the same run.
void BM_FrameEngine(benchmark::State& state) {
    Screen screen = startScreen();
    for (auto _ : state) Director::instance().step(1.0f / 60);
    state.counters["particles"] = screen.particles->particleCount();
    // The library may call this function several times while it settles the iteration count;
    // repeating the call just stores the same entry again. Both names must match the registered
    // ones exactly.
    compareWithPeer("BM_FrameEngine", "BM_FrameDirect", "over_direct");
    compareWithPeer("BM_FrameEngine", "BM_FramePixman", "over_pixman");
    Director::instance().end();
}
// Registered after both peers, because the reporter can only divide by medians it has already
// received. A filter that leaves a peer out leaves out its counter too.
BENCHMARK(BM_FrameEngine)->Unit(benchmark::kMillisecond);

// ---- (b) brush stamping ----

void BM_BrushStamping(benchmark::State& state) {
    // Benchmark arguments are integers, so the scale comes in tenths: 3 is 0.3, a stamp of about
    // 19 pixels, and 15 is 1.5, a stamp of 96.
    float scale = static_cast<float>(state.range(0)) / 10;
    RenderTexture* canvas = RenderTexture::create(kCanvasW, kCanvasH);
    canvas->retain();
    Layer* screen = Layer::create();
    screen->retain();
    Texture* dotTexture = textureOf(pictures().dot);
    Sprite* brush = Sprite::createWithTexture(dotTexture);
    dotTexture->release();
    brush->setScale(scale);
    brush->setColor({62, 141, 167});
    screen->addChild(brush, -1);
    // Empties the pool before timing starts. The canvas and the layer are retained above and the
    // layer holds the brush, so all three outlast the drain.
    AutoreleasePool::instance().drain();

    int step = 0;
    long stamps = 0;
    for (auto _ : state) {
        Vec2 from = zigzag(step), to = zigzag(step + 1);
        stampMove(canvas, brush, from, to);
        // The same count as stampMove's loop, end stamp included, so the reported items per second
        // are stamps.
        stamps += static_cast<long>(from.distance(to)) + 1;
        ++step;
    }
    state.SetItemsProcessed(stamps);
    screen->release();
    canvas->release();
}
BENCHMARK(BM_BrushStamping)->Arg(3)->Arg(15)->ArgName("scale_x10")->MinTime(2.0);

// ---- (c) PNG export ----

// The peer: plain libpng at zlib level 1 with its own choice of filters.
// Without C++ objects in this frame: libpng leaves it by longjmp on error.
bool encodeWithLibpng(std::FILE* file, const unsigned char* data, int stride, int width, int height,
                      unsigned char* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // If a libpng call below fails, control returns to this setjmp with a non-zero value and takes
    // the cleanup branch. The info test comes first, so a failed allocation goes there directly.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Cairo's pixels are premultiplied and PNG's are not, so each row is converted into the
        // caller's buffer, which must hold width * 4 bytes.
        unpremultiplyRow(reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), row,
                         width);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writePngWithLibpng(cairo_surface_t* surface, const std::string& path) {
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // The buffer belongs to this function, not the encoder, whose frame a longjmp may leave
    // without running destructors.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    bool ok = encodeWithLibpng(file, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                               width, height, row.data());
    // Closing comes first in the test, so the file is closed even when encoding failed, and an
    // error while writing the last buffered bytes also counts as failure.
    return std::fclose(file) == 0 && ok;
}

// A window-sized capture of the representative screen, as the game saves one.
struct Capture {
    // Declared before `picture` on purpose: startScreen drains the pool, which would take away a
    // render texture created earlier and not yet retained.
    Screen screen = startScreen();
    RenderTexture* picture = RenderTexture::create(kWindowW, kWindowH);
    std::string path = (std::filesystem::temp_directory_path() / "render_bench_export.png").string();
    Capture() {
        picture->retain();
        picture->begin();
        screen.scene->visit();
        picture->end();
    }
    ~Capture() {
        std::filesystem::remove(path);
        picture->release();
        Director::instance().end();
    }
};

// The peer, first: plain libpng on the same picture.
void BM_PngExportLibpngLevel1(benchmark::State& state) {
    Capture capture;
    for (auto _ : state) writePngWithLibpng(capture.picture->surface(), capture.path);
    // Read here because Capture's destructor removes the file.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(capture.path));
}
// The minimum time is added to the name the library prints, but the reporter's nameOf leaves it
// out, so BM_PngExport finds this peer by its plain name.
BENCHMARK(BM_PngExportLibpngLevel1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PngExport(benchmark::State& state) {
    Capture capture;
    // One untimed export by the peer gives the size to compare with. It has to be measured before
    // the loop, which writes to the same path.
    writePngWithLibpng(capture.picture->surface(), capture.path);
    const double peerBytes = static_cast<double>(std::filesystem::file_size(capture.path));
    for (auto _ : state) capture.picture->saveToFile(capture.path);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(capture.path));
    // Above 1 the engine's file is the larger: 1.1 means ten percent more bytes than the peer's.
    state.counters["bytes_vs_libpng_level1"] = state.counters["bytes"] / peerBytes;
    compareWithPeer("BM_PngExport", "BM_PngExportLibpngLevel1", "time_vs_libpng_level1");
}
BENCHMARK(BM_PngExport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Created after Initialize, since its constructor asks the library for the display reporter
    // that the parsed command line selects.
    PeerRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
