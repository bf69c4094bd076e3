#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// Ordered list of points made with a capacity; it grows past it when needed.
class PointArray : public Ref {
public:
    static PointArray* create(std::size_t capacity);  // autoreleased
    static PointArray* createOwned(std::size_t capacity);  // caller holds the one reference

    void add(Vec2 point) { points_.push_back(point); }
    Vec2 get(std::size_t index) const { return index < points_.size() ? points_[index] : Vec2{}; }
    // Removes one entry; the ones after it move down by one.
    void removeAt(std::size_t index);
    std::size_t count() const { return points_.size(); }
    std::size_t capacity() const { return capacity_; }
    const std::vector<Vec2>& points() const { return points_; }

private:
    explicit PointArray(std::size_t capacity) : capacity_(capacity) { points_.reserve(capacity); }
    std::vector<Vec2> points_;
    std::size_t capacity_;
};

}  // namespace engine
