#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One treasure box of the bonus screen: closed at first, it opens after a delay and shows what
// it holds, gold, material or rare stones with their amount, or a unit. Main thread only.
class DungeonBonusRewardNode : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/BattleResult/DungeonBonusRewardNode";
    static constexpr const char* kOpenKey = "openBox";
    static constexpr const char* kBeginnerBanner = "Battle/images/bonus_banner_novice.png";
    static constexpr const char* kOpenTreasure = "Battle/images/bonus_treasure_open.png";
    static constexpr const char* kCoinIcon = "Battle/images/bonus_icon_coin.png";
    static constexpr const char* kMaterialIcon = "Battle/images/bonus_icon_material.png";
    static constexpr const char* kVcIcon = "Battle/images/bonus_icon_vc.png";
    static constexpr float kSmallUnitScale = 0.4f;
    static constexpr float kUnitScale = 0.35f;
    static constexpr float kSmallUnitEffectDrop = 10;

    static DungeonBonusRewardNode* create();

    DungeonBonusRewardNode();

    void setBeginner();
    void setCoin(int amount);
    void setMaterial(int amount);
    void setVc(int amount);
    void setUnit(int unitId);
    // Opens the box once the delay has passed.
    void open(float delay);

    bool holdsUnit() const { return holdsUnit_; }
    bool isOpen() const { return opened_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void setItem(const char* icon, int amount);
    void showOpened();

    kiv::LayoutMemberBinder members_;
    engine::Label* label_ = nullptr;  // members from the layout
    engine::Sprite* treasureBoxSprite_ = nullptr;
    engine::Sprite* bannerSprite_ = nullptr;
    engine::Sprite* rewardItem_ = nullptr;
    engine::Sprite* rewardUnit_ = nullptr;
    engine::Sprite* rewardUnitEffect_ = nullptr;
    bool holdsUnit_ = false;
    bool opened_ = false;
};
