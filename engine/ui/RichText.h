#pragma once

#include <vector>

#include "engine/core/Node.h"

namespace engine {

class RichElementText;

// Text made of runs in different fonts (elements, retained), flowing one after another. Sized
// by the engine's text metric (TextMetrics): when it adapts to its content (the default) the
// size is the widest line by the summed line heights; otherwise the size set by
// setContentSize acts like a label's dimensions: a width > 0 wraps and is the width, a height
// > 0 is the height. The layout is redone by formatText(), and by the next visit after a
// change. Anchored at its centre.
class RichText : public Node {
public:
    static RichText* create();

    RichText();
    ~RichText() override;

    void pushBackElement(RichElementText* element);
    const std::vector<RichElementText*>& getElements() const { return elements_; }
    void formatText();

    // true: the content size follows the text; false: the set size is kept (and wraps).
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return adaptToContent_; }
    void setContentSize(const Size& size) override;

    void visit(const AffineTransform& parentToWorld, std::vector<Node*>& drawOrder) override;

private:
    std::vector<RichElementText*> elements_;
    bool adaptToContent_ = true;
    Size customSize_;
    bool dirty_ = true;
};

}  // namespace engine
