#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The count of turns until a unit's skill is ready ("OK" once it is), with the count-down
// animation of the layout's timeline "CountDownIn", which switches the shown count half-way
// through by calling "coolDownChangeAnimation". Main thread only.
class BattleSkillBadge : public engine::Node,
                         public engine::NodeLoadedListener,
                         public engine::MemberAssigner,
                         public engine::SelectorResolver {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleSkillBadge";
    static constexpr const char* kCountDownTimeline = "CountDownIn";

    static BattleSkillBadge* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Node*)> onResolveCallFunc(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;

    // 0 shows "OK".
    void setCoolDownCount(int count);
    // Shows `from` and runs "CountDownIn"; its callback shows `to`.
    void invokeCountAnimation(int from, int to);
    void coolDownChangeAnimation();

    engine::Label* getCooldownLabel() const { return cooldownLabel; }
    int getCountFrom() const { return countFrom; }
    int getCountTo() const { return countTo; }

private:
    engine::Label* cooldownLabel = nullptr;
    engine::Sprite* badgeSprite = nullptr;
    int countFrom = 0;
    int countTo = 0;
};
