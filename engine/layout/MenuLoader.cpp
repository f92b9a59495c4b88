/*
 * Creates menus and applies their enabled switch, leaving other keys to the layer kind. A node
 * that is not a Menu also takes the layer's path.
 */
#include "engine/layout/MenuLoader.h"

#include "engine/base/Create.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/Menu.h"

namespace engine {

MenuLoader* MenuLoader::create() { return engine::create<MenuLoader>(); }

Node* MenuLoader::createNode(Node*, LayoutReader*) { return Menu::create(); }

bool MenuLoader::applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const {
    auto* menu = dynamic_cast<Menu*>(node);
    if (menu == nullptr || property.getKey() != LayoutProperty::Key::ENABLED) {
        return LayerLoader::applyProperty(node, property, context);
    }
    bool enabled = true;
    if (PropertyValues::toBool(property.getValue(), enabled)) {
        menu->setEnabled(enabled);
    } else {
        // The menu keeps its state, and the property still counts as handled, so it is not
        // reported twice.
        warnWrongForm(property.getName());
    }
    return true;
}

}  // namespace engine
