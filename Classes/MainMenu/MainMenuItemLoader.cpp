/*
 * Lets layouts contain MainMenuItem entries by overriding the node creation of the image item
 * loader.
 */
#include "Classes/MainMenu/MainMenuItemLoader.h"

#include "Classes/NewLoader.h"

MainMenuItemLoader* MainMenuItemLoader::loader() { return kiv::newLoader<MainMenuItemLoader>(); }

MainMenuItem* MainMenuItemLoader::createNode(engine::Node*, engine::LayoutReader*) { return MainMenuItem::create(); }
