#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/Control.h"
#include "engine/ui/TextHAlignment.h"

namespace engine {
class AnimationManager;
class ControlButton;
class Event;
class Label;
class LayerColor;
class Touch;
}  // namespace engine

class PopupLayerDelegate;

// The standard modal message: a title, a body text and one centre button on a panel. It plays
// "Intro" when it enters the running scene and "Outro" when it is dismissed, claims and swallows
// every touch while it is shown, treats a touch outside its panel as the centre button, and once
// "Outro" has finished tells its delegate which popup closed with which button value, then
// removes itself from its parent. Pushes while a timeline runs are ignored.
//
// Popups with more buttons derive from it: they bind their own members and handlers first and
// pass the other names on, and set `buttonIndex` before they call playExitAnimation().
// Main thread only.
class PopupLayer : public engine::Layer,
                   public engine::SelectorResolver,
                   public engine::MemberAssigner,
                   public engine::NodeLoadedListener,
                   public engine::AnimationManagerDelegate {
public:
    // Reads the layout "PopupLayer" and fills it; null when the layout cannot be read or its
    // root is not a PopupLayer. The delegate may be null. The caller adds the popup to a parent.
    static PopupLayer* create(PopupLayerDelegate* delegate, const std::string& title, const std::string& body);
    // The bare instance the layout reader makes through the loader.
    static PopupLayer* create();

    PopupLayer();
    ~PopupLayer() override;

    // An empty title hides the title bar; any other shows it.
    void setTitleAndBody(const std::string& title, const std::string& body);
    void setTitleVisible(bool visible);
    // The body's horizontal alignment; its vertical alignment stays.
    void setTextAlignment(engine::TextHAlignment alignment);

    void playEnterAnimation();
    void playExitAnimation();

    void onCenterButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    // A touch began outside the panel: the centre button, here.
    virtual void closeByOutsideTouch();

    void onEnter() override;
    // Claims every touch that reaches it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    // Installs the touch handling; a subclass that overrides it calls it too.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

protected:
    // Starts the timeline with the popup as the manager's delegate. Without a manager it returns
    // false. A manager that lacks the timeline reports the completion at once, so the popup never
    // stays locked waiting for a timeline that will not run.
    bool runTimeline(const std::string& name);
    // Tells the delegate, then leaves the parent; the popup lives on to the end of the frame.
    void reportAndRemove();

    bool animating = false;
    PopupLayerDelegate* delegate = nullptr;
    engine::Node* titleBar = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* bodyLabel = nullptr;
    engine::ControlButton* button = nullptr;
    engine::LayerColor* popUp = nullptr;
    int buttonIndex = 0;

private:
    engine::AnimationManager* animationManager() const;
};
