#pragma once

#include <cstdio>
#include <string>

namespace engine {
class Node;
}

// Prints "progress: T" whenever the shown download progress (the text of the layout member
// "percentageLabel") changes to a new, non-empty text. It holds the label until its screen has
// gone, so the last text a screen showed is printed before the next screen is. Main thread only.
class ProgressReporter {
public:
    explicit ProgressReporter(std::FILE* out) : out_(out) {}
    ~ProgressReporter();

    // Called after every frame, before the screen report.
    void update();

private:
    std::FILE* out_;
    engine::Node* label_ = nullptr;  // retained while held
    std::string lastText_;
};
