#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// The scale-9 kind: the common properties plus frame, insets [left, top, right, bottom] (taken
// against the frame set so far), preferredSize, color and opacity.
class Scale9SpriteLoader : public NodeLoader {
public:
    static Scale9SpriteLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "scale-9"; }

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
