#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Battle/DungeonBattle.h"
#include "Classes/Dungeon/DungeonConfirmCell.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class ScrollView;
}  // namespace engine

class DungeonConfirmLayerDelegate;
class ScrollSlider;

// The confirmation of the players of a battle before joining it (layout
// "DungeonCCB/DungeonConfirmLayer"): a row per player, the battle's owner on top, in a scroll
// view that scrolls (with an indicator) only when the rows do not fit, on the popup base sized
// for that many players. Joining tells the delegate; cancelling, or a touch beginning outside
// the popup, closes it. It takes every touch while shown. Main thread only.
class DungeonConfirmLayer : public engine::Layer,
                            public engine::MemberAssigner,
                            public engine::SelectorResolver,
                            public engine::NodeLoadedListener,
                            public engine::AnimationManagerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonConfirmLayer";
    static constexpr int kBases = 3;
    static constexpr float kSliderWidth = 6;
    static constexpr int kSliderInset = 6;
    static constexpr float kSliderRightMargin = 12;

    static DungeonConfirmLayer* create();
    // Reads the layout and shows the battle; null when the layout does not yield a
    // DungeonConfirmLayer. The delegate is not owned.
    static DungeonConfirmLayer* createConfirmLayer(const Dungeon::Battle& battle, DungeonConfirmLayerDelegate* delegate);

    DungeonConfirmLayer();

    void setBattle(const Dungeon::Battle& battle);
    void setDelegate(DungeonConfirmLayerDelegate* delegate) { delegate_ = delegate; }
    const Dungeon::Battle& getBattle() const { return battle_; }
    const std::vector<DungeonConfirmCell*>& getRows() const { return rows_; }
    ScrollSlider* getScrollSlider() const { return slider_; }

    void onCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onIntrudePushed(engine::Ref* sender, engine::Control::EventType event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    static std::vector<DungeonConfirmCell::Shown> playersOf(const Dungeon::Battle& battle);
    void showRows(const std::vector<DungeonConfirmCell::Shown>& players);
    void showBase(int players);
    void close(bool intrude);
    void takeAllTouches();

    kiv::LayoutMemberBinder members_;
    engine::Node* popUp_ = nullptr;  // members from the layout
    engine::ScrollView* scrollView_ = nullptr;
    std::array<engine::ControlButton*, kBases> cancelButtons_{};
    std::array<engine::ControlButton*, kBases> intrudeButtons_{};
    std::array<engine::Node*, kBases> popupBases_{};

    Dungeon::Battle battle_;
    std::vector<DungeonConfirmCell*> rows_;  // children of the scroll view's container
    ScrollSlider* slider_ = nullptr;         // a child of the scroll view
    DungeonConfirmLayerDelegate* delegate_ = nullptr;
    bool closing_ = false;
    bool intrude_ = false;
};
