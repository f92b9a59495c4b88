/*
 * Creates the loader and, for each layout root it is asked for, a new EditVorlInputLayer.
 */
#include "Classes/Other/EditVorlInputLayerLoader.h"

#include "Classes/NewLoader.h"

EditVorlInputLayerLoader* EditVorlInputLayerLoader::loader() { return kiv::newLoader<EditVorlInputLayerLoader>(); }

EditVorlInputLayer* EditVorlInputLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return EditVorlInputLayer::create(); }
