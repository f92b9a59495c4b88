/*
 * Writes the stage heading of a result screen; show sets names and the hard mark, while shadow
 * styles the same labels independently of it.
 */
#include "Classes/BattleResult/ResultStageLabels.h"

#include "Classes/KivUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace ResultStageLabels {

namespace {

const engine::Size kShadowOffset(2.8f, -2.8f);
const engine::Color4B kShadowColor(0, 0, 0, 81);
constexpr float kHardMarkGap = 20;

}  // namespace

void shadow(engine::Label* areaNameLabel, engine::Label* stageNameLabel) {
    for (engine::Label* label : {areaNameLabel, stageNameLabel}) {
        if (label != nullptr) kiv::setShadow(label, kShadowOffset, kShadowColor);
    }
}

void show(const kiv::battle::Result& result, engine::Label* areaNameLabel, engine::Label* stageNameLabel,
          engine::Sprite* hardSprite) {
    if (areaNameLabel != nullptr) areaNameLabel->setString(result.areaName);
    if (stageNameLabel != nullptr) stageNameLabel->setString(result.stageName);
    if (hardSprite == nullptr || !result.isHard) return;
    if (areaNameLabel != nullptr) {
        // Measured after setString, since the width must be that of the new name. Half the width
        // reaches the right edge of a centred label: at x 300 and 120 wide, the mark goes to 300 +
        // 60 + 20 = 380.
        const float x = areaNameLabel->getPositionX() + areaNameLabel->getContentSize().width / 2 + kHardMarkGap;
        hardSprite->setPositionX(x);
    }
    hardSprite->setVisible(true);
}

}  // namespace ResultStageLabels
