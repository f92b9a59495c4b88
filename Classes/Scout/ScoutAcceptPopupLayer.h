#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/TouchDelegate.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Label;
}  // namespace engine

// A confirmation or result about one guild of the received scout offers, read from
// "Scout/ScoutAcceptPopupLayer", "Scout/ScoutDenyPopupLayer" or
// "Scout/ScoutAcceptResultPopupLayer": the guild's name, an OK and a cancel button that call
// their callbacks with the guild id (each may be empty) and play "Outro", whose end removes the
// popup. It swallows every touch while shown. Main thread only.
class ScoutAcceptPopupLayer : public engine::Layer,
                              public engine::MemberAssigner,
                              public engine::SelectorResolver,
                              public engine::NodeLoadedListener,
                              public kiv::TouchDelegate {
public:
    using Callback = std::function<void(int teamId)>;

    static constexpr const char* kSource = "jni/../../Classes/Scout/ScoutAcceptPopupLayer";
    static constexpr const char* kOutro = "Outro";

    static ScoutAcceptPopupLayer* create();

    ScoutAcceptPopupLayer();
    ~ScoutAcceptPopupLayer() override;
    ScoutAcceptPopupLayer(const ScoutAcceptPopupLayer&) = delete;
    ScoutAcceptPopupLayer& operator=(const ScoutAcceptPopupLayer&) = delete;

    void setTeamName(const std::string& name);
    void setTeamId(int teamId) { teamId_ = teamId; }
    int getTeamId() const { return teamId_; }
    void setOkCallback(Callback callback) { ok_ = std::move(callback); }
    void setCancelCallback(Callback callback) { cancel_ = std::move(callback); }

    void onOkButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void introDone(engine::Node* root);
    void outroDone(engine::Node* root);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Node*)> onResolveCallFunc(engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void close(const Callback& callback, const char* sound);

    kiv::LayoutMemberBinder members_;
    engine::Label* teamName_ = nullptr;  // retained
    int teamId_ = 0;
    bool closing_ = false;
    Callback ok_;
    Callback cancel_;
};
