#pragma once

#include <array>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Event;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
}  // namespace engine

namespace kiv {
class Kiv;
}

class MonsterInfoRouletteCell;
class StarNode;

// Everything about one unit: picture and aura, name, rarity, type and element, level and
// experience, cost and parameters with the guild buildings' bonus, nature, the six actions of
// its roulette, its skill, leader skill and combination skill. Shown for a while above another
// screen (pushed as a scene in a fade and popped again, or left for a named layout) and closed
// by a touch anywhere or the back key; a sample card embedded in another layout never closes.
// Main thread only.
class MonsterInfoLayer : public engine::Layer,
                         public engine::SelectorResolver,
                         public engine::MemberAssigner,
                         public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterInfoLayer";
    static constexpr float kFadeSeconds = 0.3f;
    // How far the parameters move right when their bonus labels are hidden.
    static constexpr float kHiddenBonusShift = 60;
    static constexpr float kSampleTabY = 428;
    static constexpr int kSkillPage = 1;
    static constexpr int kRoulettePage = 2;
    static constexpr int kRouletteCells = 6;

    static MonsterInfoLayer* create();

    // Switches input off, reads the layout, fills it with the unit and pushes it in a new scene
    // with a fade; input comes back once it has entered. Null, with input back on, when the
    // layout cannot be read.
    static MonsterInfoLayer* showMonsterInfoWithKiv(kiv::Kiv* unit);
    // The unit at that position of the signed-in player's box; null for a position outside it.
    static MonsterInfoLayer* showMonsterInfoFromBox(int boxIndex);

    MonsterInfoLayer();

    virtual void registerBackKeyListener();

    // Fills every member from the unit; called once.
    void setKiv(kiv::Kiv* unit);
    // The unit as a sample card, which touches do not close.
    void setSampleKiv(kiv::Kiv* unit);
    void setReturnPoint(const std::string& layoutName) { returnPoint_ = layoutName; }
    const std::string& getReturnPoint() const { return returnPoint_; }
    bool isSample() const { return sample_; }
    void setPlusStatusVisible(bool visible);
    // kSkillPage or kRoulettePage; other values change nothing.
    void setActiveTabIndex(int index);
    void onSkillTabTapped(engine::Ref* sender, engine::Control::EventType event);
    void onSlotTabTapped(engine::Ref* sender, engine::Control::EventType event);
    // To the return point by name when one is set, else back to the scene below; the screen
    // takes no touch afterwards.
    void returnToPreviousScreen();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void showParameters(const kiv::Kiv& unit);
    void showPicture(const kiv::Kiv& unit);
    void showExperience(const kiv::Kiv& unit);
    void showActionLevel(const kiv::Kiv& unit);
    void showSkills(const kiv::Kiv& unit);
    void showTypeAndElement(const kiv::Kiv& unit);

    kiv::LayoutMemberBinder members_;
    engine::Sprite* monsterSprite_ = nullptr;  // members from the layout
    engine::Sprite* shadowSprite_ = nullptr;
    engine::Node* monsterInfoUpperNode_ = nullptr;
    engine::Node* maxBigSprite_ = nullptr;
    engine::Node* maxSmallSprite_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* typeLabel_ = nullptr;
    engine::Label* elementLabel_ = nullptr;
    engine::Node* typeIcon_ = nullptr;
    engine::Node* elementIcon_ = nullptr;
    engine::Node* expBar_ = nullptr;
    engine::ControlButton* slotTab_ = nullptr;
    engine::ControlButton* skillTab_ = nullptr;
    engine::Node* slotNode_ = nullptr;
    engine::Node* skillNode_ = nullptr;
    std::array<MonsterInfoRouletteCell*, kRouletteCells> roulette_{};
    engine::Label* lvLabel_ = nullptr;
    engine::Label* maxLvLabel_ = nullptr;
    engine::Label* exToNextLvLabel_ = nullptr;
    engine::Label* skillTurnLabel_ = nullptr;
    engine::Label* skillTurnMaxLabel_ = nullptr;
    engine::Label* skillTurnTurnLabel_ = nullptr;
    engine::Label* costLabel_ = nullptr;
    engine::Label* hpLabel_ = nullptr;
    engine::Label* attackLabel_ = nullptr;
    engine::Label* intelLabel_ = nullptr;
    engine::Label* pHpLabel_ = nullptr;
    engine::Label* pAtkLabel_ = nullptr;
    engine::Label* pIntLabel_ = nullptr;
    engine::Label* natureLabel_ = nullptr;
    engine::Label* skillLabel_ = nullptr;
    engine::Label* skillDescriptionLabel_ = nullptr;
    engine::Label* leaderSkillLabel_ = nullptr;
    engine::Label* leaderSkillContentLabel_ = nullptr;
    engine::Label* combinationSkillLabel_ = nullptr;
    engine::Label* combinationSkillContentLabel_ = nullptr;
    engine::Sprite* faceIconSample_ = nullptr;
    engine::Sprite* faceIconStatus_ = nullptr;
    engine::Node* skillNodeBack_ = nullptr;
    engine::Node* slotNodeBack_ = nullptr;
    engine::Node* slotNodeBack2_ = nullptr;
    engine::Node* actionNode_ = nullptr;
    engine::Node* actionExpGage_ = nullptr;
    engine::Node* actionMaxBigSprite_ = nullptr;
    engine::Label* actionLvLabel_ = nullptr;
    engine::Label* actiomMaxLvLabel_ = nullptr;
    engine::Label* actionXpToNextLvLabel_ = nullptr;
    engine::Node* statusNode_ = nullptr;
    engine::Node* sampleStatusNode_ = nullptr;
    engine::Label* sampleHpLabel_ = nullptr;
    engine::Label* sampleAtkLabel_ = nullptr;
    engine::Label* sampleIntLabel_ = nullptr;
    engine::Node* sampleActionMaxLabel_ = nullptr;
    StarNode* stars_ = nullptr;

    float statusBaseX_ = 0;
    std::string returnPoint_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // held by the dispatcher
    bool sample_ = false;
};
