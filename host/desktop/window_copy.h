#pragma once

#include <SDL.h>

#include "engine/render/transformed_draw.h"
#include "host/desktop/letterbox.h"

typedef struct _cairo_surface cairo_surface_t;

// Copies a part of the game's frame (premultiplied ARGB32; the box in its
// pixels) into the letterbox on a window's surface, scaled to the box with a
// bilinear filter, and returns the window pixels it wrote. Each window pixel
// comes out the same whichever part is copied, so copying only what changed
// leaves what a whole copy would.
SDL_Rect copyFramePart(cairo_surface_t* frame, const engine::PixelBox& part, SDL_Surface* window,
                       const Letterbox& box);
