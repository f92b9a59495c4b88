#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/KivMasterData.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
}  // namespace engine

namespace HomeApi {
class Register;
}

class TutorialMonsterSelectCell;

// The tutorial's starter choice (layout "tutorial/TutorialMonsterSelectLayer"): the player taps
// one of three starters to read about it, decides, confirms, and the choice registers the new
// account under the name the name entry kept; a registered player goes into the tutorial battle.
// A refused registration goes back to the title, a failed one leaves the player here to try
// again. The choice is kept on the device as "partner_type" (1 to 3). Main thread only.
class TutorialMonsterSelectLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Tutorial/TutorialMonsterSelectLayer";
    static constexpr int kStarterCount = 3;
    // The unit master ids of the three choices, in cell order.
    static constexpr std::array<int, kStarterCount> kStarterIds = {1, 9, 5};
    static constexpr const char* kStepId = "T100_0005";
    static constexpr int kNoChoice = -1;

    static TutorialMonsterSelectLayer* create();

    TutorialMonsterSelectLayer();
    ~TutorialMonsterSelectLayer() override;
    TutorialMonsterSelectLayer(const TutorialMonsterSelectLayer&) = delete;
    TutorialMonsterSelectLayer& operator=(const TutorialMonsterSelectLayer&) = delete;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    // Reports the step, numbers the cells, clears the choice and starts listening for taps on them.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // Marks the choice's cell and shows its starter's details; a negative choice clears them.
    void onSelectMonster(int choice);
    void onDecidePushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmOKPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void proceedToBattle();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    int getSelectedChoice() const { return selected_; }
    TutorialMonsterSelectCell* getCell(int index) const { return cells_[static_cast<std::size_t>(index)]; }

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void showDetailsOf(const kiv::KivMasterData& kind);
    void clearDetails();
    void setFaceSprite(int masterId);
    bool isConfirmShown() const;
    void setDecideEnabled(bool enabled);

    std::array<kiv::KivMasterData, kStarterCount> starters_;
    int selected_ = kNoChoice;
    HomeApi::Register* registration_ = nullptr;  // owned
    engine::Sprite* faceSprite_ = nullptr;       // a child of faceIcon, null until a choice

    kiv::LayoutMemberBinder members_;
    engine::Label* skillNameLabel_ = nullptr;  // members from the layout
    engine::Label* skillDescriptionLabel_ = nullptr;
    engine::Label* combinationSkillLabel_ = nullptr;
    engine::Label* combinationSkillDescriptionLabel_ = nullptr;
    engine::Label* costLabel_ = nullptr;
    engine::Label* hpLabel_ = nullptr;
    engine::Label* atkLabel_ = nullptr;
    engine::Label* intLabel_ = nullptr;
    engine::Node* faceIcon_ = nullptr;
    engine::Label* monsterNameLabel_ = nullptr;
    engine::Node* confirmNode_ = nullptr;
    engine::Sprite* confirmFace_ = nullptr;
    engine::Label* confirmNameLabel_ = nullptr;
    engine::ControlButton* decideButton_ = nullptr;
    std::array<TutorialMonsterSelectCell*, kStarterCount> cells_{};
};
