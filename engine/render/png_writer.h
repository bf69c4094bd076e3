#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Writes an ARGB32 surface as an RGBA PNG (alpha kept, colours taken out of
// premultiplication) into a new file at path: a file or link already there is
// replaced, never written through. Fast compression with one fixed filter:
// saving a drawing must not stall a frame. False on failure, with the
// reason (the system's, for a file that cannot be written) in `problem`.
bool writePng(cairo_surface_t* surface, const std::string& path, std::string* problem = nullptr);

// Premultiplied ARGB32 pixels to the straight RGBA bytes a PNG keeps.
void unpremultiplyRow(const uint32_t* in, unsigned char* out, int width);

}  // namespace engine
