#pragma once

#include <functional>
#include <string>

#include "Classes/DungeonStage.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace HomeApi {
class Deck;
}

class DungeonDeckPagingLayer;
class MainMenuLayer;
class MainStatusBar;
class StageNameSprite;

// The party room's deck change (layout "DungeonCCB/PartyDeckSelectLayer"), pushed above the
// room's scene: decide keeps the shown deck as the current one, saving the decks when it
// changed, and pops back to the room. A failed save restores the deck before. Main thread only.
class PartyDeckSelectLayer : public QVLayer, public PagingLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/PartyDeckSelectLayer";

    static PartyDeckSelectLayer* create();

    PartyDeckSelectLayer();
    ~PartyDeckSelectLayer() override;
    PartyDeckSelectLayer(const PartyDeckSelectLayer&) = delete;
    PartyDeckSelectLayer& operator=(const PartyDeckSelectLayer&) = delete;

    std::string getPageTitle() override;
    void setStage(const Dungeon::Stage& stage);
    // The room's battle starts: back to the room now, or when the save under way has answered.
    void forceTransitionToBattle();
    void backToPartyRoom();
    HomeApi::Deck* getRequest() const { return request_; }

    void onDecidePushed(engine::Ref* sender, engine::Control::EventType event);

    void onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int value) override;
    void onScrollTo(int pageIndex) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    void requestFailed(HomeApiAccessor* accessor, int code, engine::Dictionary* body) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void saveFailed();
    // Once: the request forgets this screen and the scene pops.
    void popToRoom();

    kiv::LayoutMemberBinder members_;
    DungeonDeckPagingLayer* pagingLayer_ = nullptr;  // members from the layout
    MainMenuLayer* mainMenu_ = nullptr;
    StageNameSprite* stageNameSprite_ = nullptr;
    MainStatusBar* mainStatus_ = nullptr;

    HomeApi::Deck* request_ = nullptr;  // owned
    int previousDeckIndex_ = 0;
    bool popped_ = false;
};
