#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// The sprite kind: the common properties plus frame (a cached frame name or an image file),
// color, opacity, flipX, flipY and blend. A frame that cannot be found leaves the sprite empty.
class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "sprite"; }

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
