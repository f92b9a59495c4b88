#pragma once

#include <array>
#include <string>

#include "Classes/UnitMenu/MonsterSortableCell.h"
#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class AnimationManager;
class ControlButton;
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class MonsterSortSelectorDelegate;

// The sort popup of the unit screens: nine buttons, one per order. A button or a touch outside
// the popup's body plays "Outro"; when it has ended the popup hides and hands its host the
// chosen order (the one it was opened with after an outside touch), which is saved under the
// host's save type. It takes every touch while it is open. Main thread only.
class MonsterSortSelectLayer : public engine::Layer,
                               public engine::SelectorResolver,
                               public engine::MemberAssigner,
                               public engine::NodeLoadedListener,
                               public engine::AnimationManagerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterSortSelectLayer";
    static constexpr int kZOrder = 20010;

    static MonsterSortSelectLayer* create();

    MonsterSortSelectLayer();

    // Not retained: the host outlives its popup.
    void setDelegate(MonsterSortSelectorDelegate* delegate) { delegate_ = delegate; }
    MonsterSortSelectorDelegate* getDelegate() const { return delegate_; }
    int getChosenOrder() const { return chosenOrder_; }

    // Shows the popup with the current order chosen and starts taking touches.
    void open(int currentOrder);
    // Hides it and stops taking touches.
    void close();
    bool isOpen() const { return touchListener_ != nullptr; }

    void onSortSelectPushed(engine::Ref* sender, engine::Control::EventType event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::AnimationManager* animationManager() const;
    void runTimeline(const std::string& name, bool asDelegate);

    // In order of their tags, the sort orders 0 to 8.
    std::array<engine::ControlButton*, MonsterSortableCell::kOrderCount> buttons_{};
    engine::Node* baseLayer_ = nullptr;  // member from the layout
    MonsterSortSelectorDelegate* delegate_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // held by the dispatcher while open
    int chosenOrder_ = 0;
};
