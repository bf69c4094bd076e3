/*
 * Objects delete themselves when their count reaches zero, and a shared pool holds references
 * whose release is put off until it is drained.
 */
#include "engine/base/ref.h"

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"

namespace engine {

void Ref::retain() { ++references_; }

void Ref::release() {
    if (references_ == 0) {
        log("release of an object already freed");
        return;
    }
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

// The pool takes over a reference without retaining, so an object added twice is released twice.
void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

bool AutoreleasePool::contains(const Ref* object) const {
    for (const Ref* held : objects_)
        if (held == object) return true;
    return false;
}

// Objects added during a batch land in the emptied list, and the loop runs until none are left.
void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others: swap first.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

}  // namespace engine
