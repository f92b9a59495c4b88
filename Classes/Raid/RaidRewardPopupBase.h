#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

class RaidRewardTable;

// What both raid reward popups share: a reward table as large as the layout's "tableHolder",
// every touch taken while shown, and the close button ("onCloseButtonPushed"), which plays the
// layout's "Outro" whose "onOutroDone" removes the popup (at once without that timeline).
// Main thread only.
class RaidRewardPopupBase : public engine::Layer,
                            public engine::MemberAssigner,
                            public engine::SelectorResolver,
                            public engine::NodeLoadedListener {
public:
    static constexpr const char* kOutroTimeline = "Outro";

    RaidRewardTable* getTable() const { return table_; }

    void onCloseButtonPushed(engine::Ref* sender);
    void onOutroDone(engine::Node* sender);

    void onEnter() override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Node*)> onResolveCallFunc(engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    explicit RaidRewardPopupBase(const char* source);

    kiv::LayoutMemberBinder members_;

private:
    void takeAllTouches();

    const char* source_;
    engine::Node* tableHolder_ = nullptr;  // a member from the layout
    RaidRewardTable* table_ = nullptr;
    bool touchesTaken_ = false;
    bool closing_ = false;
};
