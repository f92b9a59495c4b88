#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/BattleResult.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine
namespace HomeApi {
class BattleResult;
}

class DungeonBonusRewardNode;
class MainStatusBar;

// The beginner bonus before the earnings (layout "DungeonResult/DungeonEarnBonusLayer"): one to
// three treasure boxes, placed by their number, open half a second apart; once the last is open
// the next button leads to the earnings with the same result request. Main thread only.
class DungeonEarnBonusLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/BattleResult/DungeonEarnBonusLayer";
    static constexpr const char* kNextShownKey = "bonusOpend";
    static constexpr std::size_t kBoxCount = 3;

    // Reads the layout and hands it the request; null when the layout cannot be read.
    static DungeonEarnBonusLayer* create(HomeApi::BattleResult* request);
    static DungeonEarnBonusLayer* create();

    DungeonEarnBonusLayer();
    ~DungeonEarnBonusLayer() override;

    // Keeps the request and shows the result's area and stage.
    void setBattleResult(HomeApi::BattleResult* request);
    std::string getPageTitle() override;
    void onEnter() override;
    void onNextPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    const kiv::battle::Result& getResult() const { return result_; }

private:
    void fillBoxes();

    kiv::LayoutMemberBinder members_;
    MainStatusBar* mainStatusBar_ = nullptr;  // members from the layout
    engine::ControlButton* nextButton_ = nullptr;
    engine::Label* areaNameLabel_ = nullptr;
    engine::Label* stageNameLabel_ = nullptr;
    engine::Sprite* hardSprite_ = nullptr;
    engine::Node* getBonusNode_ = nullptr;
    std::array<DungeonBonusRewardNode*, kBoxCount> boxes_{};

    HomeApi::BattleResult* request_ = nullptr;  // retained
    kiv::battle::Result result_;
    bool opened_ = false;
};
