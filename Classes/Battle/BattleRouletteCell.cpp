/*
 * Fills and tints one reel cell. The layout assigns the parts by name, after which the setters
 * write name, icon and rank background, each skipping a part that is missing. The small flag picks
 * both icon scale and background file at the moment a setter runs, so it has to be set before
 * them. Colour reaches the parts through updateDisplayedColor.
 */
#include "Classes/Battle/BattleRouletteCell.h"

#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr float kIconScale = 1.0f;
constexpr float kSmallIconScale = 0.5f;
// A normal icon grows by a fifth (1.0 to 1.2), a small one by half (0.5 to 0.75).
constexpr float kIconScaledUp = 1.2f;
constexpr float kSmallIconScaledUp = 0.75f;
constexpr float kScaleUpSeconds = 0.15f;

const char* rankBackground(int rank, bool small) {
    // The higher limit is tested first, because a rank of 10 or more passes both tests.
    if (rank >= BattleRouletteCell::kTopRank) {
        return small ? "Battle/images/rouletteCell_bg_01_small.png" : "Battle/images/rouletteCell_bg_01.png";
    }
    if (rank >= BattleRouletteCell::kMiddleRank) {
        return small ? "Battle/images/rouletteCell_bg_02_small.png" : "Battle/images/rouletteCell_bg_02.png";
    }
    return nullptr;
}

}  // namespace

BattleRouletteCell* BattleRouletteCell::create() { return engine::create<BattleRouletteCell>(); }

bool BattleRouletteCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "nameLabel") return (nameLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "icon") return (icon = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "bg") return (bg = dynamic_cast<engine::LayerColor*>(node)) != nullptr;
    if (memberName == "bgImage") return (bgImage = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "information") return (information = node) != nullptr;
    return false;
}

void BattleRouletteCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, nameLabel, "nameLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, icon, "icon");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, bg, "bg");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, bgImage, "bgImage");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, information, "information");
    // updateDisplayedColor hands the colour on, so the engine's own cascade is switched off here
    // and on bg.
    setCascadeColorEnabled(false);
    if (bg != nullptr) bg->setCascadeColorEnabled(false);
}

void BattleRouletteCell::setName(const std::string& name) {
    if (nameLabel != nullptr) nameLabel->setString(name);
}

void BattleRouletteCell::updateDisplayedColor(const engine::Color3B& parentColor) {
    // The base call comes first because it works out the displayed colour read on the next line.
    engine::LayerColor::updateDisplayedColor(parentColor);
    const engine::Color3B shown = getDisplayedColor();
    // The information node is not in this list and so is not tinted.
    for (engine::Node* part : {static_cast<engine::Node*>(nameLabel), static_cast<engine::Node*>(icon),
                               static_cast<engine::Node*>(bgImage), static_cast<engine::Node*>(bg)}) {
        if (part != nullptr) part->setColor(shown);
    }
}

void BattleRouletteCell::setIcon(engine::SpriteFrame* frame) {
    if (icon == nullptr) return;
    if (frame == nullptr) {
        icon->setVisible(false);
        return;
    }
    icon->setSpriteFrame(frame);
    // Sets an absolute scale, which also takes back an earlier scaleUpIcon.
    icon->setScale(small ? kSmallIconScale : kIconScale);
    icon->setVisible(true);
}

void BattleRouletteCell::scaleUpIcon() {
    if (icon == nullptr) return;
    // ScaleTo aims at a fixed scale, so repeated calls do not make the icon grow further.
    icon->runAction(engine::ScaleTo::create(kScaleUpSeconds, small ? kSmallIconScaledUp : kIconScaledUp));
}

void BattleRouletteCell::setRank(int rank) {
    if (bgImage == nullptr) return;
    const char* file = rankBackground(rank, small);
    // Recorded before the frame is made, so it names the chosen file even if no frame comes back.
    bgImageFile = file != nullptr ? file : "";
    if (file == nullptr) {
        bgImage->setVisible(false);
        return;
    }
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(file)) bgImage->setSpriteFrame(frame);
    bgImage->setVisible(true);
}
