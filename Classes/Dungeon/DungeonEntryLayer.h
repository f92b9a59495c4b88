#pragma once

#include <functional>
#include <string>

#include "Classes/Dungeon/DungeonStaminaInfoLayerDelegate.h"
#include "Classes/DungeonStage.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

namespace HomeApi {
class BattleEntry;
class CreatePartyRoom;
}  // namespace HomeApi

class DungeonDeckPagingLayer;
class MainMenuLayer;
class StageNameSprite;

// The stage entry (layout "DungeonCCB/DungeonEntryLayer"), the last step before a battle: the
// stage's name plate and area background, the six decks on a pager, and two ways in. The entry
// button checks the stamina (too little opens the refill prompt), sends /battle/entry with the
// deck on the pager and hands the stage to the battle screen; the party button creates a party
// room for the stage. While a button's request is out the screen takes no touch.
// Main thread only.
class DungeonEntryLayer : public QVLayer,
                          public DungeonStaminaInfoLayerDelegate,
                          public PagingLayerDelegate,
                          public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonEntryLayer";
    static constexpr const char* kIntroTimeline = "Intro";
    static constexpr int kStaminaPromptZOrder = 10000;
    static constexpr float kBattleFadeSeconds = 0.3f;

    // What waits for the stamina the prompt refills; the prompt's node tag.
    enum RecoveryTag { SingleEntry = 1000, PartyRoom = 1001 };

    static DungeonEntryLayer* create();
    // Reads the layout and gives the screen the stage; null when the layout does not yield a
    // DungeonEntryLayer.
    static DungeonEntryLayer* createEntryLayer(const Dungeon::Stage& stage);

    DungeonEntryLayer();
    ~DungeonEntryLayer() override;
    DungeonEntryLayer(const DungeonEntryLayer&) = delete;
    DungeonEntryLayer& operator=(const DungeonEntryLayer&) = delete;

    void setStage(const Dungeon::Stage& stage);
    Dungeon::Stage getStage() const { return stage_; }
    // Where back leads; empty leads to the stage list of the stage's area.
    void setBackCCBName(const std::string& layoutName) { backLayoutName_ = layoutName; }
    std::string getBackCCBName() const { return backLayoutName_; }
    HomeApi::BattleEntry* getEntryRequest() const { return entryRequest_; }
    HomeApi::CreatePartyRoom* getRoomRequest() const { return roomRequest_; }
    DungeonDeckPagingLayer* getDeckPager() const { return deckPagingLayer_; }

    std::string getPageTitle() override;
    void onEntryButtonPushed(engine::Ref* sender);
    void onMakePartyPushed(engine::Ref* sender);
    void onBackPushed();
    // The menu, the bottom menu and the pager.
    void setTouchEnabled(bool enabled) override;

    void onCancelled(DungeonStaminaInfoLayer* prompt) override;
    void onTransitionToShop(DungeonStaminaInfoLayer* prompt) override;
    void onStaminaRecoverSuccess(DungeonStaminaInfoLayer* prompt) override;
    void onStaminaRecoverFailed(DungeonStaminaInfoLayer* prompt) override;
    void onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int value) override;
    void onScrollTo(int pageIndex) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Touch off, the yes sound, the pager's deck becomes the current one; false when the player
    // lacks the stamina.
    bool prepareEntry();
    bool hasStaminaForStage() const;
    void openStaminaPrompt(RecoveryTag tag);
    void gotoBattle();
    void openStaminaPromptForParty();
    void createPartyRoom();
    void answerEntry(int status);
    void answerRoomCreation(int status);
    void handOffToBattle();
    void openPartyRoom();
    void transitionToBack();
    // The "Intro" of the screen and of its header, as after a cancel or a failure.
    void playIntro();
    void showBackground();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    StageNameSprite* stageNameSprite_ = nullptr;
    DungeonDeckPagingLayer* deckPagingLayer_ = nullptr;
    engine::Node* background_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItem* entryButton_ = nullptr;
    engine::Node* areaBackground_ = nullptr;  // a child, from the stage's area

    Dungeon::Stage stage_;
    std::string backLayoutName_;
    HomeApi::BattleEntry* entryRequest_ = nullptr;     // owned
    HomeApi::CreatePartyRoom* roomRequest_ = nullptr;  // owned
};
