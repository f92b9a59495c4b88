/*
 * Moves a reel of eight cells and makes it look endless. The setAction overloads fill the cells,
 * reset lines them up from y 0, and rotate or rollForever then moves the whole container. Each
 * change of position passes through setPosition, which calls rearrange to lift cells that have
 * dropped too far. landedCell links the steps: rotate stores the target cell and scaleUpCell later
 * enlarges its icon. Call reset before rotate, as the moves are relative.
 */
#include "Classes/Battle/BattleRouletteContainer.h"

#include <algorithm>

#include "Classes/Action.h"
#include "Classes/Battle/BattleRouletteCell.h"
#include "Classes/CombinationSkill.h"
#include "Classes/KivImages.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/QVLogger.h"
#include "Classes/Skill.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/ui/ScrollView.h"

namespace {

// Settle and spring together take 0.5 s, which rotate subtracts from the requested duration.
constexpr float kSettleSeconds = 0.4f;
constexpr float kSpringSeconds = 0.1f;
constexpr float kSettleRate = 4.0f;
constexpr float kSpringRate = 1.5f;
constexpr float kOvershoot = 3.0f;
constexpr int kCellsBelowBeforeWrap = 3;

// Folds any result into 0 to 7. C++ keeps the sign in a remainder, so -1 gives -1 and then 7,
// while 19 gives 3.
int cellOf(int result) {
    const int cell = result % BattleRouletteContainer::kCells;
    return cell < 0 ? cell + BattleRouletteContainer::kCells : cell;
}

}  // namespace

BattleRouletteContainer* BattleRouletteContainer::create() { return engine::create<BattleRouletteContainer>(); }

bool BattleRouletteContainer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    for (int index = 0; index < kCells; ++index) {
        // Layout names count from 1: "cell1" goes to index 0 and "cell8" to index 7.
        if (memberName == "cell" + std::to_string(index + 1)) {
            return (cells[static_cast<std::size_t>(index)] = dynamic_cast<BattleRouletteCell*>(node)) != nullptr;
        }
    }
    return false;
}

void BattleRouletteContainer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    for (int index = 0; index < kCells; ++index) {
        const std::string name = "cell" + std::to_string(index + 1);
        KIV_CHECK_LAYOUT_MEMBER_OF(kSource, cells[static_cast<std::size_t>(index)], name.c_str());
    }
    // Cells pass colour to their parts when their displayed colour is updated, so the container
    // has to cascade its own.
    setCascadeColorEnabled(true);
}

BattleRouletteCell* BattleRouletteContainer::getCell(int index) const {
    return index >= 0 && index < kCells ? cells[static_cast<std::size_t>(index)] : nullptr;
}

void BattleRouletteContainer::setPosition(float x, float y) {
    engine::LayerColor::setPosition(x, y);
    // Wrapping happens here, so the running move actions need no knowledge of the cells.
    rearrange();
}

void BattleRouletteContainer::setCellAction(int index, const std::string& name, int icon, int rank) {
    BattleRouletteCell* cell = getCell(index);
    if (cell == nullptr) return;
    cell->setName(name);
    // Must come before setIcon and setRank, which read the flag to choose scale and file.
    cell->setSmall(small);
    cell->setIcon(kiv::getActionIconSpriteFrame(icon));
    cell->setRank(rank);
}

void BattleRouletteContainer::setAction(const kiv::Action& action, int index) {
    setCellAction(index, action.name, action.icon, action.rank);
}

void BattleRouletteContainer::setAction(const kiv::Skill& skill) {
    setCellAction(kSkillCell, skill.name, skill.icon, skill.rank);
    // Also makes this the cell scaleUpCell enlarges, until rotate or another skill replaces it.
    landedCell = kSkillCell;
}

void BattleRouletteContainer::setAction(const kiv::CombinationSkill& skill) {
    setCellAction(kCombinationSkillCell, skill.name, skill.icon, skill.rank);
    landedCell = kCombinationSkillCell;
}

