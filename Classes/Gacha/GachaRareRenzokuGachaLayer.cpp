/*
 * Turns the single draw into the eleven-draw by overriding its hooks: the request sent, the
 * labels, the layout to come back to and the ids to post.
 */
#include "Classes/Gacha/GachaRareRenzokuGachaLayer.h"

#include "Classes/API/RareGacha.h"
#include "Classes/Gacha/GachaScreenSetup.h"
#include "Classes/LayoutNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

GachaRareRenzokuGachaLayer* GachaRareRenzokuGachaLayer::create() {
    return engine::create<GachaRareRenzokuGachaLayer>();
}

const char* GachaRareRenzokuGachaLayer::ownLayout() const { return LayoutNames::GachaRareRenzokuGachaLayer; }

void GachaRareRenzokuGachaLayer::doGacha() {
    addActivityIndicator(true, false);
    request_->sendDraw11Request();
}

void GachaRareRenzokuGachaLayer::updateLabel() {
    // The base fills every label first; clearing the chance line before it would let the base
    // write it again.
    GachaRareGachaLayer::updateLabel();
    if (chanceEntityLabel_ != nullptr) chanceEntityLabel_->setString("");
}

std::vector<int> GachaRareRenzokuGachaLayer::idsToPost() const {
    return GachaScreenSetup::chatWorthyIds(request_->resultKivs);
}
