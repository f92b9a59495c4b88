#pragma once

#include "Classes/Informations/InfoTableView.h"
#include "engine/layout/ScrollViewLoader.h"

// Makes the InfoTableView nodes of layouts and applies the scroll view properties to them.
class InfoTableViewLoader : public engine::ScrollViewLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static InfoTableViewLoader* loader();

    InfoTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
