#pragma once

#include <string>
#include <vector>

#include "Classes/API/LoginBonusData.h"
#include "Classes/API/SpecialLoginBonusData.h"
#include "Classes/Home/LoginRewardProperty.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MainMenuLayer;
class MainStatusBar;

// The campaign login bonus ("特別ログインボーナス", layout "HomeCCB/SpecialLoginBonusLayer"): up to
// three reward rows under the campaign's artwork and period. The bottom menu and the shop button
// are off; OK goes on to the daily bonus when there is one, else to the notice list on its way
// home. Main thread only.
class SpecialLoginBonusLayer : public QVLayer {
public:
    static constexpr int kShownRows = 3;
    static constexpr float kRowSpacing = 80;

    static SpecialLoginBonusLayer* create();

    // Fills the screen; a campaign that is absent or grants nothing asks for the next screen at
    // once.
    void updateSpecialLoginBonusData(const HomeApi::SpecialLoginBonusData& special,
                                     const HomeApi::LoginBonusData& daily);
    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void transitionToNextLayer();

    // The reward rows of a campaign, in the screen's order (before the first three are kept).
    static std::vector<LoginRewardProperty> rewardRows(const HomeApi::SpecialLoginBonusData& special);
    const HomeApi::LoginBonusData& getDailyBonus() const { return daily_; }

    std::string getPageTitle() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

private:
    void showRows(const std::vector<LoginRewardProperty>& rows, float startY);
    // The base takes the image's texture; a missing image leaves it as it is.
    void setBaseImage(const std::string& path);

    HomeApi::LoginBonusData daily_;

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MainStatusBar* mainStatusBar_ = nullptr;
    engine::Label* explainLabel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::Sprite* loginBase_ = nullptr;
    engine::Sprite* loginTitle_ = nullptr;
};
