#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references given up by autorelease() until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
