#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// The label kind: the common properties plus text, font (a ".ttf" file makes a TTF label,
// anything else names a system font), fontSize, bitmapFont (a ".fnt" file), dimensions, hAlign
// ("left", "center", "right"), vAlign ("top", "center", "bottom"), color and opacity.
class LabelLoader : public NodeLoader {
public:
    static LabelLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "label"; }

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
