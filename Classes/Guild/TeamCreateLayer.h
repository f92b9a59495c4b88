#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
class Label;
class Sprite;
}  // namespace engine

namespace HomeApi {
class TeamCreate;
}

class MainMenuLayer;

// Founding a guild (layout "TeamCCB/TeamCreateLayer"): a player without a guild types its name,
// cut to eight characters on return, and creates it; the success popup leads to the new guild's
// home, cancelling back to the guild search's entry page. A name the word filter refuses is sent
// nowhere. Main thread only.
class TeamCreateLayer : public QVLayer, public engine::EditBoxDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamCreateLayer";
    static constexpr const char* kPageTitle = "新規ギルド作成";
    static constexpr const char* kLeaderTitle = "エラー";
    static constexpr const char* kLeaderMessage = "あなたは現在ギルドのリーダーです。";
    static constexpr int kAlreadyLeader = -106;
    static constexpr int kNameLength = 8;
    static constexpr int kTypedLength = 18;
    static constexpr float kEditBoxWidth = 360;
    static constexpr float kEditBoxHeight = 64;
    static constexpr float kEditBoxFontSize = 28;
    // The box sits this far below the centre of its background.
    static constexpr float kEditBoxDrop = 8;

    static TeamCreateLayer* create();

    TeamCreateLayer();
    ~TeamCreateLayer() override;
    TeamCreateLayer(const TeamCreateLayer&) = delete;
    TeamCreateLayer& operator=(const TeamCreateLayer&) = delete;

    std::string getPageTitle() override;

    void onCreatePushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOkPushed(engine::Ref* sender, engine::Control::EventType event);
    // The header's back button; the header plays the cancel sound itself.
    void onBackPushed();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool getIsRequestNow() const { return isRequestNow_; }
    engine::EditBox* getEditBox() const { return editBox_; }

    void onEnter() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void placeEditBox();
    void endRequest();
    void backToMenu();
    void transitionToTeamHome();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Label* resultLabel_ = nullptr;
    engine::Sprite* textBackground_ = nullptr;
    engine::EditBox* editBox_ = nullptr;  // a child of textBackground

    HomeApi::TeamCreate* request_ = nullptr;  // owned
    bool isRequestNow_ = false;
};
