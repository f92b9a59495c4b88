#pragma once

#include <functional>

#include "Classes/Battle/BattlePlayerLayerDelegate.h"
#include "engine/core/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class SamNode;
class Sprite;
}  // namespace engine
class BattlePlayerLayer;

// The guide over the local panel that teaches the upward flick of a skill: a circle and arrows
// moving up over the panel. It takes every touch, hands it to the panel, follows a skill drag
// and passes on only a skill use; a plain tap selects nothing. Main thread only.
class TutorialSkillFlick : public engine::Layer, public BattlePlayerLayerDelegate {
public:
    using SelectCallback = std::function<void(int, bool)>;
    static constexpr float kHolderHeight = 440;
    static constexpr float kMoveUp = 500;
    static constexpr float kMoveSeconds = 1.25f;
    static constexpr const char* kCircle = "battleEffects/skill_mortor_circle/skill_mortor_circle.sam";
    static constexpr const char* kArrows = "battleEffects/skill_motor_arrow/skill_motor_arrow.sam";
    static constexpr const char* kArrowImage = "tutorial/images/battle_arrow.png";

    explicit TutorialSkillFlick(BattlePlayerLayer* panel);
    ~TutorialSkillFlick() override;

    void animate();
    void endAnimate();
    void selectHand(int handSlot, bool useSkill) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void setSelectCallback(SelectCallback callback) { selectCallback = std::move(callback); }
    BattlePlayerLayer* getPanel() const { return panel; }
    engine::Node* getHolder() const { return holder; }
    float getBaseY() const { return baseY; }
    float getMaxY() const { return maxY; }

private:
    void backToRest();

    SelectCallback selectCallback;
    BattlePlayerLayer* panel = nullptr;  // retained
    engine::Node* holder = nullptr;      // a child
    engine::SamNode* arrows = nullptr;   // a child
    engine::Sprite* arrowSprite = nullptr;
    engine::Vec2 arrowStart;
    float baseY = 0;
    float maxY = 0;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
