#include "Classes/Informations/InfoDetailInfoLayer.h"

#include "Classes/Informations/Info.h"
#include "Classes/Informations/InfoCard.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/OutroDoer.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Informations/InfoDetailInfoLayer";
const engine::Color3B kImportantTitleColor(247, 255, 10);

}  // namespace

InfoDetailInfoLayer* InfoDetailInfoLayer::create() { return engine::create<InfoDetailInfoLayer>(); }

InfoDetailInfoLayer::~InfoDetailInfoLayer() {
    if (info_ != nullptr) info_->release();
}

std::string InfoDetailInfoLayer::formatTimestampIntoString(int unixSeconds) {
    return InfoCard::formatTimestamp(unixSeconds);
}

// --- Layout binding -----------------------------------------------------------------------------

bool InfoDetailInfoLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (card_.assign(memberName, node)) return true;
    if (memberName == "bodyLabel") return kiv::assignMember(bodyLabel_, node);
    if (memberName == "backToListButton") return kiv::assignMember(backToListButton_, node);
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> InfoDetailInfoLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onBackToListPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onBackToListPushed(sender, event); };
}

void InfoDetailInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    card_.finishLoading(kSourceFile);
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, bodyLabel_, "bodyLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, backToListButton_, "backToListButton");
    if (card_.titleLabel != nullptr) titleLaidOutSize_ = card_.titleLabel->getContentSize();
    if (bodyLabel_ != nullptr) bodyLaidOutSize_ = bodyLabel_->getContentSize();
}

// --- The notice ---------------------------------------------------------------------------------

void InfoDetailInfoLayer::setInfo(Info* info) {
    if (info_ != nullptr || info == nullptr) return;
    info->retain();
    info_ = info;
    updateLabel();
    updateSprite();
    adjustForLabel();
    adjustForSprite();
}

void InfoDetailInfoLayer::updateLabel() {
    card_.showTexts(*info_);
    if (info_->type == Info::Important && card_.titleLabel != nullptr) card_.titleLabel->setColor(kImportantTitleColor);
    if (bodyLabel_ != nullptr) bodyLabel_->setString(info_->body);
}

void InfoDetailInfoLayer::updateSprite() { card_.showSprites(*info_); }

void InfoDetailInfoLayer::adjustForLabel() {
    const float titleExtra = InfoCard::fitLabelHeight(card_.titleLabel, titleLaidOutSize_);
    if (titleExtra >= 0) {
        InfoCard::growCard(this, card_.baseSprite, titleExtra);
        InfoCard::moveNodesY({card_.ribbonSprite}, titleExtra);
    }
    const float bodyExtra = InfoCard::fitLabelHeight(bodyLabel_, bodyLaidOutSize_);
    if (bodyExtra < 0) return;
    InfoCard::growCard(this, card_.baseSprite, bodyExtra);
    _updateInnerPosition(bodyExtra);
}

void InfoDetailInfoLayer::adjustForSprite() {
    if (const float height = card_.dropMissingBanner(*info_, this); height != 0) _updateInnerPosition(-height);
}

void InfoDetailInfoLayer::_updateInnerPosition(float dy) {
    InfoCard::moveNodesY({card_.titleLabel, card_.dateTimeLabel, card_.lineSprite, card_.bannerSprite, card_.ribbonSprite},
                         dy);
}

// --- Back to the list ---------------------------------------------------------------------------

void InfoDetailInfoLayer::onBackToListPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    if (backToListButton_ != nullptr) backToListButton_->setTouchEnabled(false);
    if (outroDoer_ != nullptr) {
        outroDoer_->outroWithCallback(this, callfunc_selector(InfoDetailInfoLayer::transitionToInfoListLayer));
    }
}

void InfoDetailInfoLayer::transitionToInfoListLayer() { kiv::transitionTo(LayoutNames::InfoListLayer); }
