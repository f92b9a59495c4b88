/*
 * Lets layouts create the busy overlay; the parent and reader are not needed for that.
 */
#include "Classes/ActivityIndicatorLoader.h"

#include "Classes/NewLoader.h"

ActivityIndicatorLoader* ActivityIndicatorLoader::loader() { return kiv::newLoader<ActivityIndicatorLoader>(); }

ActivityIndicator* ActivityIndicatorLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return ActivityIndicator::create();
}
