#pragma once

#include "Classes/Home/SpecialLoginBonusCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the SpecialLoginBonusCell nodes of layouts and applies the node properties to them.
class SpecialLoginBonusCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static SpecialLoginBonusCellLoader* loader();

    SpecialLoginBonusCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
