/*
 * Hands loader creation to kiv::newLoader and node creation to MainStatusBar::create, ignoring
 * parent and reader.
 */
#include "Classes/MainStatusBarLoader.h"

#include "Classes/NewLoader.h"

MainStatusBarLoader* MainStatusBarLoader::loader() { return kiv::newLoader<MainStatusBarLoader>(); }

MainStatusBar* MainStatusBarLoader::createNode(engine::Node*, engine::LayoutReader*) { return MainStatusBar::create(); }
