#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class Node;
class RichText;
}  // namespace engine

// Builds a multi-line label whose lines mix colours: push coloured runs, break lines, then
// create the node. The lines are centred on x = 0 and stacked upwards from the last.
class KivRichLabelCreator {
public:
    struct Content {
        bool newLine = false;
        std::string text;
        engine::Color3B color;
    };

    static constexpr const char* kFontFile = "fonts/SkipStd-B.ttf";

    void push(const std::string& text, const engine::Color3B& color);
    void pushNewLine();
    const std::vector<Content>& getContents() const { return contents_; }

    // A new node (autoreleased) holding one rich text per line; empty when nothing was pushed.
    engine::Node* createLabel(int fontSize) const;

private:
    std::vector<engine::RichText*> buildLines(int fontSize) const;

    std::vector<Content> contents_;
};
