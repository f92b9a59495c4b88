#pragma once

#include "Classes/Other/EditVorlInputLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the EditVorlInputLayer roots of layouts and applies the node properties to them.
class EditVorlInputLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static EditVorlInputLayerLoader* loader();

    EditVorlInputLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
