#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
namespace HomeApi {
class BattleResult;
}

class MainStatusBar;

// The first screen after every battle (layout "DungeonResult/DungeonTipsLayer"): while it shows
// one of eighteen playing tips it fetches the battle's result, and once the answer is in, and not
// before three seconds have passed, it moves on once to the bonus boxes when the result carries
// bonus rewards, else to the earnings, handing the request on. A refusal leads to the area
// selection; a failed request (routed or plain; 10000 is left to the completion that follows it)
// stops the poll and shows the connection-error popup, whose button leads to the title. Main
// thread only.
class DungeonTipsLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/BattleResult/DungeonTipsLayer";
    static constexpr int kTipCount = 18;
    static constexpr float kFirstPollDelay = 3.0f;
    static constexpr float kPollInterval = 0.1f;
    static const std::array<const char*, kTipCount> kTipTitles;

    static DungeonTipsLayer* create();

    DungeonTipsLayer();
    ~DungeonTipsLayer() override;
    bool init() override;

    std::string getPageTitle() override;
    void onEnter() override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    void requestFailed(HomeApiAccessor* accessor, int code, engine::Dictionary* body) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void checkResponseReceived(float frameTime);
    void transitionToDungeonEarn();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    int getTipNumber() const { return tipNumber_; }
    HomeApi::BattleResult* getRequest() const { return request_; }
    bool isResponseReceived() const { return responseReceived_; }

private:
    void markObtainedUnitsNew();
    void showConnectionError();

    kiv::LayoutMemberBinder members_;
    engine::Label* tipsTitle_ = nullptr;  // members from the layout
    engine::Sprite* titleImage_ = nullptr;
    engine::Sprite* descriptionImage_ = nullptr;
    engine::Node* loadingIconS_ = nullptr;
    MainStatusBar* mainStatusBar_ = nullptr;

    HomeApi::BattleResult* request_ = nullptr;  // owned
    int tipNumber_ = 1;
    bool responseReceived_ = false;
    bool moved_ = false;
};
