#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// The control button kind: the common properties plus titles, titleColors, titleFont,
// titleSizes and backgrounds (objects keyed by state: normal, highlighted, disabled, selected),
// preferredSize, zoomOnTouchDown and enabled; its control selector handles the given events.
class ControlButtonLoader : public NodeLoader {
public:
    static ControlButtonLoader* create();

    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* getKindName() const override { return "control button"; }
    bool assignControlSelector(Node* node, void* target, const Control::Handler& handler,
                               Control::EventType events) const override;

protected:
    bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const override;
};

}  // namespace engine
