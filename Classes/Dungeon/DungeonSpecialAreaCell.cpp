/*
 * Fills one table row with the data of a special area. The layout reader binds the labels and
 * sprites by name, onNodeLoaded gives the texts their shadows once, and setArea may then be called
 * again and again as the table reuses the row. For that reason setArea sets visibility both ways
 * instead of just switching things on. A row that has played its outro needs cleanupIntroAnimation
 * before it is shown again.
 */
#include "Classes/Dungeon/DungeonSpecialAreaCell.h"

#include <initializer_list>

#include "Classes/Dungeon/TimeLeftText.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// The remaining time for which the time label is hidden instead of being filled.
constexpr int kNoEnd = -1;
const engine::Color4B kLightShadow(0, 0, 0, 64);
const engine::Color4B kShadow(0, 0, 0, 81);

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
    // The positive x and negative y of the offset throw the shadow to the right and down, as with
    // the labels above.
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

void DungeonSpecialAreaCell::showTimeLeft(const Dungeon::Area& area) {
    if (timeLimitLabel_ == nullptr) return;
    const int seconds = area.getRestSeconds();
    // A remaining time of 0 is still shown as text; just kNoEnd hides the label.
    timeLimitLabel_->setVisible(seconds != kNoEnd);
    if (seconds != kNoEnd) timeLimitLabel_->setString(Dungeon::timeLeftText(seconds));
}

void DungeonSpecialAreaCell::showRate(const RateStruct& rate) {
    // An empty label means there is no bonus, and both texts disappear together, including those
    // left from the row's previous area.
    const bool shown = !rate.label.empty();
    for (engine::Label* label : {rateNameLabel_, rateNumberLabel_}) {
        if (label != nullptr) label->setVisible(shown);
    }
    if (!shown || rateNameLabel_ == nullptr || rateNumberLabel_ == nullptr) return;
    rateNameLabel_->setString(rate.label);
    rateNumberLabel_->setString(Dungeon::Stage::formattedRateString(rate));
    // Puts the name to the left of the number, so the number's text must be set first for its
    // width to be current. With the number at x 300 and 50 wide, the name goes to 300 - 50 - 4 =
    // 246. The sum assumes that both labels are anchored at their right edge.
    rateNameLabel_->setPositionX(rateNumberLabel_->getPositionX() - rateNumberLabel_->getContentSize().width - kRateGap);
}

void DungeonSpecialAreaCell::cleanupIntroAnimation() {
    // The element type is spelled out because labels and a sprite give the compiler no common
    // pointer type to deduce.
    for (engine::Node* node : std::initializer_list<engine::Node*>{nameLabel_, descLabel_, timeLimitLabel_, cellBack_}) {
        if (node != nullptr) node->setOpacity(255);
    }
}

void DungeonSpecialAreaCell::outro() {
    // The row's timelines belong to the manager kept as its user object; without one the row
    // simply stays as it is.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->runAnimationsForSequenceNamed(kOutroTimeline);
}
