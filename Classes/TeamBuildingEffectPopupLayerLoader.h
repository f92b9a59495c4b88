#pragma once

#include "Classes/TeamBuildingEffectPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamBuildingEffectPopupLayer nodes of layouts; read as plain nodes, so the layer switches of a layout are not applied.
class TeamBuildingEffectPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamBuildingEffectPopupLayerLoader* loader();

    TeamBuildingEffectPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
