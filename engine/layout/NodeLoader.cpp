#include "engine/layout/NodeLoader.h"

#include "engine/base/Bool.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/ValueCast.h"
#include "engine/core/Node.h"
#include "engine/layout/PropertyValues.h"

namespace engine {

NodeLoader* NodeLoader::create() { return engine::create<NodeLoader>(); }

Node* NodeLoader::createNode(Node*, LayoutReader*) { return Node::create(); }

NodeLoader::SwitchList NodeLoader::applyProperties(Node* node, const Dictionary& properties,
                                                   const PropertyContext& context) const {
    SwitchList unhandledSwitches;
    for (const auto& [name, value] : properties) {
        if (applyProperty(node, name, value, context)) continue;
        if (const auto* flag = valueCast<const Bool>(value)) {
            unhandledSwitches.emplace_back(name, flag->getValue());
        } else {
            log::warn("layout: property '%s' is not handled by the %s kind; dropped", name.c_str(), getKindName());
        }
    }
    return unhandledSwitches;
}

bool NodeLoader::assignMenuSelector(Node*, const std::function<void(Ref*)>&) const { return false; }

bool NodeLoader::assignControlSelector(Node*, void*, const Control::Handler&, Control::EventType) const {
    return false;
}

bool NodeLoader::applyProperty(Node* node, const std::string& name, const Ref* value,
                               const PropertyContext& context) const {
    bool ok = true;
    if (name == "position") {
        Vec2 position;
        ok = PropertyValues::toPoint(value, context.parentSize, position);
        if (ok) node->setPosition(position.x, position.y);
    } else if (name == "size") {
        Size size;
        ok = PropertyValues::toSize(value, context.parentSize, size);
        if (ok) node->setContentSize(size);
    } else if (name == "anchor") {
        Vec2 anchor;
        ok = PropertyValues::toVec2(value, anchor);
        if (ok) node->setAnchorPoint(anchor);
    } else if (name == "scale") {
        Vec2 scale;
        ok = PropertyValues::toScale(value, scale);
        if (ok) node->setScale(scale.x, scale.y);
    } else if (name == "rotation") {
        float degrees = 0;
        ok = PropertyValues::toFloat(value, degrees);
        if (ok) node->setRotation(degrees);
    } else if (name == "visible") {
        bool visible = true;
        ok = PropertyValues::toBool(value, visible);
        if (ok) node->setVisible(visible);
    } else if (name == "tag") {
        int tag = 0;
        ok = PropertyValues::toInt(value, tag);
        if (ok) node->setTag(tag);
    } else if (name == "z") {
        int z = 0;
        ok = PropertyValues::toInt(value, z);
        if (ok) node->setLocalZOrder(z);
    } else {
        return false;
    }
    if (!ok) warnWrongForm(name);
    return true;
}

bool NodeLoader::applyColorOrOpacity(Node* node, const std::string& name, const Ref* value) const {
    bool ok = true;
    if (name == "color") {
        Color3B color;
        ok = PropertyValues::toColor3B(value, color);
        if (ok) node->setColor(color);
    } else if (name == "opacity") {
        std::uint8_t opacity = 0;
        ok = PropertyValues::toOpacity(value, opacity);
        if (ok) node->setOpacity(opacity);
    } else {
        return false;
    }
    if (!ok) warnWrongForm(name);
    return true;
}

void NodeLoader::warnWrongForm(const std::string& name) const {
    log::warn("layout: property '%s' of the %s kind has a value of the wrong form; ignored", name.c_str(),
              getKindName());
}

}  // namespace engine
