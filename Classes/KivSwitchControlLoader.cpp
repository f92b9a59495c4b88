/*
 * Supplies layouts with switch controls: each createNode call asks for a new one, ignoring parent
 * and reader.
 */
#include "Classes/KivSwitchControlLoader.h"

#include "Classes/NewLoader.h"

KivSwitchControlLoader* KivSwitchControlLoader::loader() { return kiv::newLoader<KivSwitchControlLoader>(); }

KivSwitchControl* KivSwitchControlLoader::createNode(engine::Node*, engine::LayoutReader*) { return KivSwitchControl::create(); }
