#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// One finger, for its whole life from down to up or cancel. Locations are in
// window coordinates: design units, origin at the lower left.
class Touch : public Ref {
public:
    explicit Touch(int id) : id_(id) {}
    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }

    void begin(Vec2 at) { location_ = previous_ = at; }
    void moveTo(Vec2 at) {
        previous_ = location_;
        location_ = at;
    }

private:
    int id_;
    Vec2 location_, previous_;
};

}  // namespace engine
