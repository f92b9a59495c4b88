#include "Classes/Informations/InfoListLayer.h"

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "engine/base/Create.h"

std::string InfoListLayer::nextLayerName_;
bool InfoListLayer::useFade_ = false;

InfoListLayer* InfoListLayer::create() { return engine::create<InfoListLayer>(); }

InfoListLayer* InfoListLayer::createInfoListLayer(const std::string& nextLayerName, bool useFade) {
    auto* list = dynamic_cast<InfoListLayer*>(kiv::createNodeFromCCB(LayoutNames::InfoListLayer));
    if (list == nullptr) return nullptr;
    nextLayerName_ = nextLayerName;
    useFade_ = useFade;
    return list;
}
