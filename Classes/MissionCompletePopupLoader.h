#pragma once

#include "Classes/MissionCompletePopup.h"
#include "engine/layout/NodeLoader.h"

// Makes the MissionCompletePopup nodes of layouts; read as plain nodes, so the layer switches of a layout are not applied.
class MissionCompletePopupLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MissionCompletePopupLoader* loader();

    MissionCompletePopup* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
