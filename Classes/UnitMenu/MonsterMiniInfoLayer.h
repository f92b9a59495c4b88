#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

namespace kiv {
class Kiv;
}

class MonsterMiniInfoLayerDelegate;
class StarNode;

// The small unit popup of the unit grid: name, level, cost, parameters, skill, leader skill and
// rarity of one unit, with OK (choose it), back and detail. A touch outside its body closes it; a
// long press on the face asks for the detail screen. It lives in its host's layout; the grid
// shows and hides it and hears its buttons. Main thread only.
class MonsterMiniInfoLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterMiniInfoLayer";
    static constexpr float kLongPressSeconds = 0.2f;

    // Accepted and kept; every type shows the same buttons.
    enum ButtonType { kButtonTypeDefault = 0, kButtonTypeBox = 1 };

    static MonsterMiniInfoLayer* create();

    MonsterMiniInfoLayer();

    // Not retained: the grid outlives the popup's use.
    void setDelegate(MonsterMiniInfoLayerDelegate* delegate) { delegate_ = delegate; }
    MonsterMiniInfoLayerDelegate* getDelegate() const { return delegate_; }
    // The unit at that position of the signed-in player's box; a position outside it is ignored.
    void setKivIndex(int boxIndex);
    int getKivIndex() const { return kivIndex_; }
    void setKiv(const kiv::Kiv* unit);
    int getKivId() const { return kivId_; }
    void setEnableOkButton(bool enabled);
    void setButtonType(int type) { buttonType_ = type; }
    int getButtonType() const { return buttonType_; }
    // Changes the node only when the value differs.
    void setVisible(bool visible) override;
    // Tells the delegate the popup was dismissed.
    void closeInfoLayer();
    void longTouch(float elapsed);

    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed(engine::Ref* sender, engine::Control::EventType event);
    void onDetailPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // The popup's own back key is its host's.
    void registerBackKeyListener() override {}

private:
    bool isOnFace(engine::Touch* touch) const;
    void showSkill(const kiv::Kiv& unit);

    kiv::LayoutMemberBinder members_;
    engine::Label* nameLabel_ = nullptr;  // members from the layout
    engine::Label* lvLabel_ = nullptr;
    engine::Label* maxLvLabel_ = nullptr;
    engine::Label* costLabel_ = nullptr;
    engine::Label* hpLabel_ = nullptr;
    engine::Label* attackLabel_ = nullptr;
    engine::Label* intelLabel_ = nullptr;
    engine::Label* skillLabel_ = nullptr;
    engine::Label* skillTurnLabel_ = nullptr;
    engine::Label* skillTurnMaxLabel_ = nullptr;
    engine::Label* skillDescriptionLabel_ = nullptr;
    engine::Label* spLabel_ = nullptr;
    engine::Node* maxSmallSprite_ = nullptr;
    engine::Node* maxBigSprite_ = nullptr;
    engine::Label* leaderSkillNameLabel_ = nullptr;
    engine::Label* leaderSkillDescriptionLabel_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;
    engine::ControlButton* backButton_ = nullptr;
    engine::Sprite* faceIcon_ = nullptr;
    engine::Node* baseNode_ = nullptr;
    StarNode* stars_ = nullptr;

    MonsterMiniInfoLayerDelegate* delegate_ = nullptr;
    int kivIndex_ = -1;
    int kivId_ = 0;
    int buttonType_ = kButtonTypeDefault;
    bool longPressing_ = false;
};
