#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Array;
class ControlButton;
class EventListenerTouchOneByOne;
class Label;
}  // namespace engine

// The yell panel: the local player's reserved yell points and a target menu with ALL and one
// button per partner, which the yell button opens. A tapped target button goes to the callback;
// its tag is the target (-1 for all); a button without a partner carries the no-target tag -2
// and stays disabled. A touch outside the open menu closes it. Main thread only.
class BattleYellLayer : public engine::Layer,
                        public engine::SelectorResolver,
                        public engine::MemberAssigner,
                        public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleYellLayer";
    static constexpr int kAllTag = -1;
    static constexpr int kPartnerButtons = 3;
    static constexpr const char* kNoTargetTitle = "-";
    using YellCallback = std::function<void(engine::Ref*)>;

    static BattleYellLayer* create();
    BattleYellLayer();
    ~BattleYellLayer() override;

    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setYellCallback(YellCallback callback) { yellCallback = std::move(callback); }
    // The participants by server index (missing entries count as empty seats); the local
    // player's entry is left out and the partners fill buttons 1-3 in order.
    void setPlayerIndexesAndNames(const engine::Array* players, int ownId);
    void setYellEnabled(bool on);
    void setYellButtonsEnabled(bool on);
    void setReservedYellPoint(int points);
    void open();
    void close();
    bool isOpen() const;
    void onYellButtonTapped(engine::Ref* sender, engine::Control::EventType event);
    void onYell(engine::Ref* sender, engine::Control::EventType event);

    int getNoTargetTag() const { return noTargetTag; }
    engine::ControlButton* getYellButton() const { return yellButton; }
    // 0 is ALL, 1-3 the partners.
    engine::ControlButton* getTargetButton(int index) const;
    engine::Label* getReservedYellPointLabel() const { return reservedYellPointLabel; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    kiv::LayoutMemberBinder members;
    int noTargetTag = -2;
    YellCallback yellCallback;
    engine::Node* yellButtonFrame = nullptr;
    engine::ControlButton* yellButton = nullptr;
    engine::Label* reservedYellPointLabel = nullptr;
    std::array<engine::ControlButton*, kPartnerButtons + 1> targetButtons{};
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
