#pragma once

#include "Classes/Other/EditVorlMenuLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the EditVorlMenuLayer roots of layouts and applies the node properties to them.
class EditVorlMenuLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static EditVorlMenuLayerLoader* loader();

    EditVorlMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
