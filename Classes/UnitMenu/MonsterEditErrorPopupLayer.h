#pragma once

#include "Classes/UnitMenu/MonsterEditBasePopupLayer.h"

class MonsterEditErrorPopupLayerDelegate;

// Fewer than six roles: leave without saving, or edit again. Main thread only.
class MonsterEditErrorPopupLayer : public MonsterEditBasePopupLayer {
public:
    // Reads "MonsterCCB/MonsterEditErrorPopupLayer"; null when it cannot be read.
    static MonsterEditErrorPopupLayer* create(MonsterEditErrorPopupLayerDelegate* delegate);
    static MonsterEditErrorPopupLayer* create();

    void setDelegate(MonsterEditErrorPopupLayerDelegate* delegate) { errorDelegate_ = delegate; }
    void onBackOKButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;

protected:
    const char* secondButtonName() const override { return "backOKButton"; }

private:
    MonsterEditErrorPopupLayerDelegate* errorDelegate_ = nullptr;
};
