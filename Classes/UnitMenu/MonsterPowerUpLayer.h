/*
 * Declares a screen that acts as its own delegate for the material confirmation, for popups and
 * for the server request, so one object carries a power-up from the tap on the decide button to
 * the answer. Button handlers and layout hooks are public, while the drawing steps are private and
 * take the units as arguments. The price and the request are kept in fields between calls, and
 * getPrice() and getRequest() let outside code read them.
 */
#pragma once

#include <array>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmDelegate.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"

namespace engine {
// Forward declarations are enough here because the class only holds pointers to these types. A
// source file that calls through them or casts to them needs their full headers.
class ControlButton;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace HomeApi {
class PowerUp;
}

namespace kiv {
class Kiv;
}

class MainMenuLayer;
class MonsterMaterialConfirmLayer;

// The power-up screen: the base with its values now and as the chosen materials would make it,
// the five material slots, the gold price (pulsing red while the player's gold is short) and the
// decide button, which asks for a confirmation when a material is rare and then sends the
// power-up. Everything is drawn from MonsterPowerUpController on every entry. Main thread only.
class MonsterPowerUpLayer : public QVLayer, public MonsterMaterialConfirmDelegate, public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterPowerUpLayer";
    static constexpr int kRareAbove = 2;
    static constexpr int kIncompleteAnswer = 10000;
    static constexpr int kFilledSlotTag = 1;
    static constexpr int kEmptySlotTag = -1;

    static MonsterPowerUpLayer* create();

    MonsterPowerUpLayer();
    ~MonsterPowerUpLayer() override;

    std::string getPageTitle() override;
    void reload();
    void sendPowerUpRequest();
    void update(float dt) override;

    // The control handlers share the signature that onResolveCCBCCControlSelector() returns, so a
    // new button handler has to take the sender and the event too.
    void onPowerUpButtonTapped(engine::Ref* sender, engine::Control::EventType event);
    void onResetMaterial(engine::Ref* sender, engine::Control::EventType event);
    void onMonsterSelected(engine::Ref* sender, engine::Control::EventType event);
    void onMultiMonsterSelected(engine::Ref* sender, engine::Control::EventType event);
    void onBackButtonPushed();
    void onMaterialConfirmed(MonsterMaterialConfirmLayer* confirmation, bool ok) override;
    void onPopupButtonPushed(PopupLayer* popup, int button) override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    // Declaring this override would hide the other requestFailed overloads of QVLayer for callers
    // that hold this type; the using declaration after it keeps them visible.
    void requestFailed(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;

    void transitionToMonsterPowerUpBaseSelect();
    void transitionToMonsterPowerUpMaterialSelect();
    void transitionToMonsterPowerUpMultiMaterialSelect();

    // Returns the stored value and calculates nothing, so it is 0 until a price has been stored.
    int getPrice() const { return price_; }
    // Hands out the pointer without giving up ownership: callers must not delete it, and it is
    // null while no request is held.
    HomeApi::PowerUp* getRequest() const { return request_; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    using Slots = std::array<engine::Node*, MonsterPowerUpController::kMaterialSlots>;

    void showBase(kiv::Kiv* base);
    void showExperience(kiv::Kiv* base, int gainedExp);
    void showActionExperience(kiv::Kiv* base, kiv::Kiv* predicted);
    void showPrediction(kiv::Kiv* base, kiv::Kiv* predicted);
    // The decide button, the bottom menu, the header's back button and the five-at-once button.
    void setControlsEnabled(bool enabled);
    // The move is a member function pointer without arguments, which is why the transitionTo
    // methods take none.
    void leaveAfterOutro(engine::SEL_CallFunc move);

    kiv::LayoutMemberBinder members_;
    // Each of these pointers starts as null, so a name that the layout does not supply leaves null
    // behind rather than a stray address.
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ControlButton* baseMonsterButton_ = nullptr;
    // The three arrays have one entry for each slot of the controller, so one index can address a
    // slot's button, icon and level label. The empty braces matter: without them the pointers
    // would be indeterminate until assigned.
    std::array<engine::ControlButton*, MonsterPowerUpController::kMaterialSlots> materialButtons_{};
    std::array<engine::Sprite*, MonsterPowerUpController::kMaterialSlots> materialIcons_{};
    std::array<engine::Label*, MonsterPowerUpController::kMaterialSlots> materialLvLabels_{};
    engine::Label* maxLvLabel_ = nullptr;
    engine::Label* baseMonsterSkillLevel_ = nullptr;
    engine::Sprite* skillLvMaxImage_ = nullptr;
    engine::Sprite* lvMaxImage_ = nullptr;
    engine::Sprite* actionLvMaxImage_ = nullptr;
    engine::Label* currentHpLabel_ = nullptr;
    engine::Label* currentAttackLabel_ = nullptr;
    engine::Label* currentIntLabel_ = nullptr;
    engine::Label* currentExpLabel_ = nullptr;
    engine::Label* newLvLabel_ = nullptr;
    engine::Label* newHpLabel_ = nullptr;
    engine::Label* newAttackLabel_ = nullptr;
    engine::Label* newIntLabel_ = nullptr;
    engine::Label* requiredExpLabel_ = nullptr;
    engine::Label* earningExpLabel_ = nullptr;
    engine::Label* requiredCoinLabel_ = nullptr;
    engine::Sprite* expBarSprite_ = nullptr;
    engine::Sprite* expBarAddSprite_ = nullptr;
    engine::Label* actionLvLabel_ = nullptr;
    engine::Label* actionExpLabel_ = nullptr;
    engine::Sprite* actionExpBarSprite_ = nullptr;
    engine::Sprite* actionExpBarAddSprite_ = nullptr;
    engine::ControlButton* decideButton_ = nullptr;
    engine::ControlButton* multipleMaterialButton_ = nullptr;
    MonsterMaterialConfirmLayer* confirmLayer_ = nullptr;
    // Made at load from the bar sprites; children of the sprites' parents.
    engine::ProgressTimer* expBar_ = nullptr;
    // As siblings of the sprites, the timers follow the parent's position and visibility but not
    // changes made to the sprite itself.
    engine::ProgressTimer* expBarAdd_ = nullptr;
    engine::ProgressTimer* actionExpBar_ = nullptr;
    engine::ProgressTimer* actionExpBarAdd_ = nullptr;

    HomeApi::PowerUp* request_ = nullptr;  // owned
    // Starts at -1, before any failure has been stored.
    int lastFailureStatus_ = -1;
    double elapsed_ = 0;
    int price_ = 0;
};
