#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/Control.h"

namespace engine {
class AnimationManager;
class ControlButton;
class Event;
class Label;
class LayerColor;
class SamNode;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace engine

// Lists the rewards received all at once, one row per reward with its amount, and grows its
// panel to fit the list. It lives in its owner screen's layout, hidden until the owner fills it.
// While it is shown it swallows the touches; only OK closes it ("Outro" hides it). On the mission
// screen a "mission complete" animation plays above the panel once "Intro" has finished.
// Main thread only.
class OpenAllResultPopupLayer : public engine::Layer,
                                public engine::SelectorResolver,
                                public engine::MemberAssigner,
                                public engine::NodeLoadedListener,
                                public engine::AnimationManagerDelegate {
public:
    // One row: the reward's name and its amount.
    struct RewardProperty {
        std::string label;
        int amount = 0;
    };

    static OpenAllResultPopupLayer* create();

    void setTitleText(const std::string& text);
    // The UI font at the size, cut to a whole number.
    void setTitleFontSize(float size);
    // Fills the name and amount columns in order, resizes the panel and plays "Intro".
    void setBodyText(std::vector<RewardProperty> rewards);
    // Fits the panel's height to the names: 330 points up to 72 points of text, one more per point.
    void resizeView();
    void initMissionCompleteAnimation();
    void playIntroAnimation();
    void playOutroAnimation();

    void onOkButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    // Set by the owner; called after every push of OK.
    std::function<void()> okCallback;

private:
    engine::AnimationManager* animationManager() const;
    void runTimeline(const std::string& name);

    std::string animationFile = "sam/mission_text/mission_text.sam";
    engine::SamNode* missionCompleteAnimation = nullptr;  // a child of missionTextAnimNode while set
    engine::ControlButton* okButton = nullptr;            // members from the layout
    engine::LayerColor* popUp = nullptr;
    engine::Node* missionTextAnimNode = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* bodyLabel = nullptr;
    engine::Label* pointsLabel = nullptr;
    engine::Scale9Sprite* bgSprite = nullptr;
    engine::Sprite* titleBar = nullptr;
};
