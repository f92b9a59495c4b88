#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// The image menu item kind: the common properties plus normal, selected and disabled (frame
// names or image files) and enabled; its selector becomes the item's callback.
class MenuItemImageLoader : public NodeLoader {
public:
    static MenuItemImageLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "image menu item"; }
    bool assignMenuSelector(Node* node, const std::function<void(Ref*)>& callback) const override;

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
