#pragma once

#include "Classes/Home/HomeBannerTableView.h"
#include "engine/layout/ScrollViewLoader.h"

// Makes the HomeBannerTableView nodes of layouts and applies the scroll view properties to them.
class HomeBannerTableViewLoader : public engine::ScrollViewLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static HomeBannerTableViewLoader* loader();

    HomeBannerTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
