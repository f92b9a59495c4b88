#pragma once

#include <functional>
#include <string>

#include "Classes/BattleResult.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MainStatusBar;

// The raid a battle uncovered (layout "DungeonResult/DungeonRaidOccurred"): its name, its boss
// and the time until which it can be fought, posted to the guild chat as it shows. The raid
// button leads to the raid selection (or the full-box notice), the next button to the screen
// the result exit rule chose. Main thread only.
class DungeonRaidOccurredLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/BattleResult/DungeonRaidOccurredLayer";
    static constexpr const char* kExpiryFormat = "%m/%d %H:%M まで！";

    // Reads the layout; null when it cannot be read.
    static DungeonRaidOccurredLayer* create(const std::string& nextLayout, const kiv::battle::Result& result);
    static DungeonRaidOccurredLayer* create();

    DungeonRaidOccurredLayer();

    void setNext(const std::string& nextLayout) { next_ = nextLayout; }
    const std::string& getNext() const { return next_; }
    void setResult(const kiv::battle::Result& result);
    std::string getPageTitle() override;
    void onEnter() override;

    void onRaidEntryButtonPushed(engine::Ref* sender);
    void onNextButtonPushed(engine::Ref* sender);
    void transitionToRaid();
    void transitionToNext();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void leaveWith(engine::SEL_CallFunc move);

    kiv::LayoutMemberBinder members_;
    MainStatusBar* mainStatusBar_ = nullptr;  // members from the layout
    engine::Label* raidNameLabel_ = nullptr;
    engine::Label* expireLabel_ = nullptr;
    engine::Sprite* raidIcon_ = nullptr;

    std::string next_;
    kiv::battle::Result result_;
    bool leaving_ = false;
};
