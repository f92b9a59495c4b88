/*
 * Creates scroll views and applies their view size, container, direction, clipping, bounce and
 * zoom; other keys pass to the base kind. The container is a nested node read through the
 * context's reader while this property is being applied. It is given the view size of that moment,
 * so size has to come before container in a layout.
 */
#include "engine/layout/ScrollViewLoader.h"

#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/ValueCast.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// Matches the four words exactly, case included: "both" is accepted, "Both" is not. Other texts
// and values that are not text count as the wrong form.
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

// The view starts with no area, which is also what a container read before the size property is
// given.
Node* ScrollViewLoader::createNode(Node*, LayoutReader*) { return ScrollView::create(Size::ZERO); }

bool ScrollViewLoader::applyProperty(Node* node, const LayoutProperty& property,
                                     const PropertyContext& context) const {
    using Key = LayoutProperty::Key;
    auto* view = dynamic_cast<ScrollView*>(node);
    if (view == nullptr) return NodeLoader::applyProperty(node, property, context);
    const Ref* value = property.getValue();
    bool ok = true;
    switch (property.getKey()) {
        // Takes over the common size key: here it sets the visible area rather than calling
        // setContentSize. In a parent of 480 by 320, ["100%", "50%"] gives a view of 480 by 160.
        case Key::SIZE: {
            Size size;
            ok = PropertyValues::toSize(value, context.parentSize, size);
            if (ok) view->setViewSize(size);
            break;
        }
        case Key::CONTAINER: {
            // The context's reader is null by default, and nothing nested can be read then. This
            // ends like a failed read: the view keeps its container and the property is logged.
            Node* container = context.reader != nullptr
                                  ? context.reader->readNestedNode(property, view, view->getViewSize())
                                  : nullptr;
            ok = container != nullptr;
            if (ok) view->setContainer(container);
            break;
        }
        case Key::DIRECTION: {
            ScrollView::Direction direction = ScrollView::Direction::BOTH;
            ok = toDirection(value, direction);
            if (ok) view->setDirection(direction);
            break;
        }
        // Both switches share one conversion, and the key then picks the setter. As they are
        // handled here, they do not end up among the switches that applyProperties returns.
        case Key::CLIPPING:
        case Key::BOUNCE: {
            bool enabled = false;
            ok = PropertyValues::toBool(value, enabled);
            if (ok && property.getKey() == Key::CLIPPING) view->setClippingToBounds(enabled);
            if (ok && property.getKey() == Key::BOUNCE) view->setBounceable(enabled);
            break;
        }
        case Key::ZOOM: {
            float zoom = 1;
            ok = PropertyValues::toFloat(value, zoom);
            if (ok) view->setZoomScale(zoom);
            break;
        }
        default:
            return NodeLoader::applyProperty(node, property, context);
    }
    if (!ok) warnWrongForm(property.getName());
    return true;
}

}  // namespace engine
