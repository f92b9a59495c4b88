#pragma once

#include <functional>
#include <string>

#include "Classes/OutroDoer.h"
#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
}

// The re-download screen (layout "OpeningCCB/RedownloadLayer"), opened from the title. Its OK
// brings in a confirmation panel; confirming removes the asset folders and the forbidden-word
// list and resets the installed asset version to 0, then restarts the boot chain at the version
// check, which downloads the assets again. Each way out plays its timeline first ("Outro" or
// "ConfirmOutro"), with input off until a timeline of the layout completes; a timeline the
// layout lacks completes at once. Main thread only.
class RedownloadLayer : public engine::Layer,
                        public engine::SelectorResolver,
                        public engine::MemberAssigner,
                        public engine::NodeLoadedListener,
                        public engine::AnimationManagerDelegate,
                        public OutroDoer {
public:
    static constexpr const char* kOutro = "Outro";
    static constexpr const char* kConfirmIntro = "ConfirmIntro";
    static constexpr const char* kConfirmOutro = "ConfirmOutro";
    // The folders directly under the writable path that go, in this order; then "ngw.dat".
    static constexpr const char* kRemovedFolders[] = {"square_face/", "worlds/",       "se/",          "player_face/",
                                                      "monsters/",    "homeIcons/",    "informations/", "fellow_face/",
                                                      "effects/",     "cutin/",        "bgm/",          "actionIcons/"};
    static constexpr const char* kWordListFile = "ngw.dat";

    static RedownloadLayer* create();

    void completedAnimationSequenceNamed(const std::string& name) override;
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    void animationWithCallback(std::function<void()> callback, const std::string& timelineName) override;

    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void goToOpeningTitle();
    void goToDownloadLayer();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // The outro of that name, then the member function.
    void leaveWith(const char* timelineName, void (RedownloadLayer::*next)());
    static void removeDownloadedAssets();

    engine::ControlButton* okButton_ = nullptr;
    engine::ControlButton* cancelButton_ = nullptr;
    std::string outroName_;
    std::function<void()> outroCallback_;
};
