#pragma once

#include "Classes/UnitMenu/MonsterEditBasePopupLayer.h"

class MonsterEditDecisionPopupLayerDelegate;

// Six roles are given: fix the deck, or edit again. Main thread only.
class MonsterEditDecisionPopupLayer : public MonsterEditBasePopupLayer {
public:
    // Reads "MonsterCCB/MonsterEditDecisionPopupLayer"; null when it cannot be read.
    static MonsterEditDecisionPopupLayer* create(MonsterEditDecisionPopupLayerDelegate* delegate);
    static MonsterEditDecisionPopupLayer* create();

    void setDelegate(MonsterEditDecisionPopupLayerDelegate* delegate) { decisionDelegate_ = delegate; }
    void onfixDeckButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;

protected:
    const char* secondButtonName() const override { return "fixDeckButton"; }

private:
    MonsterEditDecisionPopupLayerDelegate* decisionDelegate_ = nullptr;
};
