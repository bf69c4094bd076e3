#pragma once

#include <string>

#include "engine/scene/node.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Sprite;
class Texture;

// An off-screen RGBA picture that nodes can be drawn into, shown as a node
// centred on its position. Between begin() and end() nodes drawn with visit()
// land in it using their own transform only; its point (0,0) is its lower-left
// pixel corner and (w,h) the upper right. Usable between frames (from a timer
// or an action callback).
class RenderTexture : public Node {
public:
    // Transparent when created.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();  // keeps the content
    void end();
    void clear(Color4F color);
    // The pixels, upright (row 0 is the top), premultiplied ARGB32. The render
    // texture owns them: take a cairo reference (or a copy) to keep them.
    cairo_surface_t* surface() const;
    // Writes a PNG with alpha; false (and a log line) on failure.
    bool saveToFile(const std::string& path) const;
    // The sprite that shows the picture (its texture is the live surface).
    Sprite* sprite() const { return sprite_; }
    int pixelsWide() const;
    int pixelsHigh() const;

    void visit() override;
    void draw() override;
    std::string className() const override { return "RenderTexture"; }

private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);
    Texture* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    bool drawingInto_ = false;  // between begin() and end()
};

}  // namespace engine
