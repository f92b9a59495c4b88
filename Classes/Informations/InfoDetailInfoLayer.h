#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class Info;
class OutroDoer;

// The card of the notice detail page, inside its scroll view: ribbon, title, start date, banner
// when its file exists, and the whole body. The card grows with its title and body and shrinks
// without a banner. Its button goes back to the list after the page's outro. Main thread only.
class InfoDetailInfoLayer : public engine::Layer,
                            public engine::SelectorResolver,
                            public engine::MemberAssigner,
                            public engine::NodeLoadedListener,
                            public engine::AnimationManagerDelegate {
public:
    static InfoDetailInfoLayer* create();

    ~InfoDetailInfoLayer() override;

    virtual OutroDoer* getOutroDoer() const { return outroDoer_; }
    // Not retained: the page that holds the card.
    virtual void setOutroDoer(OutroDoer* doer) { outroDoer_ = doer; }

    // Only the first notice counts.
    void setInfo(Info* info);
    Info* getInfo() const { return info_; }
    void onBackToListPushed(engine::Ref* sender, engine::Control::EventType event);
    void transitionToInfoListLayer();
    static std::string formatTimestampIntoString(int unixSeconds);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void completedAnimationSequenceNamed(const std::string& /*name*/) override {}

    virtual void _updateInnerPosition(float dy);
    virtual void updateSprite();
    virtual void updateLabel();
    virtual void adjustForSprite();
    virtual void adjustForLabel();

private:
    OutroDoer* outroDoer_ = nullptr;
    Info* info_ = nullptr;  // retained
    engine::Size titleLaidOutSize_;
    engine::Size bodyLaidOutSize_;

    engine::Scale9Sprite* baseSprite_ = nullptr;  // members from the layout
    engine::Sprite* ribbonSprite_ = nullptr;
    engine::Sprite* lineSprite_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* dateTimeLabel_ = nullptr;
    engine::Sprite* bannerSprite_ = nullptr;
    engine::Label* bodyLabel_ = nullptr;
    engine::ControlButton* backToListButton_ = nullptr;
};
