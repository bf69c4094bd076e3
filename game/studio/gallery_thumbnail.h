#pragma once

#include <string>

#include "engine/render/texture.h"

// What a gallery frame shows of a slot: its drawing at a quarter of its size.
// A small copy is kept beside the drawing, named after the drawing's length
// and checksum, so that each copy belongs to one content of its slot: after a
// save over the slot, or a kill between the drawing and its copy, the names
// no longer agree and the copy is made again from the drawing (decoded,
// shrunk and freed at once, so forty drawings never fill memory).
namespace gallery_thumbnail {

// Each side of a window-sized drawing is this many times the thumbnail's.
inline constexpr int kReduction = 4;
// What a frame holds, in pixels shown one to one: a quarter of the window.
// A drawing of any other size is shrunk by a whole factor to fit within it.
inline constexpr engine::ImageSize kFrameBox{256, 192};

// The name of the copy kept for this content of the slot:
// "Photo_click_7.png.146013-1a2b3c4d.thumbnail" for a drawing of 146013 bytes.
std::string copyName(int slot, const std::string& drawing);

// The slot's thumbnail, or null, with a log line saying why, when its
// drawing is missing or unreadable. A kept copy is used only when it has the
// very size this makes of the drawing. Not retained for the caller.
engine::Texture* load(int slot);

}  // namespace gallery_thumbnail
