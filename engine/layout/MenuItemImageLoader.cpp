/*
 * Creates image menu items, binds their callback and sets their enabled state and three state
 * images. Each image name is resolved through FrameLookup and goes to the setter that matches the
 * key; other keys pass to the base kind. A bad value for one of these keys is logged and reported
 * as handled, so applyProperties does not treat it as an unknown property.
 */
#include "engine/layout/MenuItemImageLoader.h"

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/layout/FrameLookup.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/SpriteFrame.h"

namespace engine {

MenuItemImageLoader* MenuItemImageLoader::create() { return engine::create<MenuItemImageLoader>(); }

Node* MenuItemImageLoader::createNode(Node*, LayoutReader*) { return MenuItemImage::create(); }

bool MenuItemImageLoader::assignMenuSelector(Node* node, const std::function<void(Ref*)>& callback) const {
    // Tests for the general MenuItem, while applyProperty needs a MenuItemSprite, so a callback
    // can be bound to an item whose images cannot be set here.
    auto* item = dynamic_cast<MenuItem*>(node);
    if (item == nullptr) return false;
    item->setCallback(callback);
    return true;
}

bool MenuItemImageLoader::applyProperty(Node* node, const LayoutProperty& property,
                                        const PropertyContext& context) const {
    using Key = LayoutProperty::Key;
    auto* item = dynamic_cast<MenuItemSprite*>(node);
    if (item == nullptr) return NodeLoader::applyProperty(node, property, context);
    const Key key = property.getKey();
    if (key == Key::ENABLED) {
        bool enabled = true;
        if (PropertyValues::toBool(property.getValue(), enabled)) {
            item->setEnabled(enabled);
        } else {
            warnWrongForm(property.getName());
        }
        return true;
    }
    // Sorted out before the value is read, so the last else below can only mean the disabled
    // image.
    if (key != Key::NORMAL && key != Key::SELECTED && key != Key::DISABLED) {
        return NodeLoader::applyProperty(node, property, context);
    }
    const std::string* frameName = PropertyValues::asString(property.getValue());
    if (frameName == nullptr) {
        warnWrongForm(property.getName());
        return true;
    }
    SpriteFrame* frame = FrameLookup::find(*frameName);
    if (frame == nullptr) {
        // The value has the right form here but names nothing that was found, hence a message
        // other than the wrong-form one.
        log::warn("layout: frame or file '%s' not found; the %s image stays empty", frameName->c_str(),
                  property.getName().c_str());
    } else if (key == Key::NORMAL) {
        item->setNormalSpriteFrame(frame);
    } else if (key == Key::SELECTED) {
        item->setSelectedSpriteFrame(frame);
    } else {
        item->setDisabledSpriteFrame(frame);
    }
    return true;
}

}  // namespace engine
