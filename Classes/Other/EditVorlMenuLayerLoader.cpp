/*
 * Creates the loader and, for each layout root it is asked for, a new EditVorlMenuLayer.
 */
#include "Classes/Other/EditVorlMenuLayerLoader.h"

#include "Classes/NewLoader.h"

EditVorlMenuLayerLoader* EditVorlMenuLayerLoader::loader() { return kiv::newLoader<EditVorlMenuLayerLoader>(); }

EditVorlMenuLayer* EditVorlMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return EditVorlMenuLayer::create(); }
