#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/layout/SelectorResolver.h"

// The row under a raid that has no open battle while the event runs (layout
// "Raid/RaidNotFoundCell"): its explore button reports the row's index. Main thread only.
class RaidNotFoundCell : public engine::Node, public engine::SelectorResolver {
public:
    using Callback = std::function<void(int index)>;

    static RaidNotFoundCell* create();
    // Reads the layout; null when the layout does not yield a RaidNotFoundCell.
    static RaidNotFoundCell* create(int index, Callback exploreCallback);

    void onExploreButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;

private:
    int index_ = 0;
    Callback exploreCallback_;
};
