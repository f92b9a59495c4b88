#pragma once

#include <cstdio>
#include <string>

namespace engine {
class Node;
}

// Prints a line whenever the game shows another screen: the layout name of the running scene's
// root, or its class when the layout gave it no name. A scene left empty by a move to a layout
// that has no file yet is named by that layout.
class ScreenReporter {
public:
    explicit ScreenReporter(std::FILE* out) : out_(out) {}

    // Looks at the running scene (the incoming one during a fade); called after every frame.
    void update();

    // The running scene's root (the incoming scene's during a fade), or the scene when it is
    // empty; null when no scene runs.
    static const engine::Node* root();
    // What update prints for the screen now shown; "" when there is none.
    static std::string current();
    // True when no fade runs and input reaches the screen.
    static bool takesInput();
    static std::string describe(const engine::Node* root);

private:
    std::FILE* out_;
    const engine::Node* lastRoot_ = nullptr;  // identity only
};
