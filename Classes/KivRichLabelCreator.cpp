/*
 * Collects coloured runs and line breaks in order, then turns them into one rich text per line and
 * stacks those under a single node. Building leaves the collected contents untouched, so
 * createLabel() can be called again, for instance with another font size.
 */
#include "Classes/KivRichLabelCreator.h"

#include <cstdint>

#include "engine/core/Node.h"
#include "engine/ui/RichElementText.h"
#include "engine/ui/RichText.h"

namespace {

constexpr int kElementTag = 0;
constexpr std::uint8_t kOpaque = 255;

}  // namespace

void KivRichLabelCreator::push(const std::string& text, const engine::Color3B& color) {
    contents_.push_back(Content{false, text, color});
}

void KivRichLabelCreator::pushNewLine() { contents_.push_back(Content{true, "", engine::Color3B::WHITE}); }

std::vector<engine::RichText*> KivRichLabelCreator::buildLines(int fontSize) const {
    std::vector<engine::RichText*> lines;
    engine::RichText* open = nullptr;
    for (const Content& content : contents_) {
        // A line is opened only when an entry needs it. "A", break, break, "B" gives three lines
        // with an empty one in the middle, while a break at the very end adds no further line.
        if (open == nullptr) open = engine::RichText::create();
        if (content.newLine) {
            // createLabel() reads the content size of each line, so the line is laid out before it
            // is handed over.
            open->formatText();
            lines.push_back(open);
            open = nullptr;
            continue;
        }
        open->pushBackElement(engine::RichElementText::create(kElementTag, content.color, kOpaque, content.text,
                                                              kFontFile, static_cast<float>(fontSize)));
    }
    if (open != nullptr) {
        open->formatText();
        lines.push_back(open);
    }
    return lines;
}

engine::Node* KivRichLabelCreator::createLabel(int fontSize) const {
    engine::Node* label = engine::Node::create();
    const std::vector<engine::RichText*> lines = buildLines(fontSize);
    float height = 0;
    // Goes from the last line up. With three lines of height 20 the last sits at y = 0, the others
    // at 20 and 40, and the label ends with height 60.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        (*line)->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        (*line)->setPosition((*line)->getContentSize().width / 2, height);
        label->addChild(*line);
        height += (*line)->getContentSize().height;
        label->setContentSize(engine::Size(0, height));
    }
    return label;
}
