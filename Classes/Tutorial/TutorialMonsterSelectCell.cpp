/*
 * Shows one starter out of three stacked pictures and marks whether it is chosen. Layout loading
 * fills the two sprite rows and the arrow by name, then onNodeLoaded checks them. setMonsterIndex
 * picks the slot that hit testing and tinting work on afterwards, so it comes before them.
 */
#include "Classes/Tutorial/TutorialMonsterSelectCell.h"

#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/ui/Sprite.h"

namespace {

const engine::Color3B kChosenColor(255, 255, 255);
const engine::Color3B kDimmedColor(128, 128, 128);

}  // namespace

TutorialMonsterSelectCell* TutorialMonsterSelectCell::create() { return engine::create<TutorialMonsterSelectCell>(); }

bool TutorialMonsterSelectCell::assignNumbered(SpriteRow& row, const std::string& prefix,
                                               const std::string& memberName, engine::Node* node) {
    for (int i = 0; i < kStarterCount; ++i) {
        // Names count from 1 and slots from 0, so "monster3" goes to slot 2.
        if (memberName != prefix + std::to_string(i + 1)) continue;
        // A node that is not a sprite leaves the slot null, and the result is then false.
        row[static_cast<std::size_t>(i)] = dynamic_cast<engine::Sprite*>(node);
        return row[static_cast<std::size_t>(i)] != nullptr;
    }
    return false;
}

bool TutorialMonsterSelectCell::onAssignMember(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target != this) return false;
    if (memberName == "arrowIcon") return (arrowIcon_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    // Whole names are compared, so "monsterBack1" matches nothing in the first row and falls
    // through to the second.
    return assignNumbered(monsters_, "monster", memberName, node) ||
           assignNumbered(backs_, "monsterBack", memberName, node);
}

void TutorialMonsterSelectCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    for (int i = 0; i < kStarterCount; ++i) {
        const std::string number = std::to_string(i + 1);
        KIV_CHECK_LAYOUT_MEMBER_OF(kSource, monsters_[static_cast<std::size_t>(i)], ("monster" + number).c_str());
        KIV_CHECK_LAYOUT_MEMBER_OF(kSource, backs_[static_cast<std::size_t>(i)], ("monsterBack" + number).c_str());
    }
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, arrowIcon_, "arrowIcon");
}

void TutorialMonsterSelectCell::setMonsterIndex(int n) {
    // The second modulo keeps negative input in range, since C++ remainders take the sign of the
    // dividend: -1 gives (-1 + 3) % 3 = 2, and 4 gives 1.
    index_ = (n % kStarterCount + kStarterCount) % kStarterCount;
    for (int i = 0; i < kStarterCount; ++i) {
        engine::Sprite* monster = monsters_[static_cast<std::size_t>(i)];
        engine::Sprite* back = backs_[static_cast<std::size_t>(i)];
        if (monster != nullptr) monster->setVisible(i == index_);
        // A back plate follows its picture, so it stays hidden when the picture is missing.
        if (back != nullptr) back->setVisible(monster != nullptr && monster->isVisible());
    }
}

bool TutorialMonsterSelectCell::isTouchCellInside(engine::Touch* touch) const {
    engine::Sprite* back = backs_[static_cast<std::size_t>(index_)];
    return back != nullptr && kiv::isTouchInside(back, touch);
}

void TutorialMonsterSelectCell::setIsSelected(bool selected) {
    if (arrowIcon_ != nullptr) arrowIcon_->setVisible(selected);
    const engine::Color3B& color = selected ? kChosenColor : kDimmedColor;
    // Only the sprites of the current index are tinted; the hidden ones keep their colour.
    if (engine::Sprite* monster = monsters_[static_cast<std::size_t>(index_)]) monster->setColor(color);
    if (engine::Sprite* back = backs_[static_cast<std::size_t>(index_)]) back->setColor(color);
}

void TutorialMonsterSelectCell::reset() {
    // The tint is left as it was; setIsSelected is what changes it.
    if (arrowIcon_ != nullptr) arrowIcon_->setVisible(false);
}
