#pragma once

#include <array>

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// "distribute": the skill cooldowns of the deal, the hands dealt, the enemies open to targeting,
// the combination chances and the hints of the ticker.
class Distribute : public EventHandler {
public:
    static constexpr const char* kDefenceHint = "防御タイプを選んで敵の攻撃を防ごう！";
    static constexpr const char* kHealHint = "回復タイプを選んでHPを回復しよう！";
    static constexpr const char* kCombinationHint = "連携できる仲間がいるぞ！同じユニットを選んで連携スキル！";
    static constexpr const char* kDecideHint = "「選択完了ボタン」で選択を確定できるよ！";
    static constexpr const char* kReselectHint = "ユニットは選び直しもできるよ！";
    static constexpr const char* kSkillHint = "スキル発動は「長押し→上フリック!」";
    static constexpr const char* kChooseHint = "行動するユニットを選ぼう";
    static constexpr const char* kChanceKey = "playRenkeiChanceAnimation";

    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;

    // True when an element is a boolean true; false for null.
    static bool isArrayIncludeTrue(const engine::Array* array);
    // Per server index: some unit of its hand can combine with the local player's; the units'
    // combination flags are set on the way.
    std::array<bool, 4> combinable(const engine::Dictionary* combinations);

private:
    void updateCooldowns();
    void showHints(const std::array<bool, 4>& flags);
};

}  // namespace BattleEvent
