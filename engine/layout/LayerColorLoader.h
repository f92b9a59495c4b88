#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// The colour layer kind: the layer's properties plus color, opacity and blend.
class LayerColorLoader : public LayerLoader {
public:
    static LayerColorLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "colour layer"; }

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
