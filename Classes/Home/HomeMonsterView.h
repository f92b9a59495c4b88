#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class FiniteTimeAction;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class HomeMonsterViewCell;
class StarNode;

// The home screen's view of the current deck's units, one at a time, large, with its aura and a
// status panel. A swipe, a flick or an arrow brings the next unit in; after 5 s without a touch or
// a swap the next one comes by itself. Only slots that hold a unit are shown: the leader's first,
// then the others from the last slot down, so that "next" goes slot 1, 2, 3 and on round. With
// fewer than two units nothing swaps. Main thread only.
class HomeMonsterView : public engine::Layer,
                        public engine::MemberAssigner,
                        public engine::NodeLoadedListener,
                        public engine::SelectorResolver {
public:
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kSideScale = 0.9f;
    static constexpr float kSideY = 80;
    static constexpr std::int64_t kIdleMicros = 5000000;
    static constexpr std::int64_t kFlickMicros = 350000;
    static constexpr float kFlickDistance = 18;
    static constexpr float kAutoSwapDelay = 5.0f;
    static constexpr float kAutoSwapInterval = 0.5f;

    static HomeMonsterView* create();
    HomeMonsterView();
    ~HomeMonsterView() override;

    // Step -1 brings the next unit in from the right, +1 the previous from the left; false when
    // nothing swapped.
    bool swapMonster(int step);
    void onLPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRPushed(engine::Ref* sender, engine::Control::EventType event);
    void updateStatus(int cellIndex);
    void updateStatusAlpha(float alpha);
    void fadeStatus(float alpha);
    void createParticle();
    void fadeParticle();
    void finishMovingCell();
    void checkAutoSwap(float elapsed);
    bool checkMove();
    void backToCenter();

    int getCurrentIndex() const { return currentIndex_; }
    bool isMoving() const { return moving_; }
    const std::vector<HomeMonsterViewCell*>& getCells() const { return cells_; }
    // The deck slot each cell shows, in cell order.
    const std::vector<int>& getCellSlots() const { return slots_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    static std::int64_t nowMicros();
    void buildCells();
    HomeMonsterViewCell* currentCell() const;
    std::vector<engine::Node*> statusNodes() const;
    void moveCell(HomeMonsterViewCell* cell, const engine::Vec2& to, float scale, engine::FiniteTimeAction* then);

    std::vector<HomeMonsterViewCell*> cells_;  // retained
    std::vector<int> slots_;
    int currentIndex_ = 0;
    bool moving_ = false;
    std::int64_t lastTouchBegan_ = 0;
    std::int64_t lastMoveFinished_ = 0;
    engine::Vec2 centre_;
    engine::Vec2 rightPoint_;
    engine::Vec2 leftPoint_;
    float swapDistance_ = 0;
    float windowWidth_ = 0;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // owned by the dispatcher

    engine::Sprite* statusFrame_ = nullptr;  // members from the layout
    engine::Node* collider_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Label* attackLabel_ = nullptr;
    engine::Label* hpLabel_ = nullptr;
    engine::Label* intelligenceLabel_ = nullptr;
    engine::Label* monsterNameLabel_ = nullptr;
    engine::Sprite* leaderIcon_ = nullptr;
    engine::ControlButton* arrowButtonL_ = nullptr;
    engine::ControlButton* arrowButtonR_ = nullptr;
    StarNode* stars_ = nullptr;
};
