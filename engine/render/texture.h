#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Pixels in memory: a cairo ARGB32 image surface (premultiplied alpha),
// row 0 at the top of the picture.
class Texture : public Ref {
public:
    // Loads a PNG or JPEG file; null (and one log line) when it cannot be read.
    static Texture* createFromFile(const std::string& path);
    // Takes over one reference of a cairo image surface.
    static Texture* createFromSurface(cairo_surface_t* surface);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    cairo_surface_t* surface() const { return surface_; }
    const std::string& path() const { return path_; }

    ~Texture() override;

private:
    Texture(cairo_surface_t* surface, std::string path);
    cairo_surface_t* surface_;
    int width_, height_;
    std::string path_;
};

// Decoding helpers for PNG and JPEG into premultiplied ARGB32 surfaces.
cairo_surface_t* loadImageSurface(const std::string& path);

}  // namespace engine
