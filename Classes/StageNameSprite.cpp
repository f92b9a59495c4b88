/*
 * Fills a stage's name plate, whose labels and icon are bound by name while its layout loads.
 * Children arrive through onAssignMember, and onNodeLoaded then checks that none is missing.
 * setStage writes only to members already bound, so calling it before loading changes nothing.
 */
#include "Classes/StageNameSprite.h"

#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

StageNameSprite* StageNameSprite::create() { return engine::create<StageNameSprite>(); }

void StageNameSprite::setStage(const std::string& stageName, const std::string& areaName, bool hard) {
    if (stageNameLabel_ != nullptr) stageNameLabel_->setString(stageName);
    if (areaNameLabel_ != nullptr) areaNameLabel_->setString(areaName);
    if (hardModeIcon_ == nullptr) return;
    hardModeIcon_->setVisible(hard);
    if (areaNameLabel_ != nullptr) {
        // Must follow the setString calls, since the width read here is that of the new area name.
        // The sum takes the label to be anchored at its centre: x 100 and width 80 put the icon at
        // 160.
        const float x = areaNameLabel_->getPositionX() + areaNameLabel_->getContentSize().width / 2 + kHardModeIconGap;
        hardModeIcon_->setPositionX(x);
    }
}

bool StageNameSprite::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // A node of another type leaves the member null and returns false, just as an unknown name
    // does.
    if (memberName == "hardModeIcon") return (hardModeIcon_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "areaNameLabel") return (areaNameLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "stageNameLabel") return (stageNameLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    return false;
}

void StageNameSprite::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(hardModeIcon_, "hardModeIcon");
    KIV_CHECK_LAYOUT_MEMBER(areaNameLabel_, "areaNameLabel");
    KIV_CHECK_LAYOUT_MEMBER(stageNameLabel_, "stageNameLabel");
}
