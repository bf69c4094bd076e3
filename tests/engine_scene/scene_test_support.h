#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/blend.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {
class Scene;
class Texture;
}  // namespace engine

namespace scene_test {

inline constexpr float kFrame = 1.0f / 60;

// One premultiplied pixel as stored: what the blend rules are written in.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& p);
Pixel pixelAt(cairo_surface_t* surface, int x, int y);
void expectNear(const Pixel& actual, const Pixel& expected, int tolerance, const std::string& where);
// The GL rule on the tinted premultiplied source: colour = src * sf + dst * df, clamped.
Pixel glBlend(Pixel texel, Pixel dst, engine::Color3B tint, uint8_t opacity, engine::BlendFunc blend);
// Pixels with any alpha in the surface.
int coveredPixels(cairo_surface_t* surface);

// A picture of w x h filled by `paint(x, y)` (premultiplied), owned by the caller.
cairo_surface_t* makeSurface(int w, int h, const std::function<Pixel(int x, int y)>& paint);
// Every pixel of the surface set to `paint(x, y)`.
void paintSurface(cairo_surface_t* surface, const std::function<Pixel(int x, int y)>& paint);
// A ground of every alpha and colour to draw over.
Pixel groundPixel(int x, int y);
// The largest difference of one channel between two surfaces of one size.
int worstDifference(cairo_surface_t* a, cairo_surface_t* b);
void writePng(cairo_surface_t* surface, const std::string& path);
engine::Texture* makeTexture(int w, int h, Pixel fill);  // one reference for the caller
// A JPEG of one colour, written with libjpeg.
void writeJpeg(const std::string& path, int w, int h, engine::Color3B colour);

// Log lines the engine wrote while the object lived.
class LogLines {
public:
    LogLines();
    ~LogLines();
    const std::vector<std::string>& lines() const { return lines_; }
    int count(const std::string& text) const;

private:
    std::vector<std::string> lines_;
};

// A clean director running one empty scene, and a fresh asset directory.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void frames(int count, float dt = kFrame);
    std::string assetFile(const std::string& name) const { return assets_ + name; }

    engine::Scene* scene = nullptr;

private:
    std::string assets_;
};

}  // namespace scene_test
