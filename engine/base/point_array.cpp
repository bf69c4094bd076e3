/*
 * Both ways to make the array start with one reference, held by the pool or by the caller; removal
 * past the end does nothing.
 */
#include "engine/base/point_array.h"

namespace engine {

PointArray* PointArray::create(std::size_t capacity) {
    auto* array = new PointArray(capacity);
    array->autorelease();
    return array;
}

PointArray* PointArray::createOwned(std::size_t capacity) { return new PointArray(capacity); }

void PointArray::removeAt(std::size_t index) {
    if (index < points_.size()) points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace engine
