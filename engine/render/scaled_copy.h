#pragma once

#include "engine/base/geometry.h"

namespace engine {

class Texture;

// A rectangle of a texture drawn once into a new texture of `width` x
// `height` pixels: scaled, tinted, its centre at the picture's centre moved by
// `centreShift` pixels (x right, y down). Shrinking averages the texels each
// pixel covers, so a rim a few texels wide stays a smooth ramp at any size;
// point sampling would leave it jagged. A brush stamp made this way is copied
// at whole pixels afterwards. Null (nothing logged) when it cannot be made.
// The caller owns the one reference of the result.
Texture* makeScaledCopy(const Texture* texture, const Rect& source, Vec2 scale, Color3B tint, Vec2 centreShift,
                        int width, int height);

}  // namespace engine
