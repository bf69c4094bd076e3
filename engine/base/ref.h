#pragma once

namespace engine {

// Intrusive reference count shared by every engine object. A new object starts
// at one; autorelease() hands that reference to the pool drained after each frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned references_ = 1;
};

// Drops a reference when it goes out of scope; for objects a caller owns briefly.
template <class T>
void releaseIfSet(T*& object) {
    if (object) {
        object->release();
        object = nullptr;
    }
}

}  // namespace engine
