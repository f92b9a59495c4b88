#include "engine/layout/LayerColorLoader.h"

#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/PropertyValues.h"

namespace engine {

LayerColorLoader* LayerColorLoader::create() { return engine::create<LayerColorLoader>(); }

Node* LayerColorLoader::createNode(Node*, LayoutReader*) { return LayerColor::create(); }

bool LayerColorLoader::applyProperty(Node* node, const std::string& name, const Ref* value,
                                     const PropertyContext& context) const {
    if (applyColorOrOpacity(node, name, value)) return true;
    if (name != "blend") return LayerLoader::applyProperty(node, name, value, context);
    auto* layer = dynamic_cast<LayerColor*>(node);
    BlendFunc blend;
    if (layer != nullptr && PropertyValues::toBlendFunc(value, blend)) {
        layer->setBlendFunc(blend);
    } else {
        warnWrongForm(name);
    }
    return true;
}

}  // namespace engine
