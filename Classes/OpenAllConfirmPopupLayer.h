#pragma once

#include <functional>
#include <string>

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
class Touch;
}  // namespace engine

class OpenAllConfirmPopupLayerDelegate;

// Asks whether to receive every pending reward at once (OK and cancel). It lives in its owner
// screen's layout, hidden until the owner shows it and calls playIntroAnimation(). While it is
// shown it swallows the touches; a touch that ends outside the panel closes it without telling
// the delegate. Nothing is accepted while one of its timelines runs, and both buttons are
// ignored while it has no delegate. "Outro" hides it. Main thread only.
class OpenAllConfirmPopupLayer : public engine::Layer,
                                 public engine::SelectorResolver,
                                 public engine::MemberAssigner,
                                 public engine::NodeLoadedListener,
                                 public engine::AnimationManagerDelegate {
public:
    static OpenAllConfirmPopupLayer* create();

    void setBodyText(const std::string& text);
    // An empty text hides the note about the most received at once.
    void setMaxLabelText(const std::string& text);
    // Installs the touch handling and runs "Intro".
    void playIntroAnimation();
    // Removes the touch handling and runs "Outro".
    void playOutroAnimation();
    // True while the timeline manager has this popup as its delegate.
    bool isAnimationPlaying() const;

    void onOkButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    // Set by the owner; not owned.
    OpenAllConfirmPopupLayerDelegate* delegate = nullptr;

private:
    engine::ControlButton* okButton = nullptr;  // members from the layout
    engine::ControlButton* cancelButton = nullptr;
    engine::Label* bodyLabel = nullptr;
    engine::Label* maxLabel = nullptr;
    engine::LayerColor* popUp = nullptr;

    engine::AnimationManager* animationManager() const;
    // A timeline the layout lacks is skipped, as when there is no manager at all.
    void runTimeline(const std::string& name);
};
