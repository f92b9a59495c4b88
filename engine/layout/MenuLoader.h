#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// The menu kind: the layer's properties plus enabled.
class MenuLoader : public LayerLoader {
public:
    static MenuLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "menu"; }

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
