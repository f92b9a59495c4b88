#pragma once

#include <string>
#include <vector>

#include "Classes/DeckCells.h"
#include "Classes/PagingContentLayer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
}  // namespace engine

namespace kiv {
class Kiv;
}

class Player;

// One deck as a page of a pager: the leader with its leader skill and five members (face, level
// and cost each), the deck's cost against its capacity, its hit points and power with the guild
// buildings' bonus, and the page number. A tap on a slot reports the slot to the page's delegate;
// holding a slot opens the unit's detail screen. An empty slot stays as laid out and counts 0.
// Main thread only.
class DeckLayerNode : public engine::MemberAssigner, public engine::NodeLoadedListener, public PagingContentLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/DeckLayerNode";
    static constexpr float kLongPressSeconds = 0.35f;
    static constexpr int kLongPressTag = 924013;
    static constexpr int kPageCount = 6;

    static DeckLayerNode* create();
    // A pager's page of one of the player's decks, read from the layout "DeckLayerNode" (a bare
    // page when the layout cannot be read), named "deckPage", its units held long for detail.
    static DeckLayerNode* createForDeck(const Player& player, int deck);

    // Six units in slot order (null for an empty slot) and the deck's cost capacity.
    void setKivs(const std::vector<kiv::Kiv*>& units, int capacity);
    const std::vector<kiv::Kiv*>& getKivs() const { return kivs_; }
    // Pages 0 to 5; other values are ignored.
    void setPageIndex(int page);
    // The page's touch area, in its parent's space.
    engine::Rect getBoundingRect() const;
    void setLongTouchEnabled(bool enabled) { longTouchEnabled_ = enabled; }
    bool isLongTouchEnabled() const { return longTouchEnabled_; }
    int getTouchedSlot() const { return touchedSlot_; }

    void showDetail();
    void scheduleLongTouch();
    void unscheduleLongTouch();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    DeckCells cells_;
    engine::Node* boundingRect_ = nullptr;  // members from the layout
    engine::Label* costLabel_ = nullptr;
    engine::Label* hpLabel_ = nullptr;
    engine::Label* attackLabel_ = nullptr;
    engine::Label* addAttackLabel_ = nullptr;
    engine::Label* addHpLabel_ = nullptr;
    engine::Label* pageNumberLabel_ = nullptr;
    std::vector<kiv::Kiv*> kivs_;  // not owned
    int touchedSlot_ = -1;
    bool longTouchEnabled_ = false;
};
