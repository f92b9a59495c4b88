#pragma once

#include <vector>

namespace engine {

class Ref;

// The frame's autorelease pool, drained in the last step of every frame. An object autoreleased
// while the pool drains goes into the next drain.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void addObject(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
