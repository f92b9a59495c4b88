#pragma once

#include <cstdio>
#include <string>

// Prints "progress: T" whenever the shown download progress (the text of the layout member
// "percentageLabel") changes to a new, non-empty text.
class ProgressReporter {
public:
    explicit ProgressReporter(std::FILE* out) : out_(out) {}

    // Called after every frame.
    void update();

private:
    std::FILE* out_;
    std::string lastText_;
};
