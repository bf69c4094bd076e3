#pragma once

#include "engine/scene/node.h"

namespace engine {

// The root of what the director shows; its size is the window size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string className() const override { return "Scene"; }
};

}  // namespace engine
