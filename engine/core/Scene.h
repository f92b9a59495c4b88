#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of a screen's tree. Its content size is the window size and its position is its
// lower-left corner.
class Scene : public Node {
public:
    static Scene* create();

    Scene();
    bool init() override;
};

}  // namespace engine
