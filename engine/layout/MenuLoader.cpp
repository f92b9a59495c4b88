#include "engine/layout/MenuLoader.h"

#include "engine/base/Create.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/Menu.h"

namespace engine {

MenuLoader* MenuLoader::create() { return engine::create<MenuLoader>(); }

Node* MenuLoader::createNode(Node*, LayoutReader*) { return Menu::create(); }

bool MenuLoader::applyProperty(Node* node, const std::string& name, const Ref* value,
                               const PropertyContext& context) const {
    auto* menu = dynamic_cast<Menu*>(node);
    if (menu == nullptr || name != "enabled") return LayerLoader::applyProperty(node, name, value, context);
    bool enabled = true;
    if (PropertyValues::toBool(value, enabled)) {
        menu->setEnabled(enabled);
    } else {
        warnWrongForm(name);
    }
    return true;
}

}  // namespace engine
