/*
 * Creates plain nodes and turns a list of layout properties into setter calls on a node. The loop
 * in applyProperties calls the virtual applyProperty, where a derived kind takes its own keys and
 * hands the others down to the version here. The result means handled, not applied: a value of the
 * wrong form is logged and still gives true, and the node keeps what it had.
 */
#include "engine/layout/NodeLoader.h"

#include "engine/base/Bool.h"
#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/base/ValueCast.h"
#include "engine/core/Node.h"
#include "engine/layout/PropertyValues.h"

namespace engine {

NodeLoader* NodeLoader::create() { return engine::create<NodeLoader>(); }

Node* NodeLoader::createNode(Node*, LayoutReader*) { return Node::create(); }

NodeLoader::SwitchList NodeLoader::applyProperties(Node* node, const std::vector<LayoutProperty>& properties,
                                                   const PropertyContext& context) const {
    SwitchList unhandledSwitches;
    for (const LayoutProperty& property : properties) {
        if (applyProperty(node, property, context)) continue;
        // Only a property that applyProperty declined gets here. A Bool is kept with its name for
        // the caller, while a number or text under the same name is dropped.
        if (const auto* flag = valueCast<const Bool>(property.getValue())) {
            unhandledSwitches.emplace_back(property.getName(), flag->getValue());
        } else {
            log::warn("layout: property '%s' is not handled by the %s kind; dropped", property.getName().c_str(),
                      getKindName());
        }
    }
    return unhandledSwitches;
}

// A kind without a callback answers false, so the caller can tell that nothing was bound.
bool NodeLoader::assignMenuSelector(Node*, const std::function<void(Ref*)>&) const { return false; }

bool NodeLoader::assignControlSelector(Node*, void*, const Control::Handler&, Control::EventType) const {
    return false;
}

bool NodeLoader::applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const {
    using Key = LayoutProperty::Key;
    const Ref* value = property.getValue();
    bool ok = true;
    // Each case converts into a local and calls the setter only on success. Position and size also
    // take percentages of the parent's size: with a parent 480 wide, an x of "50%" gives 240.
    switch (property.getKey()) {
        case Key::POSITION: {
            Vec2 position;
            ok = PropertyValues::toPoint(value, context.parentSize, position);
            if (ok) node->setPosition(position.x, position.y);
            break;
        }
        case Key::SIZE: {
            Size size;
            ok = PropertyValues::toSize(value, context.parentSize, size);
            if (ok) node->setContentSize(size);
            break;
        }
        case Key::ANCHOR: {
            Vec2 anchor;
            ok = PropertyValues::toVec2(value, anchor);
            if (ok) node->setAnchorPoint(anchor);
            break;
        }
        case Key::SCALE: {
            Vec2 scale;
            ok = PropertyValues::toScale(value, scale);
            if (ok) node->setScale(scale.x, scale.y);
            break;
        }
        case Key::ROTATION: {
            float degrees = 0;
            ok = PropertyValues::toFloat(value, degrees);
            if (ok) node->setRotation(degrees);
            break;
        }
        case Key::VISIBLE: {
            bool visible = true;
            ok = PropertyValues::toBool(value, visible);
            if (ok) node->setVisible(visible);
            break;
        }
        case Key::TAG: {
            int tag = 0;
            ok = PropertyValues::toInt(value, tag);
            if (ok) node->setTag(tag);
            break;
        }
        case Key::Z: {
            int z = 0;
            ok = PropertyValues::toInt(value, z);
            if (ok) node->setLocalZOrder(z);
            break;
        }
        // Leaves before the warning below, because a key unknown here is for the caller to deal
        // with and says nothing about the value's form.
        default:
            return false;
    }
    if (!ok) warnWrongForm(property.getName());
    return true;
}

// The base applyProperty does not call this, so a plain node leaves color and opacity unhandled. A
// kind that has them must call it from its own override.
bool NodeLoader::applyColorOrOpacity(Node* node, const LayoutProperty& property) const {
    bool ok = true;
    if (property.getKey() == LayoutProperty::Key::COLOR) {
        Color3B color;
        ok = PropertyValues::toColor3B(property.getValue(), color);
        if (ok) node->setColor(color);
    } else if (property.getKey() == LayoutProperty::Key::OPACITY) {
        std::uint8_t opacity = 0;
        ok = PropertyValues::toOpacity(property.getValue(), opacity);
        if (ok) node->setOpacity(opacity);
    } else {
        return false;
    }
    if (!ok) warnWrongForm(property.getName());
    return true;
}

void NodeLoader::warnWrongForm(const std::string& name) const {
    log::warn("layout: property '%s' of the %s kind has a value of the wrong form; ignored", name.c_str(),
              getKindName());
}

}  // namespace engine
