#include "Classes/Dungeon/DungeonSpecialAreaCell.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr int kNoEnd = -1;
constexpr int kDaysFrom = 86401;
constexpr int kMinutesBelow = 3601;
const engine::Color4B kLightShadow(0, 0, 0, 64);
const engine::Color4B kShadow(0, 0, 0, 81);

std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, std::max(value, 1));
    return text;
}

}  // namespace

DungeonSpecialAreaCell* DungeonSpecialAreaCell::create() { return engine::create<DungeonSpecialAreaCell>(); }

DungeonSpecialAreaCell::DungeonSpecialAreaCell() {
    members_.add("timeLimitLabel", timeLimitLabel_)
        .add("nameLabel", nameLabel_)
        .add("descLabel", descLabel_)
        .add("clearLabel", clearLabel_)
        .add("newCCBNode", newCCBNode_)
        .add("difficultyLabel", difficultyLabel_)
        .add("difficultyTagLabel", difficultyTagLabel_)
        .add("cellBack", cellBack_)
        .add("rateNameLabel", rateNameLabel_)
        .add("rateNumberLabel", rateNumberLabel_);
}

bool DungeonSpecialAreaCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void DungeonSpecialAreaCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (timeLimitLabel_ != nullptr) timeLimitLabel_->enableShadow(kLightShadow, engine::Size(1.5f, -1.5f), 0);
    if (nameLabel_ != nullptr) nameLabel_->enableShadow(kShadow, engine::Size(2.8f, -2.8f), 0);
    for (engine::Label* label : {difficultyLabel_, difficultyTagLabel_}) {
        if (label != nullptr) label->enableShadow(kShadow, engine::Size(2, -2), 0);
    }
}

void DungeonSpecialAreaCell::setArea(const Dungeon::Area& area) {
    if (nameLabel_ != nullptr) nameLabel_->setString(area.name);
    if (descLabel_ != nullptr) descLabel_->setString(area.description);
    if (newCCBNode_ != nullptr) newCCBNode_->setVisible(area.normalHasNew);
    if (clearLabel_ != nullptr) clearLabel_->setVisible(area.normalCleared);
    showTimeLeft(area);
    showRate(area.getRateStruct(false));
    if (difficultyLabel_ != nullptr) difficultyLabel_->setString(std::to_string(area.difficulty));
}

std::string DungeonSpecialAreaCell::timeLeftText(const Dungeon::Area& area) {
    const int seconds = area.getRestSeconds();
    if (seconds == kNoEnd) return "";
    if (seconds >= kDaysFrom) return formatted("あと%d日", area.getRestDays());
    if (seconds < kMinutesBelow) return formatted("あと%d分", area.getRestMinutes());
    return formatted("あと%d時間", area.getRestHours());
}

void DungeonSpecialAreaCell::showTimeLeft(const Dungeon::Area& area) {
    if (timeLimitLabel_ == nullptr) return;
    const bool ends = area.getRestSeconds() != kNoEnd;
    timeLimitLabel_->setVisible(ends);
    if (ends) timeLimitLabel_->setString(timeLeftText(area));
}

void DungeonSpecialAreaCell::showRate(const RateStruct& rate) {
    const bool shown = !rate.label.empty();
    for (engine::Label* label : {rateNameLabel_, rateNumberLabel_}) {
        if (label != nullptr) label->setVisible(shown);
    }
    if (!shown || rateNameLabel_ == nullptr || rateNumberLabel_ == nullptr) return;
    rateNameLabel_->setString(rate.label);
    rateNumberLabel_->setString(Dungeon::Stage::formattedRateString(rate));
    rateNameLabel_->setPositionX(rateNumberLabel_->getPositionX() - rateNumberLabel_->getContentSize().width - kRateGap);
}

void DungeonSpecialAreaCell::cleanupIntroAnimation() {
    for (engine::Node* node : std::initializer_list<engine::Node*>{nameLabel_, descLabel_, timeLimitLabel_, cellBack_}) {
        if (node != nullptr) node->setOpacity(255);
    }
}

void DungeonSpecialAreaCell::outro() {
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->runAnimationsForSequenceNamed(kOutroTimeline);
}
