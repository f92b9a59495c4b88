#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// The layer kind: the common properties plus touchEnabled and accelerometerEnabled.
class LayerLoader : public NodeLoader {
public:
    static LayerLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "layer"; }

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
