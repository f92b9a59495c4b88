#include "Classes/Informations/InfoCellNode.h"

#include "Classes/Informations/Info.h"
#include "Classes/Informations/InfoCard.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Informations/InfoCellNode";
constexpr const char* kRegistryName = "InfoCellNode::sharedCell";
const engine::Color4B kImportantTitleColor(255, 47, 47, 255);

InfoCellNode* templateCell = nullptr;  // retained
bool lastMeasureShowedBanner = false;

}  // namespace

InfoCellNode* InfoCellNode::create() { return engine::create<InfoCellNode>(); }

InfoCellNode::~InfoCellNode() {
    if (info_ != nullptr) info_->release();
}

InfoCellNode* InfoCellNode::sharedCell() {
    if (templateCell == nullptr) {
        templateCell = dynamic_cast<InfoCellNode*>(kiv::createNodeFromCCB(LayoutNames::InfoCellNode));
        if (templateCell == nullptr) return nullptr;
        templateCell->retain();
        engine::SingletonRegistry::add(kRegistryName, &InfoCellNode::destroySharedCell);
        const engine::Size size = templateCell->titleLaidOutSize_;
        QVLogger::log(QVLogger::Debug, "%s:%d Default content size : {%f, %f}", __PRETTY_FUNCTION__, __LINE__,
                      size.width, size.height);
    }
    return templateCell;
}

void InfoCellNode::destroySharedCell() {
    InfoCellNode* dying = templateCell;
    templateCell = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    if (dying != nullptr) dying->release();
}

float InfoCellNode::getExpectedHeightForInfo(const Info& info) {
    InfoCellNode* measure = sharedCell();
    if (measure == nullptr) return 0;
    float height = measure->getContentSize().height;
    if (engine::Label* title = measure->card_.titleLabel) {
        title->setDimensions(measure->titleLaidOutSize_.width, measure->titleLaidOutSize_.height);
        title->setString(info.title);
        title->setDimensions(measure->titleLaidOutSize_.width, 0);
        const float extra = title->getContentSize().height - measure->titleLaidOutSize_.height;
        if (extra >= 0) height += extra;
    }
    lastMeasureShowedBanner = info.hasBannerFile();
    if (engine::Sprite* banner = measure->card_.bannerSprite) {
        banner->setVisible(lastMeasureShowedBanner);
        const float bannerHeight = banner->getContentSize().height;
        if (!lastMeasureShowedBanner && bannerHeight > 0) height -= bannerHeight;
    }
    return height;
}

bool InfoCellNode::isBannerShownForLastMeasure() { return lastMeasureShowedBanner; }

std::string InfoCellNode::formatTimestampIntoString(int unixSeconds) { return InfoCard::formatTimestamp(unixSeconds); }

// --- Layout binding -----------------------------------------------------------------------------

bool InfoCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (card_.assign(memberName, node)) return true;
    if (memberName == "detailButton") return kiv::assignMember(detailButton_, node);
    return false;
}

void InfoCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    card_.finishLoading(kSourceFile);
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, detailButton_, "detailButton");
    if (card_.titleLabel != nullptr) titleLaidOutSize_ = card_.titleLabel->getContentSize();
}

// --- The notice ---------------------------------------------------------------------------------

void InfoCellNode::setInfo(Info* info) {
    if (info != nullptr) info->retain();
    if (info_ != nullptr) info_->release();
    info_ = info;
    if (info_ == nullptr) return;
    updateLabel();
    updateSprite();
    if (adjusted_) return;
    adjusted_ = true;
    adjustForLabel();
    adjustForSprite();
}

void InfoCellNode::updateLabel() {
    card_.showTexts(*info_);
    if (info_->type == Info::Important && card_.titleLabel != nullptr) card_.titleLabel->setTextColor(kImportantTitleColor);
}

void InfoCellNode::updateSprite() { card_.showSprites(*info_); }

void InfoCellNode::adjustForLabel() {
    const float extra = InfoCard::fitLabelHeight(card_.titleLabel, titleLaidOutSize_);
    if (extra < 0) return;
    InfoCard::growCard(this, card_.baseSprite, extra);
    InfoCard::moveNodesY({card_.ribbonSprite}, extra);
}

void InfoCellNode::adjustForSprite() {
    if (const float height = card_.dropMissingBanner(*info_, this); height != 0) _updateInnerPosition(-height);
}

void InfoCellNode::_updateInnerPosition(float dy) {
    InfoCard::moveNodesY({card_.titleLabel, card_.dateTimeLabel, card_.lineSprite, card_.ribbonSprite}, dy);
}
