#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// The scroll view kind: the common properties, where size is the view size, plus container (a
// node object read like any other), direction ("none", "horizontal", "vertical", "both"),
// clipping, bounce and zoom.
class ScrollViewLoader : public NodeLoader {
public:
    static ScrollViewLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "scroll view"; }

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
