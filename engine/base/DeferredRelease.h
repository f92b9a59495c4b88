#pragma once

namespace engine {

class Ref;

// Releases the values held by containers without recursing: while one release is running, the
// values that dying containers let go of are queued and released by the outermost call, so a
// deeply nested structure is freed at a constant stack depth. Main thread only.
class DeferredRelease {
public:
    static void release(Ref* object);
};

}  // namespace engine
