/*
 * Supplies bare AskReviewLayer instances for layouts; their nextCCB_ stays empty until
 * create(nextCCB) sets it.
 */
#include "Classes/AskReviewLayerLoader.h"

#include "Classes/NewLoader.h"

AskReviewLayerLoader* AskReviewLayerLoader::loader() { return kiv::newLoader<AskReviewLayerLoader>(); }

AskReviewLayer* AskReviewLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return AskReviewLayer::create();
}
