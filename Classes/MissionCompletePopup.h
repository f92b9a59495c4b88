#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class AnimationManager;
class Label;
class LayerColor;
class SamNode;
class Sprite;
}  // namespace engine

class Mission;
class MissionCompletePopupDelegate;

// The popup that shows one received mission reward with its text animation. It lives in the
// mission screen's layout; while its background is visible it swallows every touch. OK is
// taken only when none of its timelines runs; it plays "popupOut" and tells the delegate.
// Main thread only.
class MissionCompletePopup : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/MissionCompletePopup";
    static constexpr const char* kInTimeline = "popupIn";
    static constexpr const char* kOutTimeline = "popupOut";
    static constexpr const char* kAnimationSection = "motion_start";

    static MissionCompletePopup* create();

    MissionCompletePopup();

    void showPopup(const Mission* mission);
    void playAnimation(const std::string& timelineName);
    void onResultOkPushed(engine::Ref* sender, engine::Control::EventType event);
    bool onOutsideTouchBegan(engine::Touch* touch, engine::Event* event);

    const std::string& getAnimationFile() const { return animationFile_; }
    engine::SamNode* getTextAnimation() const { return textAnimation_; }
    void setDelegate(MissionCompletePopupDelegate* delegate) { delegate_ = delegate; }

    void completedAnimationSequenceNamed(const std::string& name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::AnimationManager* animationManager() const;

    kiv::LayoutMemberBinder members_;
    engine::Node* missionTextAnimNode_ = nullptr;  // members from the layout
    engine::LayerColor* popupBackground_ = nullptr;
    engine::Node* completePopup_ = nullptr;
    engine::Sprite* missionIcon_ = nullptr;
    engine::Label* missionLabel_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Label* popupMessageLabel_ = nullptr;

    std::string animationFile_ = "sam/mission_text/mission_text.sam";
    engine::SamNode* textAnimation_ = nullptr;  // a child of missionTextAnimNode
    MissionCompletePopupDelegate* delegate_ = nullptr;
};
