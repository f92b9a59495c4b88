#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"

namespace engine {
class Event;
class Label;
class ProgressTimer;
class SamNode;
class Sprite;
class Touch;
}  // namespace engine

namespace kiv {
class Kiv;
}

class MonsterInfoRouletteCell;

// The result of a power-up: the materials merge into the base, the success grade shows, the
// experience bar fills level by level, then the new skill level and the action levels with the
// new roulette; a last tap leaves for the controller's return point. Taps skip ahead. It reads
// MonsterPowerUpController and the refreshed box only. Main thread only.
class MonsterPowerUpAnimationLayer : public engine::Layer,
                                     public engine::MemberAssigner,
                                     public engine::NodeLoadedListener,
                                     public engine::SamListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterPowerUpAnimationLayer";

    enum State { kOpening = 0, kSuccessText = 1, kGauge = 2, kGaugeSkipped = 3, kActionGauge = 4, kFinished = 5,
                 kLeaving = 6 };
    // The ids the animations report their section ends with.
    enum AnimationId { kMainAnimation = 0, kLevelUpAnimation = 1, kSuccessTextAnimation = 2, kSkillLevelUpAnimation = 3 };

    static constexpr const char* kMainFile = "sam/powerup/kyouka_sac.sam";
    static constexpr const char* kLevelUpFile = "sam/lvup/kyouka_levelup.sam";
    static constexpr const char* kSkillLevelUpFile = "sam/kyouka_skilllevelup/kyouka_skilllevelup.sam";
    static constexpr const char* kActionLevelUpFile = "sam/kyouka_actionlevelup/kyouka_actionlevelup.sam";
    static constexpr const char* kActionEffectFile = "sam/kyouka_action_fx/kyouka_action_fx.sam";
    static constexpr const char* kUnusedSlotImage = "sam/null.png";
    static constexpr int kMaterialSlots = 5;
    static constexpr int kRouletteCells = 6;

    static MonsterPowerUpAnimationLayer* create();

    MonsterPowerUpAnimationLayer();
    ~MonsterPowerUpAnimationLayer() override;

    // The success text's file for a grade.
    static std::string successTextFile(int grade);
    // The main animation's pictures of a unit of the size at a place (0 the base, 1 to 5 the
    // materials), and the base's shadow; empty for a size without pictures.
    static std::string unitImageName(int size, int place);
    static std::string baseShadowImageName(int size);
    // The four effect pictures of material slot 1 to 5.
    static std::array<std::string, 4> slotEffectImageNames(int slot);

    void onEnter() override;
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;

    void playSumSuccess();
    void initGuageAppear();
    void updateLvUpInfo(bool byTap);
    void animationXp();
    void setCurrentStatus();
    void endLvupAniamtion();
    void beginActionLvAnimation();
    void updateActionLv();
    void updateActionRoulette();
    void setFinishing();
    void leavePowerupAnimationLayer();

    int getState() const { return state_; }
    int getCurrentLevel() const { return currentLv_; }
    int getCurrentActionLevel() const { return currentActionLv_; }
    engine::SamNode* getMainAnimation() const { return main_; }
    engine::SamNode* getLevelUpAnimation() const { return levelUp_; }
    engine::SamNode* getSuccessTextAnimation() const { return successText_; }
    engine::SamNode* getSkillLevelUpAnimation() const { return skillLevelUp_; }
    engine::SamNode* getActionLevelUpAnimation() const { return actionLevelUp_; }
    engine::ProgressTimer* getExpBar() const { return expBar_; }
    engine::ProgressTimer* getActionExpBar() const { return actionExpBar_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    engine::SamNode* makeAnimation(const std::string& file, int id, bool reports, int zOrder, const engine::Vec2& at);
    engine::Vec2 placeOf(engine::Node* marker) const;
    void dressMainAnimation();
    void showBeforeValues();
    // The skill level and its mark of the unit on a label pair.
    static void showSkill(const kiv::Kiv* unit, engine::Label* level, engine::Sprite* maxMark);
    void afterActionStep();
    void removeSkillLevelUp();
    kiv::Kiv* grown() const;

    kiv::LayoutMemberBinder members_;
    engine::Sprite* expBarSprite_ = nullptr;  // members from the layout
    engine::Node* expBarLayer_ = nullptr;
    engine::Node* levelupNode_ = nullptr;
    engine::Node* successNode_ = nullptr;
    engine::Sprite* status_ = nullptr;
    engine::Label* baseLv_ = nullptr;
    engine::Label* baseHP_ = nullptr;
    engine::Label* baseAttack_ = nullptr;
    engine::Label* baseInt_ = nullptr;
    engine::Label* baseSkillLv_ = nullptr;
    engine::Label* afterLv_ = nullptr;
    engine::Label* afterHP_ = nullptr;
    engine::Label* afterAttack_ = nullptr;
    engine::Label* afterInt_ = nullptr;
    engine::Label* afterSkillLv_ = nullptr;
    engine::Sprite* baseLvMax_ = nullptr;
    engine::Sprite* afterLvMax_ = nullptr;
    engine::Sprite* baseSkillLvMax_ = nullptr;
    engine::Sprite* afterSkillLvMax_ = nullptr;
    engine::Sprite* actionLvNode_ = nullptr;
    engine::Label* baseActionLv_ = nullptr;
    engine::Label* afterActionLv_ = nullptr;
    engine::Sprite* baseActionLvMax_ = nullptr;
    engine::Sprite* afterActionLvMax_ = nullptr;
    engine::Sprite* actionExpBarSprite_ = nullptr;
    std::array<MonsterInfoRouletteCell*, kRouletteCells> roulette_{};

    engine::SamNode* main_ = nullptr;  // children of this layer
    engine::SamNode* levelUp_ = nullptr;
    engine::SamNode* successText_ = nullptr;
    engine::SamNode* skillLevelUp_ = nullptr;
    engine::SamNode* actionLevelUp_ = nullptr;
    engine::SamNode* actionEffect_ = nullptr;
    engine::ProgressTimer* expBar_ = nullptr;
    engine::ProgressTimer* actionExpBar_ = nullptr;

    kiv::Kiv* before_ = nullptr;  // retained
    std::string levelUpFile_ = kLevelUpFile;
    std::vector<int> requestKivIds_;
    int state_ = kOpening;
    int startLv_ = 0;
    int currentLv_ = 0;
    int targetLv_ = 0;
    int startActionLv_ = 0;
    int currentActionLv_ = 0;
    int targetActionLv_ = 0;
    int success_ = 1;
    unsigned int openingSoundId_ = 0;
    bool leftAtOnce_ = false;
};
