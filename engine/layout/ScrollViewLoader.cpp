#include "engine/layout/ScrollViewLoader.h"

#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/ValueCast.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

bool toDirection(const Ref* value, ScrollView::Direction& out) {
    std::string text;
    if (!PropertyValues::toString(value, text)) return false;
    if (text == "none") {
        out = ScrollView::Direction::NONE;
    } else if (text == "horizontal") {
        out = ScrollView::Direction::HORIZONTAL;
    } else if (text == "vertical") {
        out = ScrollView::Direction::VERTICAL;
    } else if (text == "both") {
        out = ScrollView::Direction::BOTH;
    } else {
        return false;
    }
    return true;
}

}  // namespace

ScrollViewLoader* ScrollViewLoader::create() { return engine::create<ScrollViewLoader>(); }

Node* ScrollViewLoader::createNode(Node*, LayoutReader*) { return ScrollView::create(Size::ZERO); }

bool ScrollViewLoader::applyProperty(Node* node, const std::string& name, const Ref* value,
                                     const PropertyContext& context) const {
    auto* view = dynamic_cast<ScrollView*>(node);
    if (view == nullptr) return NodeLoader::applyProperty(node, name, value, context);
    bool ok = true;
    if (name == "size") {
        Size size;
        ok = PropertyValues::toSize(value, context.parentSize, size);
        if (ok) view->setViewSize(size);
    } else if (name == "container") {
        const auto* description = valueCast<const Dictionary>(value);
        Node* container = description != nullptr && context.reader != nullptr
                              ? context.reader->readNestedNode(*description, view, view->getViewSize())
                              : nullptr;
        ok = container != nullptr;
        if (ok) view->setContainer(container);
    } else if (name == "direction") {
        ScrollView::Direction direction = ScrollView::Direction::BOTH;
        ok = toDirection(value, direction);
        if (ok) view->setDirection(direction);
    } else if (name == "clipping" || name == "bounce") {
        bool enabled = false;
        ok = PropertyValues::toBool(value, enabled);
        if (ok && name == "clipping") view->setClippingToBounds(enabled);
        if (ok && name == "bounce") view->setBounceable(enabled);
    } else if (name == "zoom") {
        float zoom = 1;
        ok = PropertyValues::toFloat(value, zoom);
        if (ok) view->setZoomScale(zoom);
    } else {
        return NodeLoader::applyProperty(node, name, value, context);
    }
    if (!ok) warnWrongForm(name);
    return true;
}

}  // namespace engine
