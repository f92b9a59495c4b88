#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// "roll": the hints of the roll, the hands, the choosing closed, and the roulettes rolled one
// after the other: the fellow of client order 3 first and the local player last, 0.4 s apart.
class Roll : public EventHandler {
public:
    static constexpr const char* kVorlHint = "ヴォールで仲間にメッセージを送れるよ！";
    static constexpr const char* kYellHint = "エールで仲間の攻撃力・知力を強化！";
    static constexpr const char* kCombinationHint = "仲間と同じユニットを選んで連携スキル!";
    static constexpr float kFirstStop = 1.1f;
    static constexpr float kStopGap = 0.4f;
    static constexpr float kTimerShrinkSeconds = 0.2f;

    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;

private:
    void closeChoosing();
    void rollReels(const engine::Array* rolls);
};

}  // namespace BattleEvent
