#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"

namespace engine {
class Event;
class SamNode;
class Touch;
}  // namespace engine

namespace kiv {
struct KivMasterData;
}

// Plays a successful evolution: the unit, its materials and its evolved form drawn into a
// timeline animation over a background animation. The opening runs into its finishing part and
// a loop; a tap during the opening skips to the finishing part, and a tap once the loop runs
// leaves for the evolution's return point (or pops the scene without one). An evolved unit that
// is no longer in the box sends the player back to the evolution select screen at once. Main
// thread only.
class MonsterEvolutionAnimationLayer : public engine::Layer,
                                       public engine::MemberAssigner,
                                       public engine::NodeLoadedListener,
                                       public engine::AnimationManagerDelegate,
                                       public engine::SamListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterEvolutionAnimationLayer";
    static constexpr const char* kMainAnimation = "sam/evolution/shinka_sac/shinka_sac.sam";
    static constexpr const char* kBackgroundAnimation = "sam/evolution/bg/shinka_sac_bg.sam";
    static constexpr int kMainId = 0;
    static constexpr int kBackgroundId = 1;
    static constexpr int kMaterialSlots = 10;
    static constexpr float kDimmedMusic = 0.3f;

    static MonsterEvolutionAnimationLayer* create();

    MonsterEvolutionAnimationLayer();
    ~MonsterEvolutionAnimationLayer() override;

    engine::SamNode* getMainNode() const { return main_; }
    engine::SamNode* getBackgroundNode() const { return background_; }
    bool isReady() const { return ready_; }

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::SamNode* addSam(const char* file, int id);
    // The unit's home picture and its shadow into the animation's images of the unit's size.
    void replaceMonsterImg(const kiv::KivMasterData& record, const char* const pictures[3],
                           const char* const shadows[3]);
    void dressMaterials(const kiv::KivMasterData& base);
    void leave();

    kiv::LayoutMemberBinder members_;
    engine::Node* center_ = nullptr;  // members from the layout
    engine::Node* auraS_ = nullptr;
    engine::Node* auraM_ = nullptr;
    engine::Node* auraL_ = nullptr;

    engine::SamNode* main_ = nullptr;        // children
    engine::SamNode* background_ = nullptr;
    bool ready_ = false;
    bool finishingRequested_ = false;
    bool evolvedMissing_ = false;
    bool left_ = false;
    unsigned int openingSound_ = 0;
};
