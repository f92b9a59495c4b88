/*
 * Shows one action in a row of texts and images. The layout reader hands over the four nodes by
 * name and onNodeLoaded checks them; setAction can then fill the row, and fill it again for
 * another action, since it replaces contents and adds no nodes. Nodes that are null are skipped.
 */
#include "Classes/UnitMenu/MonsterInfoRouletteCell.h"

#include "Classes/Action.h"
#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr int kTopRank = 10;
constexpr int kMiddleRank = 5;

}  // namespace

MonsterInfoRouletteCell* MonsterInfoRouletteCell::create() { return engine::create<MonsterInfoRouletteCell>(); }

// Ranks from 10 up take the bg2 picture, 5 to 9 take bg1, and lower ones, negative ranks included,
// take bg0. The higher limit has to be tested first, or rank 12 would already match the middle
// one.
const char* MonsterInfoRouletteCell::backgroundImageName(int rank, bool battleImages) {
    if (rank >= kTopRank) {
        return battleImages ? "Battle/images/monster_info_roulette_bg2.png" : "MonsterCCB/images/roulette_bg2.png";
    }
    if (rank >= kMiddleRank) {
        return battleImages ? "Battle/images/monster_info_roulette_bg1.png" : "MonsterCCB/images/roulette_bg1.png";
    }
    return battleImages ? "Battle/images/monster_info_roulette_bg0.png" : "MonsterCCB/images/roulette_bg0.png";
}

void MonsterInfoRouletteCell::setAction(const kiv::Action& action, bool battleImages) {
    if (skillName_ != nullptr) skillName_->setString(action.name);
    if (skillDescription_ != nullptr) skillDescription_->setString(action.description);
    if (icon_ != nullptr) {
        engine::SpriteFrame* frame = kiv::getActionIconSpriteFrame(action.icon);
        if (frame != nullptr) icon_->setSpriteFrame(frame);
        // Set both ways, so a row hidden for one action shows its icon again for the next.
        // Otherwise the previous action's icon would stay visible beside the new name.
        icon_->setVisible(frame != nullptr);
    }
    if (bgImage_ != nullptr) {
        // Unlike the icon, the background keeps its present picture when no frame can be made.
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame(backgroundImageName(action.rank, battleImages))) {
            bgImage_->setSpriteFrame(frame);
        }
    }
}

bool MonsterInfoRouletteCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // A node of the wrong type fails the cast, so the field becomes null and the name counts as
    // not assigned.
    if (memberName == "skillName") return (skillName_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "skillDescription") return (skillDescription_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "icon") return (icon_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "bgImage") return (bgImage_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    return false;
}

void MonsterInfoRouletteCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, skillName_, "skillName");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, skillDescription_, "skillDescription");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, icon_, "icon");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, bgImage_, "bgImage");
    setCascadeOpacityEnabled(true);
}
