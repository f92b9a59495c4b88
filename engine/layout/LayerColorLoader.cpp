/*
 * Makes a LayerColor and applies its colour, opacity and blend function. Colour and opacity are
 * tried first through the inherited helper, the blend function is set here, and other keys pass to
 * LayerLoader, which in turn hands on what it does not know.
 */
#include "engine/layout/LayerColorLoader.h"

#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/PropertyValues.h"

namespace engine {

LayerColorLoader* LayerColorLoader::create() { return engine::create<LayerColorLoader>(); }

Node* LayerColorLoader::createNode(Node*, LayoutReader*) { return LayerColor::create(); }

bool LayerColorLoader::applyProperty(Node* node, const LayoutProperty& property,
                                     const PropertyContext& context) const {
    if (applyColorOrOpacity(node, property)) return true;
    if (property.getKey() != LayoutProperty::Key::BLEND) return LayerLoader::applyProperty(node, property, context);
    auto* layer = dynamic_cast<LayerColor*>(node);
    BlendFunc blend;
    // A node that is not a LayerColor gets the same warning as a malformed blend value.
    if (layer != nullptr && PropertyValues::toBlendFunc(property.getValue(), blend)) {
        layer->setBlendFunc(blend);
    } else {
        warnWrongForm(property.getName());
    }
    return true;
}

}  // namespace engine
