/*
 * Creates the title layer, which adds no behaviour of its own.
 */
#include "Classes/OpeningTitleLayer.h"

#include "engine/base/Create.h"

OpeningTitleLayer* OpeningTitleLayer::create() { return engine::create<OpeningTitleLayer>(); }