engine::Size BattleRouletteContainer::getCellSize() const {
    // The first cell's size stands for the whole reel, so the cells are expected to be equally
    // tall.
    return cells[0] != nullptr ? cells[0]->getContentSize() : engine::Size();
}

float BattleRouletteContainer::viewHeight() const {
    auto* view = dynamic_cast<engine::ScrollView*>(getParent());
    return view != nullptr ? view->getViewSize().height : 0;
}

void BattleRouletteContainer::reset() {
    // Stops a running spin or endless roll first; otherwise it would go on moving the reel after
    // it is lined up.
    stopAllActions();
    setPositionY(0);
    const float height = getCellSize().height;
    for (int index = 0; index < kCells; ++index) {
        if (BattleRouletteCell* cell = getCell(index)) cell->setPosition(0, height * static_cast<float>(index));
    }
}

void BattleRouletteContainer::rotate(int result, float duration) {
    landedCell = cellOf(result);
    const float height = getCellSize().height;
    // The gap below a centred cell: a view of 300 with cells of 100 gives 100.
    const float margin = (viewHeight() - height) / 2;
    QVLogger::log(QVLogger::Debug, "%s:%d CENTERING MARGIN : %f", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<double>(margin));
    // A duration under 0.5 s leaves no spin time, yet settling and springing back still take their
    // 0.5 s.
    const double spin = std::max(0.0, static_cast<double>(duration) - kSettleSeconds - kSpringSeconds);
    // The three moves add up to margin - result * height. With height 100, margin 100 and result
    // 19 they are -1600, -203 and +3, in total -1800. Cell 3 starts at 300 and is wrapped up twice
    // to 1900, so it ends at 100, the margin.
    runAction(engine::Sequence::create(
        engine::MoveBy::create(spin, engine::Vec2(0, -height * static_cast<float>(result - 3))),
        engine::EaseOut::create(engine::MoveBy::create(kSettleSeconds, engine::Vec2(0, -3 * height + margin - kOvershoot)),
                                kSettleRate),
        engine::EaseOut::create(engine::MoveBy::create(kSpringSeconds, engine::Vec2(0, kOvershoot)), kSpringRate)));
}

void BattleRouletteContainer::rollForever() {
    const float height = getCellSize().height;
    // Covers 1797 cells in 99.5 s, about 18 a second, then calls itself for the next stretch. The
    // move is relative, so the reel carries on from where it is, until reset stops the actions.
    runAction(engine::Sequence::create(
        engine::MoveBy::create(kForeverSeconds, engine::Vec2(0, -height * static_cast<float>(kForeverCells))),
        engine::CallFunc::create([this] { rollForever(); })));
}

// Compared in the view's space, where the view's origin is the container's parent's position.
void BattleRouletteContainer::rearrange() {
    const float height = getCellSize().height;
    // With a height of 0 the loop below would add nothing and never end.
    if (height <= 0) return;
    for (BattleRouletteCell* cell : cells) {
        // Positions can be set before the layout has assigned the cells.
        if (cell == nullptr) continue;
        // A long frame can carry a cell more than one turn below the view.
        while (getPositionY() + cell->getPositionY() < -height * kCellsBelowBeforeWrap) {
            // With height 100, a reel at -650 and a cell at 300, the sum -350 is below -300, so
            // the cell goes to 1100 and stands at 450.
            cell->setPositionY(cell->getPositionY() + height * static_cast<float>(kCells));
        }
    }
}

void BattleRouletteContainer::scaleUpCell() {
    QVLogger::log(QVLogger::Debug, "%s:%d landed cell: %d", __PRETTY_FUNCTION__, __LINE__, landedCell);
    if (landedCell < 1 || landedCell >= kCells) return;
    if (BattleRouletteCell* cell = getCell(landedCell)) cell->scaleUpIcon();
}
