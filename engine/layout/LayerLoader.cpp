#include "engine/layout/LayerLoader.h"

#include "engine/base/Create.h"
#include "engine/core/Layer.h"
#include "engine/layout/PropertyValues.h"

namespace engine {

LayerLoader* LayerLoader::create() { return engine::create<LayerLoader>(); }

Node* LayerLoader::createNode(Node*, LayoutReader*) { return Layer::create(); }

bool LayerLoader::applyProperty(Node* node, const std::string& name, const Ref* value,
                                const PropertyContext& context) const {
    if (name != "touchEnabled" && name != "accelerometerEnabled") {
        return NodeLoader::applyProperty(node, name, value, context);
    }
    auto* layer = dynamic_cast<Layer*>(node);
    bool enabled = false;
    if (layer == nullptr || !PropertyValues::toBool(value, enabled)) {
        warnWrongForm(name);
    } else if (name == "touchEnabled") {
        layer->setTouchEnabled(enabled);
    } else {
        layer->setAccelerometerEnabled(enabled);
    }
    return true;
}

}  // namespace engine
