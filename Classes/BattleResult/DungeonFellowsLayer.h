#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/BattleResult.h"
#include "Classes/Fellow.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine
namespace HomeApi {
class BattleMVP;
}

class DungeonFellowNode;
class MainMenuLayer;
class MainStatusBar;
class Player;

// The players a battle was fought with (layout "DungeonResult/DungeonFellowsLayer"), up to three
// rows: each fellow's profile, one MVP vote per battle (sent to the game server behind the
// activity indicator) and, for a guild leader, the scout offer. It shows the friend points the
// player earned, in the frame for guild mates when a fellow is one. The next button applies the
// result exit rule. Main thread only.
class DungeonFellowsLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/BattleResult/DungeonFellowsLayer";
    static constexpr std::size_t kRowCount = 3;
    static constexpr const char* kMvpTitle = "MVP";
    static constexpr const char* kMvpChosen = "MVPをえらびました！";
    static constexpr const char* kErrorTitle = "エラー";
    static constexpr const char* kWhatsMvpTitle = "MVPとは？";
    static constexpr const char* kWhatsMvpBody =
        "冒険で一番活躍したMVPプレイヤーを選び、 報酬として友情ポイントを贈ることができます。選べるのは1名だけです。";

    static DungeonFellowsLayer* create();

    DungeonFellowsLayer();
    ~DungeonFellowsLayer() override;
    bool init() override;

    void setResult(const kiv::battle::Result& result);
    void setFellows(const std::vector<kiv::Fellow>& fellows);
    std::string getPageTitle() override;

    void onInfoButtonPushed(int row);
    void onMVPButtonPushed(int row);
    void onScoutButtonPushed(int row);
    void onWhatsMVPButtonPushed(engine::Ref* sender);
    void onNextPushed(engine::Ref* sender);
    void transitionToNext();
    // The fellow as a player, for the scout offer.
    static Player* playerFromFellow(const kiv::Fellow& fellow);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    // The next button is a control in the layout; its selector is the menu one's.
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    DungeonFellowNode* getRow(std::size_t row) const { return rows_[row]; }
    const std::string& getBattleId() const { return battleId_; }

private:
    const kiv::Fellow* fellowAt(int row) const;

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout; the menu may be absent
    MainStatusBar* mainStatusBar_ = nullptr;
    engine::Label* pointSum_ = nullptr;
    engine::ControlButton* nextButton_ = nullptr;
    std::array<DungeonFellowNode*, kRowCount> rows_{};
    engine::Label* friendPointLabel_ = nullptr;
    engine::Sprite* friendPointFrame_ = nullptr;
    engine::Label* friendPointLabelWithGuild_ = nullptr;
    engine::Sprite* friendPointFrameWithGuild_ = nullptr;

    HomeApi::BattleMVP* mvpRequest_ = nullptr;  // owned
    kiv::battle::Result result_;
    std::string battleId_;
    bool special_ = false;
    std::vector<kiv::Fellow> fellows_;
    Player* scoutedPlayer_ = nullptr;  // retained while its scout popup may be open
    bool leaving_ = false;
};
