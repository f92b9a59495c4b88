#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/RaidBattle.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The row of one open raid battle (layout "Raid/RaidBattleCell"): its finder, participants, the
// boss's remaining strength as a bar, and the time left, redrawn every second while the row is on
// screen; once the time is up it says so and its buttons stop. The join and detail buttons report
// the row's index. Main thread only.
class RaidBattleCell : public engine::Node,
                       public engine::MemberAssigner,
                       public engine::SelectorResolver,
                       public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Raid/RaidBattleCell";
    static constexpr float kRedrawSeconds = 1.0f;
    using Callback = std::function<void(int index)>;

    static RaidBattleCell* create();
    // Reads the layout and fills it; null when the layout does not yield a RaidBattleCell.
    static RaidBattleCell* create(int index, const kiv::RaidBattle& battle);

    RaidBattleCell();

    void setBattle(const kiv::RaidBattle& battle);
    void setJoinCallback(Callback callback) { joinCallback_ = std::move(callback); }
    void setDetailCallback(Callback callback) { detailCallback_ = std::move(callback); }
    engine::ProgressTimer* getRemainBar() const { return remainBar_; }

    void onJoinButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onDetailButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    void onEnter() override;
    void onExit() override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // False once the time is up.
    bool drawTimeLeft();
    void pressed(const Callback& callback) const;

    kiv::LayoutMemberBinder members_;
    engine::Label* finderLabel_ = nullptr;  // members from the layout
    engine::Label* timeLimitLabel_ = nullptr;
    engine::Label* userCountLabel_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* remainSprite_ = nullptr;
    engine::ControlButton* detailButton_ = nullptr;
    engine::ControlButton* joinButton_ = nullptr;
    engine::ProgressTimer* remainBar_ = nullptr;
    kiv::RaidBattle battle_;
    int index_ = 0;
    Callback joinCallback_;
    Callback detailCallback_;
};
