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
    auto* item = dynamic_cast<MenuItem*>(node);
    if (item == nullptr) return false;
    item->setCallback(callback);
    return true;
}

bool MenuItemImageLoader::applyProperty(Node* node, const std::string& name, const Ref* value,
                                        const PropertyContext& context) const {
    auto* item = dynamic_cast<MenuItemSprite*>(node);
    if (item == nullptr) return NodeLoader::applyProperty(node, name, value, context);
    if (name == "enabled") {
        bool enabled = true;
        if (PropertyValues::toBool(value, enabled)) {
            item->setEnabled(enabled);
        } else {
            warnWrongForm(name);
        }
        return true;
    }
    if (name != "normal" && name != "selected" && name != "disabled") {
        return NodeLoader::applyProperty(node, name, value, context);
    }
    std::string frameName;
    if (!PropertyValues::toString(value, frameName)) {
        warnWrongForm(name);
        return true;
    }
    SpriteFrame* frame = FrameLookup::find(frameName);
    if (frame == nullptr) {
        log::warn("layout: frame or file '%s' not found; the %s image stays empty", frameName.c_str(), name.c_str());
    } else if (name == "normal") {
        item->setNormalSpriteFrame(frame);
    } else if (name == "selected") {
        item->setSelectedSpriteFrame(frame);
    } else {
        item->setDisabledSpriteFrame(frame);
    }
    return true;
}

}  // namespace engine
