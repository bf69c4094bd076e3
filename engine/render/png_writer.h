#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Writes an ARGB32 surface as an RGBA PNG (alpha kept, colours taken out of
// premultiplication) into a new file at path: a file or link already there is
// replaced, never written through. Fast compression: saving a drawing must not
// stall a frame.
bool writePng(cairo_surface_t* surface, const std::string& path);

}  // namespace engine
