#pragma once

#include "Classes/Guild/TeamRecruitLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamRecruitLayer roots of layouts and applies the node properties to them.
class TeamRecruitLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamRecruitLayerLoader* loader();

    TeamRecruitLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
