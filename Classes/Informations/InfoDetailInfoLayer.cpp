/*
 * Shows one notice in full and leads back to the notice list. The layout binds the members,
 * onNodeLoaded stores the sizes of title and body, and setInfo then writes the content before it
 * fits the card to it. That order matters, because the fitting compares the heights of the new
 * texts with the stored sizes. The back button goes through onBackToListPushed, which hands the
 * change of screen to the outro as a callback.
 */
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
    // Gives back the reference taken in setInfo; info_ is null if no notice was set.
    if (info_ != nullptr) info_->release();
}

std::string InfoDetailInfoLayer::formatTimestampIntoString(int unixSeconds) {
    return InfoCard::formatTimestamp(unixSeconds);
}

// --- Layout binding -----------------------------------------------------------------------------

bool InfoDetailInfoLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "baseSprite") return kiv::assignMember(baseSprite_, node);
    if (memberName == "ribbonSprite") return kiv::assignMember(ribbonSprite_, node);
    if (memberName == "lineSprite") return kiv::assignMember(lineSprite_, node);
    if (memberName == "titleLabel") return kiv::assignMember(titleLabel_, node);
    if (memberName == "dateTimeLabel") return kiv::assignMember(dateTimeLabel_, node);
    if (memberName == "bannerSprite") return kiv::assignMember(bannerSprite_, node);
    if (memberName == "bodyLabel") return kiv::assignMember(bodyLabel_, node);
    if (memberName == "backToListButton") return kiv::assignMember(backToListButton_, node);
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> InfoDetailInfoLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // Another target or name gets an empty function. The lambda holds a plain this and does not
    // keep the layer alive.
    if (target != this || name != "onBackToListPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onBackToListPushed(sender, event); };
}

void InfoDetailInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, baseSprite_, "baseSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, ribbonSprite_, "ribbonSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, lineSprite_, "lineSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, titleLabel_, "titleLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, dateTimeLabel_, "dateTimeLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, bannerSprite_, "bannerSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, bodyLabel_, "bodyLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, backToListButton_, "backToListButton");
    // The title font is set before the sizes are stored, since the title's growth is measured
    // against its size in that font. The body keeps the font of the layout.
    InfoCard::useTitleFont(titleLabel_);
    if (titleLabel_ != nullptr) titleLaidOutSize_ = titleLabel_->getContentSize();
    if (bodyLabel_ != nullptr) bodyLaidOutSize_ = bodyLabel_->getContentSize();
}

// --- The notice ---------------------------------------------------------------------------------

void InfoDetailInfoLayer::setInfo(Info* info) {
    // Only the first notice that is not null is taken; later calls change nothing. This also keeps
    // the adjustments below, which add to current sizes and positions, from running twice.
    if (info_ != nullptr || info == nullptr) return;
    info->retain();
    info_ = info;
    updateLabel();
    updateSprite();
    adjustForLabel();
    adjustForSprite();
}

void InfoDetailInfoLayer::updateLabel() {
    if (titleLabel_ != nullptr) {
        titleLabel_->setString(info_->title);
        // Other types leave the title in the colour it has from the layout.
        if (info_->type == Info::Important) titleLabel_->setColor(kImportantTitleColor);
    }
    if (dateTimeLabel_ != nullptr) dateTimeLabel_->setString(formatTimestampIntoString(info_->startAt));
    if (bodyLabel_ != nullptr) bodyLabel_->setString(info_->body);
}

void InfoDetailInfoLayer::updateSprite() {
    InfoCard::showRibbon(ribbonSprite_, *info_);
    // The result is not needed, because adjustForSprite asks the notice itself whether the banner
    // file exists.
    InfoCard::showBanner(bannerSprite_, *info_);
}

// Title and body are fitted one after the other and their growth adds up. If the title needs 24
// more and the body 80 more, the card grows by 104. The ribbon rises by 104 too, but title, date,
// line and banner rise by 80 only, as the title's growth moves just the ribbon.
void InfoDetailInfoLayer::adjustForLabel() {
    const float titleExtra = InfoCard::fitLabelHeight(titleLabel_, titleLaidOutSize_);
    if (titleExtra >= 0) {
        InfoCard::growCard(this, baseSprite_, titleExtra);
        InfoCard::moveNodesY({ribbonSprite_}, titleExtra);
    }
    const float bodyExtra = InfoCard::fitLabelHeight(bodyLabel_, bodyLaidOutSize_);
    // A body shorter than its laid-out size changes nothing further; growth already made for the
    // title stays.
    if (bodyExtra < 0) return;
    InfoCard::growCard(this, baseSprite_, bodyExtra);
    _updateInnerPosition(bodyExtra);
}

// Takes the space of a missing banner out of the card. With a banner height of 120, card and base
// lose 120 and the inner nodes move down by 120, which offsets part or all of any rise made for
// the body.
void InfoDetailInfoLayer::adjustForSprite() {
    if (bannerSprite_ == nullptr || info_->hasBannerFile()) return;
    bannerSprite_->setVisible(false);
    const float height = bannerSprite_->getContentSize().height;
    InfoCard::growCard(this, baseSprite_, -height);
    _updateInnerPosition(-height);
}

void InfoDetailInfoLayer::_updateInnerPosition(float dy) {
    // The banner is in the list because growth of the body moves it while it may be showing. The
    // body label is left out and keeps its position.
    InfoCard::moveNodesY({titleLabel_, dateTimeLabel_, lineSprite_, bannerSprite_, ribbonSprite_}, dy);
}

// --- Back to the list ---------------------------------------------------------------------------

void InfoDetailInfoLayer::onBackToListPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // Turned off before the outro starts, so that a second tap on the button cannot start it
    // again.
    if (backToListButton_ != nullptr) backToListButton_->setTouchEnabled(false);
    if (outroDoer_ != nullptr) {
        // The list is not opened here: transitionToInfoListLayer is passed along as the callback.
        outroDoer_->outroWithCallback(this, callfunc_selector(InfoDetailInfoLayer::transitionToInfoListLayer));
    }
}

// Called through callfunc_selector, so it has to stay a member function without arguments.
void InfoDetailInfoLayer::transitionToInfoListLayer() { kiv::transitionTo(LayoutNames::InfoListLayer); }
