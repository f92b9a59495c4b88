/*
 * Makes a Layer and applies its two input switches, touch and accelerometer. Both share one
 * conversion to bool, and the key then picks the setter; other keys go straight to NodeLoader.
 */
#include "engine/layout/LayerLoader.h"

#include "engine/base/Create.h"
#include "engine/core/Layer.h"
#include "engine/layout/PropertyValues.h"

namespace engine {

LayerLoader* LayerLoader::create() { return engine::create<LayerLoader>(); }

Node* LayerLoader::createNode(Node*, LayoutReader*) { return Layer::create(); }

bool LayerLoader::applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const {
    const LayoutProperty::Key key = property.getKey();
    if (key != LayoutProperty::Key::TOUCH_ENABLED && key != LayoutProperty::Key::ACCELEROMETER_ENABLED) {
        return NodeLoader::applyProperty(node, property, context);
    }
    auto* layer = dynamic_cast<Layer*>(node);
    bool enabled = false;
    // The cast is tested first, and a failure of either test sets nothing but still claims the
    // property as taken.
    if (layer == nullptr || !PropertyValues::toBool(property.getValue(), enabled)) {
        warnWrongForm(property.getName());
    } else if (key == LayoutProperty::Key::TOUCH_ENABLED) {
        layer->setTouchEnabled(enabled);
    } else {
        layer->setAccelerometerEnabled(enabled);
    }
    return true;
}

}  // namespace engine
