/*
 * Lets the layout reader build profile popups; createNode uses neither the parent nor the reader.
 */
#include "Classes/UserInfoPopupLayerLoader.h"

#include "Classes/NewLoader.h"

UserInfoPopupLayerLoader* UserInfoPopupLayerLoader::loader() { return kiv::newLoader<UserInfoPopupLayerLoader>(); }

UserInfoPopupLayer* UserInfoPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return UserInfoPopupLayer::create();
}
