#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class MainMenuLayer;
class MainStatusBar;

// The number pad (layout "DungeonCCB/PartyNumberEntryLayer") behind the adventure menu's party
// button: ten digit buttons fill the six places of the room number from the left, clear empties
// them, and join hands a complete number to the join screen. The number lives only in the label,
// six characters each a digit or "-". Main thread only.
class PartyNumberEntryLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/PartyNumberEntryLayer";
    static constexpr const char* kEmptyNumber = "------";
    static constexpr int kClearDigit = -1;
    static constexpr const char* kIncompleteTitle = "エラー";
    static constexpr const char* kIncompleteBody = "6桁のパーティーNoを入力して下さい";

    static PartyNumberEntryLayer* create();

    PartyNumberEntryLayer();

    std::string getPageTitle() override;

    // The label's text with the digit in its first free place (or emptied with kClearDigit),
    // shown and returned; a full number stays as it is.
    std::string generateStringForEnteredNumber(int digit);
    void goToPartyJoinLayer();
    void goToDungeonMenu();
    void finishWithOutro();

    void onNumberPadButtonPushed(engine::Ref* sender);
    void onJoinButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onClearButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onLobiPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    std::string enteredText() const;

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MainStatusBar* mainStatusBar_ = nullptr;
    engine::Label* enteredNumberLabel_ = nullptr;
    engine::ControlButton* joinButton_ = nullptr;
    engine::ControlButton* cancelButton_ = nullptr;
    engine::ControlButton* clearButton_ = nullptr;
};
