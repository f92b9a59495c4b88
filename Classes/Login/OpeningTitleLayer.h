#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

// The title screen (layout "OpeningCCB/OpeningTitleLayer"): the first screen of every launch and
// where every fatal boot failure returns. It shows the application version and the saved user
// id, and starts either the boot chain (the version check) or a full re-download of the assets;
// after either tap both buttons stay off. Main thread only.
class OpeningTitleLayer : public engine::Layer,
                          public engine::SelectorResolver,
                          public engine::MemberAssigner,
                          public engine::NodeLoadedListener {
public:
    static OpeningTitleLayer* create();

    // The title in a new scene, faded in through black over 0.3 s.
    static void backToOpeningTitle();

    void onNextPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRedownloadPushed(engine::Ref* sender, engine::Control::EventType event);
    void disableButtons();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    // Fills the labels and starts the title music.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void showVersion();
    void showUserId();

    engine::Label* versionLabel_ = nullptr;
    engine::Label* userIdLabel_ = nullptr;
    engine::ControlButton* nextButton_ = nullptr;
    engine::ControlButton* redownloadButton_ = nullptr;
};
