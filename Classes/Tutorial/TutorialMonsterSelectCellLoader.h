#pragma once

#include "Classes/Tutorial/TutorialMonsterSelectCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the TutorialMonsterSelectCell nodes of layouts and applies the node properties to them.
class TutorialMonsterSelectCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialMonsterSelectCellLoader* loader();

    TutorialMonsterSelectCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
