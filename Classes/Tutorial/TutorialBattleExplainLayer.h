#pragma once

#include <cstdint>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class EventListenerTouchOneByOne;
}
class TutorialBattleExplainLayerDelegate;

// A guide overlay of the tutorial battle, read from a step's layout. Once taps are enabled, a
// finished touch anywhere is reported to the delegate; touches are not swallowed, so the battle
// screen below gets them too. Main thread only.
class TutorialBattleExplainLayer : public engine::Layer,
                                   public engine::MemberAssigner,
                                   public engine::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -10;
    static constexpr const char* kTapHint = "sam/tutorial_tap/yajirusi.sam";

    static TutorialBattleExplainLayer* create();
    ~TutorialBattleExplainLayer() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    TutorialBattleExplainLayerDelegate* getDelegate() const { return delegate; }
    void setDelegate(TutorialBattleExplainLayerDelegate* value) { delegate = value; }
    // Installs the tap listener once, whatever the argument.
    void setTouchEnabled(bool enabled) override;
    void addTapAnimationWithDelay(float seconds);
    // The looping tap hint on "endIcon"; nothing when the layout has none.
    void addTapAnimation(float dt);

    bool isTapOnly() const { return tapOnly; }
    void setTapOnly(bool value) { tapOnly = value; }
    // Whole seconds of the wall clock when the layout finished loading.
    std::int64_t getLoadedAt() const { return loadedAt; }
    engine::Node* getEndIcon() const { return endIcon; }

private:
    TutorialBattleExplainLayerDelegate* delegate = nullptr;  // not retained
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    bool tapOnly = false;
    std::int64_t loadedAt = 0;
    engine::Node* endIcon = nullptr;  // retained
};
