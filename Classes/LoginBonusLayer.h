#pragma once

#include <string>

#include "Classes/QVLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MainMenuLayer;
class MainStatusBar;

// The daily login bonus ("ログインボーナス", layout "HomeCCB/LoginBonusLayer"): the gold and friend
// points of the day, each number followed by its icon. The bottom menu and the shop button are
// off; OK goes home right after the tutorial, otherwise to the notice list on its way home.
// Main thread only.
class LoginBonusLayer : public QVLayer {
public:
    static LoginBonusLayer* create();

    // What both bonus screens switch off on load: the bottom menu and the shop button.
    static void disableWhatLeadsAway(MainMenuLayer* menu, MainStatusBar* statusBar);

    void updateLoginBonusDataWithCoinAndFriendPoint(int coin, int friendPoint);
    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void transitionToNextLayer();

    std::string getPageTitle() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

private:
    static void showAmount(engine::Label* label, engine::Sprite* icon, int amount);

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MainStatusBar* mainStatusBar_ = nullptr;
    engine::Label* explainLabel_ = nullptr;
    engine::Sprite* loginGoldSprite_ = nullptr;
    engine::Label* loginGoldLabel_ = nullptr;
    engine::Sprite* loginFPSprite_ = nullptr;
    engine::Label* loginFPLabel_ = nullptr;
};
