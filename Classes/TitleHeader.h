#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/Control.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AnimationManager;
class ControlButton;
class Label;
}  // namespace engine

// The page header most screens embed: a title, a back or a guide button, and the timelines
// "Intro" and "Outro". It has one action: both buttons play the cancel sound and call
// `callbackSelector` on `callbackTarget`, which the screen sets once its layout has loaded.
// Main thread only.
class TitleHeader : public engine::Sprite,
                    public engine::MemberAssigner,
                    public engine::SelectorResolver,
                    public engine::NodeLoadedListener {
public:
    static TitleHeader* create();

    void setTitle(const std::string& title);
    // The UI font at that size.
    void setFontSize(float size);
    // The back button, when the header has one.
    void setEnabled(bool enabled);
    void intro();
    void outro();

    void onBackPushed(engine::Ref* sender, engine::Control::EventType event);
    void onGuideButtonPushed(engine::Ref* sender);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // Not retained; both must be set for a press to call anything.
    engine::Ref* callbackTarget = nullptr;
    engine::SEL_CallFunc callbackSelector = nullptr;

private:
    void runTimeline(const std::string& name);
    void callBack();

    engine::Label* titleLabel_ = nullptr;        // members from the layout
    engine::ControlButton* backButton_ = nullptr;
    bool hasGuideButton_ = false;
};
