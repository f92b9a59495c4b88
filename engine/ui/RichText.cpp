/*
 * Collects text runs and turns them into a node size. Changes to the runs, the adapt mode or the
 * size mark the layout dirty; formatText measures all runs together, and visit calls it first when
 * needed, so several changes in one frame cost one layout.
 */
#include "engine/ui/RichText.h"

#include "engine/base/Create.h"
#include "engine/ui/RichElementText.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

RichText* RichText::create() { return engine::create<RichText>(); }

RichText::RichText() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

RichText::~RichText() {
    for (RichElementText* element : elements_) element->release();
}

void RichText::pushBackElement(RichElementText* element) {
    if (element == nullptr) return;
    element->retain();
    elements_.push_back(element);
    dirty_ = true;
}

void RichText::formatText() {
    std::vector<TextRun> runs;
    runs.reserve(elements_.size());
    for (const RichElementText* element : elements_) runs.push_back({element->getText(), element->getFontSize()});
    // Each axis is decided on its own: a custom size of (200, 0) wraps at 200 and takes its height
    // from the lines.
    const Size bounds = adaptToContent_ ? Size::ZERO : customSize_;
    const std::vector<TextLine> lines = TextMetrics::layout(runs, bounds.width);
    const float width = bounds.width > 0 ? bounds.width : TextMetrics::widestLine(lines);
    const float height = bounds.height > 0 ? bounds.height : TextMetrics::totalHeight(lines);
    // The override would overwrite customSize_ with the measured size.
    Node::setContentSize(Size(width, height));
    dirty_ = false;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    if (ignore == adaptToContent_) return;
    adaptToContent_ = ignore;
    dirty_ = true;
}

void RichText::setContentSize(const Size& size) {
    customSize_ = size;
    Node::setContentSize(size);
    dirty_ = true;
}

void RichText::visit(const AffineTransform& parentToWorld, std::vector<Node*>& drawOrder) {
    if (dirty_) formatText();
    Node::visit(parentToWorld, drawOrder);
}

}  // namespace engine
