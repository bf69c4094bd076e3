#include "Classes/StrokeCanvas.h"

#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

int stamp_stroke(engine::RenderTexture* canvas, engine::Sprite* brush, engine::Vec2 current, engine::Vec2 previous,
                 engine::Vec2 offset) {
    // A still finger costs nothing, not even a begin and end of the canvas.
    if (!canvas || !brush || current == previous) return 0;
    canvas->begin();
    const int stamps = for_each_stamp(current, previous, offset, [brush](float x, float y) {
        brush->setPosition(x, y);
        brush->visit();
    });
    canvas->end();
    return stamps;
}
