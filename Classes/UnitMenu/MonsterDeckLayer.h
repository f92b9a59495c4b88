#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

namespace HomeApi {
class Deck;
}

class MainMenuLayer;
class PagingLayer;

// The deck screen: the six decks as pages of a pager, arrows to page, a button that edits the
// shown deck and a tap on a slot that replaces that slot's unit. The page shown when the player
// leaves becomes the current deck. The edit and replace screens change the decks in the cached
// player only; this screen sends all six to the server when the player leaves the deck area and
// they differ from the copy taken on entering it, and moves on once they are saved. A refused
// save keeps the local decks and reloads the screen, so that the player can fix them. Main
// thread only.
class MonsterDeckLayer : public QVLayer, public PagingLayerDelegate, public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterDeckLayer";
    static constexpr int kCostOverStatus = -2;
    static constexpr int kCostOverPopupZOrder = 99900000;

    static MonsterDeckLayer* create();

    MonsterDeckLayer();
    ~MonsterDeckLayer() override;

    std::string getPageTitle() override;
    void loadDeckPagingLayer();
    void update(float dt) override;

    void onBackPushed();
    void onSelectPushed(engine::Ref* sender, engine::Control::EventType event);
    void onLPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRPushed(engine::Ref* sender, engine::Control::EventType event);
    void onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int slot) override;
    void onScrollTo(int pageIndex) override;

    void transitionToMonsterMenu();
    void transitionToDeckSelectMulti();
    void transitionToDeckSelectOne();

    // Every way out passes here: a move out of the deck area waits for the decks to be saved
    // when they have changed.
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    using QVLayer::outroWithCallback;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    PagingLayer* getPager() const { return pager_; }
    int getLastFailureStatus() const { return lastFailureStatus_; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // The move that waits for the save.
    struct PendingMove {
        engine::Ref* target = nullptr;
        engine::SEL_CallFunc selector = nullptr;
    };

    void showPage(int pageIndex);
    void keepShownPageAsCurrentDeck() const;

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ControlButton* selectButton_ = nullptr;
    engine::Label* totalHPLabel_ = nullptr;
    engine::Label* totalPowerLabel_ = nullptr;
    engine::Label* totalCostLabel_ = nullptr;
    engine::Node* arrowNode_ = nullptr;
    engine::Node* arrowButtonL_ = nullptr;
    engine::Node* arrowButtonR_ = nullptr;
    engine::Node* arrowSpriteL_ = nullptr;
    engine::Node* arrowSpriteR_ = nullptr;
    engine::Node* pagingNode_ = nullptr;

    PagingLayer* pager_ = nullptr;            // a child of pagingNode
    HomeApi::Deck* deckRequest_ = nullptr;   // owned
    int targetSlot_ = 0;
    int lastFailureStatus_ = -1;
    PendingMove pendingMove_;
    double elapsed_ = 0;
};
