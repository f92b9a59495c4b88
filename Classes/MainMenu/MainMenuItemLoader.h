#pragma once

#include "Classes/MainMenu/MainMenuItem.h"
#include "engine/layout/MenuItemImageLoader.h"

// Makes the MainMenuItem nodes of layouts and applies the image menu item properties to them.
class MainMenuItemLoader : public engine::MenuItemImageLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MainMenuItemLoader* loader();

    MainMenuItem* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
