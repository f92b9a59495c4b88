/*
 * Shows one area as a selectable entry placed at the area's own coordinates, with its marks,
 * difficulty and current bonus. The layout binds the labels and nodes by name, onNodeLoaded()
 * checks and styles them, and setArea() then fills them, so it belongs after loading. Marks and
 * bonus follow the hard mode of the area's world as it is when setArea() runs; a change of mode or
 * the passing of time shows only after another call. The drawing code tolerates members that are
 * null.
 */
#include "Classes/DungeonAreaCell.h"

#include "Classes/Dungeon/TimeLeftText.h"
#include "Classes/DungeonStage.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivUtils.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

const engine::Size kDifficultyShadowOffset(2, -2);
const engine::Color4B kShadowColor(0, 0, 0, 81);
constexpr float kRateNumberGap = 3;
constexpr float kArrowDrop = 2;
constexpr const char* kOutroTimeline = "Outro";

void show(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

DungeonAreaCell* DungeonAreaCell::create() { return engine::create<DungeonAreaCell>(); }

DungeonAreaCell::DungeonAreaCell() {
    // Each string must match the member name used in the layout, since onAssignMember() finds the
    // field to fill by it.
    members_.add("nameLabel", nameLabel_)
        .add("clearLabel", clearLabel_)
        .add("newCCBNode", newCCBNode_)
        .add("arrow", arrow_)
        .add("difficultyTagLabel", difficultyTagLabel_)
        .add("difficultyLabel", difficultyLabel_)
        .add("timeLimitLabel", timeLimitLabel_)
        .add("rateShade", rateShade_)
        .add("rateNameLabel", rateNameLabel_)
        .add("rateNumberLabel", rateNumberLabel_);
}

bool DungeonAreaCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void DungeonAreaCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Done here because no label is bound yet in the constructor.
    for (engine::Label* label : {difficultyLabel_, difficultyTagLabel_}) {
        if (label != nullptr) kiv::setShadow(label, kDifficultyShadowOffset, kShadowColor);
    }
}

void DungeonAreaCell::setArea(const Dungeon::Area& area) {
    // Stored first, because showMarks() reads the copy and not the argument.
    area_ = area;
    setText(nameLabel_, area.name);
    setPosition(static_cast<float>(area.x), static_cast<float>(area.y));
    const int worldId = Dungeon::WorldCollection::getInstance()->findWorldIdFromAreaId(area.id);
    const bool hard = kiv::SaveDataManager::getInstance()->isWorldHardMode(worldId);
    showMarks(hard);
    showBonus(area.getRateStruct(hard));
    // Must follow the setting of the name: the arrow's place depends on the label's width, which
    // would otherwise still be that of the former text.
    placeArrow();
    setText(difficultyLabel_, std::to_string(area.difficulty));
}

void DungeonAreaCell::showMarks(bool hard) {
    show(clearLabel_, hard ? area_.hardCleared : area_.normalCleared);
    show(newCCBNode_, hard ? area_.hardHasNew : area_.normalHasNew);
}

void DungeonAreaCell::showBonus(const RateStruct& rate) {
    // An empty label is the sign that no bonus applies. An end time can be present even then, so
    // the time label depends on this flag as well.
    const bool shown = !rate.label.empty();
    // The casts give the list a single element type, which the differing member types would not.
    for (engine::Node* node : {static_cast<engine::Node*>(rateShade_), static_cast<engine::Node*>(rateNameLabel_),
                               static_cast<engine::Node*>(rateNumberLabel_)}) {
        show(node, shown);
    }
    show(timeLimitLabel_, shown && rate.endAt != -1);
    if (!shown) return;
    setText(rateNameLabel_, rate.label);
    setText(rateNumberLabel_, Dungeon::Stage::formattedRateString(rate));
    if (rate.endAt != -1) {
        // Once the end has passed, the text stays at one minute, the least that timeLeftText()
        // gives.
        setText(timeLimitLabel_, Dungeon::timeLeftText(rate.endAt - engine::clock::nowUnixSeconds()));
    }
    if (rateNameLabel_ != nullptr && rateNumberLabel_ != nullptr) {
        // Measured after the new name is set, so the number follows its actual width: a name
        // ending at x 120 puts the number at 123.
        rateNumberLabel_->setPositionX(rateNameLabel_->getBoundingBox().getMaxX() + kRateNumberGap);
    }
}

void DungeonAreaCell::placeArrow() {
    if (arrow_ == nullptr || nameLabel_ == nullptr) return;
    // Half the width leads from the middle of a centred label to its right edge. With the label at
    // x 100 and 80 wide and an arrow 20 wide, the arrow goes to 100 + 40 + 20 = 160.
    arrow_->setPosition(nameLabel_->getPositionX() + nameLabel_->getContentSize().width / 2 +
                            arrow_->getContentSize().width,
                        nameLabel_->getPositionY() - kArrowDrop);
}

void DungeonAreaCell::selected() {
    engine::MenuItem::selected();
    setScale(kSelectedScale);
}

void DungeonAreaCell::unselected() {
    engine::MenuItem::unselected();
    // Returns to a fixed 1.0, so any other scale given to the cell is lost after a selection.
    setScale(1.0f);
}

void DungeonAreaCell::outro() {
    // The cast gives null when the user object is missing or of another type, and the cell then
    // simply plays no closing animation.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(kOutroTimeline);
    }
}
