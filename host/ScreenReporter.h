#pragma once

#include <cstdio>
#include <string>

namespace engine {
class Node;
}

// Prints a line whenever the game shows another screen: the layout name of the running scene's
// root, or its class when the layout gave it no name.
class ScreenReporter {
public:
    explicit ScreenReporter(std::FILE* out) : out_(out) {}

    // Looks at the running scene (the incoming one during a fade); called after every frame.
    void update();

    static std::string describe(const engine::Node* root);

private:
    std::FILE* out_;
    const engine::Node* lastRoot_ = nullptr;  // identity only
};
