/*
 * Fills a notice row and fits its height to the notice, and predicts that height beforehand on a
 * template row held at file level. Once the layout has bound the members and onNodeLoaded has
 * taken the title's size, setInfo writes texts and images, then grows the card for a long title
 * and shrinks it for a missing banner. getExpectedHeightForInfo does matching sums on the template
 * without resizing the card, so a change to one must be made in the other too.
 */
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
// Written by a measurement that has a template row; when there is none, the earlier answer stays.
bool lastMeasureShowedBanner = false;

}  // namespace

InfoCellNode* InfoCellNode::create() { return engine::create<InfoCellNode>(); }

InfoCellNode::~InfoCellNode() {
    if (info_ != nullptr) info_->release();
}

InfoCellNode* InfoCellNode::sharedCell() {
    if (templateCell == nullptr) {
        // The cast also gives null for a layout whose root is of another class. A failure is not
        // remembered, so the next call reads the layout again.
        templateCell = dynamic_cast<InfoCellNode*>(kiv::createNodeFromCCB(LayoutNames::InfoCellNode));
        if (templateCell == nullptr) return nullptr;
        templateCell->retain();
        // Registered together with the retain, so that the registry can have the row released
        // through destroySharedCell.
        engine::SingletonRegistry::add(kRegistryName, &InfoCellNode::destroySharedCell);
        const engine::Size size = templateCell->titleLaidOutSize_;
        QVLogger::log(QVLogger::Debug, "%s:%d Default content size : {%f, %f}", __PRETTY_FUNCTION__, __LINE__,
                      size.width, size.height);
    }
    return templateCell;
}

void InfoCellNode::destroySharedCell() {
    InfoCellNode* dying = templateCell;
    // Cleared before the release, so that nothing run by the row's destruction can get the dying
    // row from here.
    templateCell = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    if (dying != nullptr) dying->release();
}

// Starts from the template's height, adds the title's extra and takes off the banner if its file
// is missing. A row of 200 with a title growing from 30 to 54 and no file for its banner of 90
// gives 200 + 24 - 90 = 134. Without a template the result is 0.
float InfoCellNode::getExpectedHeightForInfo(const Info& info) {
    InfoCellNode* measure = sharedCell();
    if (measure == nullptr) return 0;
    float height = measure->getContentSize().height;
    if (engine::Label* title = measure->titleLabel_) {
        // The template still has the size left by the previous measurement, so the title's box is
        // reset before the new text goes in.
        title->setDimensions(measure->titleLaidOutSize_.width, measure->titleLaidOutSize_.height);
        title->setString(info.title);
        title->setDimensions(measure->titleLaidOutSize_.width, 0);
        const float extra = title->getContentSize().height - measure->titleLaidOutSize_.height;
        if (extra >= 0) height += extra;
    }
    lastMeasureShowedBanner = info.hasBannerFile();
    if (engine::Sprite* banner = measure->bannerSprite_) {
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
    if (memberName == "baseSprite") return kiv::assignMember(baseSprite_, node);
    if (memberName == "ribbonSprite") return kiv::assignMember(ribbonSprite_, node);
    if (memberName == "lineSprite") return kiv::assignMember(lineSprite_, node);
    if (memberName == "titleLabel") return kiv::assignMember(titleLabel_, node);
    if (memberName == "dateTimeLabel") return kiv::assignMember(dateTimeLabel_, node);
    if (memberName == "bannerSprite") return kiv::assignMember(bannerSprite_, node);
    if (memberName == "detailButton") return kiv::assignMember(detailButton_, node);
    return false;
}

void InfoCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, baseSprite_, "baseSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, ribbonSprite_, "ribbonSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, lineSprite_, "lineSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, titleLabel_, "titleLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, dateTimeLabel_, "dateTimeLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, bannerSprite_, "bannerSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, detailButton_, "detailButton");
    // The font comes first, so that the size stored next is the one the label has in the title
    // font. Later growth is measured against that size.
    InfoCard::useTitleFont(titleLabel_);
    if (titleLabel_ != nullptr) titleLaidOutSize_ = titleLabel_->getContentSize();
}

// --- The notice ---------------------------------------------------------------------------------

void InfoCellNode::setInfo(Info* info) {
    // Retained before the old notice is released, so that setting the notice already held cannot
    // destroy it.
    if (info != nullptr) info->retain();
    if (info_ != nullptr) info_->release();
    info_ = info;
    if (info_ == nullptr) return;
    updateLabel();
    updateSprite();
    // The adjustments add to the current sizes and positions, and a second run would add them
    // again. So they run once per row, for its first notice that is not null.
    if (adjusted_) return;
    adjusted_ = true;
    adjustForLabel();
    adjustForSprite();
}

// Needs info_ to be set; setInfo returns before this call when it is null.
void InfoCellNode::updateLabel() {
    if (titleLabel_ != nullptr) {
        titleLabel_->setString(info_->title);
        if (info_->type == Info::Important) titleLabel_->setTextColor(kImportantTitleColor);
    }
    if (dateTimeLabel_ != nullptr) dateTimeLabel_->setString(formatTimestampIntoString(info_->startAt));
}

void InfoCellNode::updateSprite() {
    InfoCard::showRibbon(ribbonSprite_, *info_);
    InfoCard::showBanner(bannerSprite_, *info_);
}

// A title growing from 30 to 54 makes card and base 24 taller and lifts the ribbon by 24. A
// negative result means that the text fits, and nothing moves.
void InfoCellNode::adjustForLabel() {
    const float extra = InfoCard::fitLabelHeight(titleLabel_, titleLaidOutSize_);
    if (extra < 0) return;
    InfoCard::growCard(this, baseSprite_, extra);
    InfoCard::moveNodesY({ribbonSprite_}, extra);
}

// Closes the gap of a missing banner: with a banner height of 90, card and base lose 90 and the
// inner nodes move down by 90.
void InfoCellNode::adjustForSprite() {
    if (bannerSprite_ == nullptr || info_->hasBannerFile()) return;
    bannerSprite_->setVisible(false);
    const float height = bannerSprite_->getContentSize().height;
    InfoCard::growCard(this, baseSprite_, -height);
    _updateInnerPosition(-height);
}

void InfoCellNode::_updateInnerPosition(float dy) {
    // The banner is not in the list because the call from adjustForSprite comes after it has been
    // hidden.
    InfoCard::moveNodesY({titleLabel_, dateTimeLabel_, lineSprite_, ribbonSprite_}, dy);
}
