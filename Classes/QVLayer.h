#pragma once

#include <functional>
#include <string>

#include "Classes/API/HomeApiAccessorDelegate.h"
#include "Classes/BackKeyListener.h"
#include "Classes/GuideArrowNode.h"
#include "Classes/OutroDoer.h"
#include "engine/base/Vec2.h"
#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Dictionary;
class SamNode;
}  // namespace engine

class HomeApiAccessor;
class PopupLayerDelegate;
class TitleHeader;

// The base of most screens: a layer read from a layout, which binds its members and handlers by
// name and finishes its set-up in onNodeLoaded. It gives the back key to the page header's back
// button, plays its "Outro" timeline before moving on, shows the activity indicators, the guide
// arrow and message popups, and owns the requests it sends. The three-argument requestFailed is
// the common failure router: the statuses the accessor singles out move to fixed screens.
// Main thread only.
class QVLayer : public engine::Layer,
                public engine::SelectorResolver,
                public engine::MemberAssigner,
                public engine::NodeLoadedListener,
                public OutroDoer,
                public engine::AnimationManagerDelegate,
                public HomeApiAccessorDelegate {
public:
    // Node tags of the popups added to a screen.
    using PopupTag = int;
    static constexpr PopupTag kPopupTagDefault = 99900000;
    static constexpr PopupTag kPopupTagConnectionError = 99900001;
    static constexpr PopupTag kPopupTagBattleEnded = 99900002;

    static constexpr const char* kOutroTimeline = "Outro";
    static constexpr int kTopmostZOrder = 2147483647;
    // The child of the activity indicator that the first flag of addActivityIndicator hides.
    static constexpr int kActivityIndicatorImageTag = 96;

    ~QVLayer() override = default;

    // Pushes this screen's back-key handler on its scene: the back key then presses the page
    // header's back button, or does nothing without a header.
    virtual void registerBackKeyListener();
    virtual bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node);
    virtual std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                             const std::string& name);
    virtual std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name);

    // Input stays off until the timeline completes; the callback then runs (for "Outro"). A
    // layout without that timeline completes at once.
    void animationWithCallback(std::function<void()> callback, const std::string& timelineName) override;
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector, const std::string& timelineName) override;
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    // The failure router, for HTTP 495 to 499, 503 and -1 (no answer).
    void requestFailed(HomeApiAccessor* accessor, int code, engine::Dictionary* body) override;

    // The text the screen puts in its header; empty by default.
    virtual std::string getPageTitle();

    // Every screen finishes its set-up here once its layout has been read.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override = 0;

    // The layout reader's binding interfaces, handed to the operations above.
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;

    void onEnter() override;
    void onExit() override;

    // Shows the full-screen indicator; without the image its child tagged 96 is hidden (for the
    // life of that indicator), and without touch all input is switched off.
    void addActivityIndicator(bool showImage, bool touchEnabled);
    // Removes the indicator when it is shown; with the flag, switches input on in any case.
    void removeActivityIndicator(bool enableTouch);
    engine::Node* getActivityIndicator() const { return activityIndicator; }

    engine::SamNode* createSmallActivityIndicator(const engine::Vec2& position);
    // The position counts only when the indicator is first made.
    void addSmallActivityIndicator(engine::Node* parent, const engine::Vec2& position);
    void removeSmallActivityIndicator();
    engine::SamNode* getSmallActivityIndicator() const { return smallActivityIndicator; }

    void setGuideArrow(const engine::Vec2& position, GuideArrowNode::GuideDirection direction, int zOrder);
    // Points at the centre of the node (this screen when null) plus the offset, in world space.
    void setGuideArrowForNode(engine::Node* node, const engine::Vec2& offset, GuideArrowNode::GuideDirection direction);
    GuideArrowNode* getGuideArrow() const { return guideArrow; }

    void addPopupLayerAsChild(PopupLayerDelegate* delegate, const std::string& title, const std::string& body,
                              PopupTag tag);
    void addPopupLayerAsChild(const std::string& title, const std::string& body, PopupTag tag);
    // The connection-error popup with the accessor's HTTP and body statuses (0-0 without an
    // accessor); never a second one while the first is shown.
    void addConnectionErrorPopupAsChild(PopupLayerDelegate* delegate, HomeApiAccessor* accessor);

protected:
    QVLayer() = default;

    // Pushes a handler owned by this screen; onExit takes it off again.
    void pushBackKeyListener(const kiv::BackKeyListener& listener);

    TitleHeader* titleHeader = nullptr;  // not owned; set by subclasses that bind "titleHeader"
    std::function<void()> outroCallback;
    engine::Node* activityIndicator = nullptr;        // owned by the node tree
    engine::SamNode* smallActivityIndicator = nullptr;  // owned by the node tree
    GuideArrowNode* guideArrow = nullptr;             // owned by the node tree

private:
    void routeFailure(int code, engine::Dictionary* body);
    void showReconnectScreen(engine::Dictionary* body);
    void showMaintenanceScreen();
};
