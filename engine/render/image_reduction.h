#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Texture;

// The picture of an image file shrunk by a whole factor: each block of
// factor x factor pixels becomes their average, taken on premultiplied
// pixels so that no colour bleeds out of clear ones; the blocks along the
// right and bottom edges average what they hold. The full picture is freed
// before this returns. Null when the file cannot be read or the factor is
// below 1. The texture is the caller's (one reference).
Texture* loadReducedTexture(const std::string& path, int factor);
// The same for a picture in memory, which stays the caller's.
Texture* reducedTexture(cairo_surface_t* picture, int factor);

}  // namespace engine
