/*
 * Puts up the popup whenever the layer enters and passes itself along to receive the button push,
 * which has the same effect for every button index.
 */
#include "Classes/Maintenance/UpdateRequiredLayer.h"

#include "Classes/AppPlatform.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "engine/base/Create.h"

UpdateRequiredLayer* UpdateRequiredLayer::create() { return engine::create<UpdateRequiredLayer>(); }

void UpdateRequiredLayer::onEnter() {
    QVLayer::onEnter();
    addPopupLayerAsChild(this, kTitle, kBody, kPopupTagDefault);
}

void UpdateRequiredLayer::onPopupButtonPushed(PopupLayer*, int) {
    AppPlatform::launchStore();
    kiv::transitionTo(LayoutNames::OpeningTitleLayer);
}
