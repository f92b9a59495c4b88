/*
 * Runs the last screen before a battle as a chain of callbacks around stage_, which setStage must
 * fill before a button is pressed. Both buttons pass through prepareEntry, which blocks touch,
 * stores the chosen deck and compares stamina. A single entry plays the outro first and then sends
 * entryRequest_; a party sends roomRequest_ first and plays the outro once the room exists.
 * requestCompleted tells the two answers apart by the accessor pointer and leads on to the battle,
 * the room or a failure. A stamina refill resumes whichever path was waiting, known from the
 * prompt's tag.
 */
#include "Classes/Dungeon/DungeonEntryLayer.h"

#include "Classes/API/BattleEntry.h"
#include "Classes/API/CreatePartyRoom.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonEntrySupport.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/DungeonArea.h"
#include "Classes/DungeonDeckPagingLayer.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/StageNameSprite.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "冒険ユニット確認";
const engine::Vec2 kGuideArrowOffset(-22, 91);

using Support = DungeonEntrySupport;

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

DungeonEntryLayer* DungeonEntryLayer::create() { return engine::create<DungeonEntryLayer>(); }

DungeonEntryLayer* DungeonEntryLayer::createEntryLayer(const Dungeon::Stage& stage) {
    auto* screen = dynamic_cast<DungeonEntryLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonEntryLayer));
    if (screen == nullptr) return nullptr;
    screen->setStage(stage);
    return screen;
}

// Each new here leaves the screen holding one reference, which the destructor gives up with
// release(). The same two request objects serve repeated attempts.
DungeonEntryLayer::DungeonEntryLayer()
    : entryRequest_(new HomeApi::BattleEntry(this)), roomRequest_(new HomeApi::CreatePartyRoom(this)) {
    members_.add("mainMenu", mainMenu_)
        .add("stageNameSprite", stageNameSprite_)
        .add("deckPagingLayer", deckPagingLayer_)
        .add("background", background_)
        .add("titleHeader", titleHeader)
        .add("menu", menu_)
        .add("entryButton", entryButton_);
}

DungeonEntryLayer::~DungeonEntryLayer() {
    // An answer still on its way reaches nobody.
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(entryRequest_), static_cast<HomeApiAccessor*>(roomRequest_)}) {
        // release() drops only this screen's reference, and the request may live on if something
        // else holds it. The delegate is therefore cleared first, while the pointer is certainly
        // valid.
        request->setDelegate(nullptr);
        request->release();
    }
}

std::string DungeonEntryLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonEntryLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> DungeonEntryLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                    const std::string& name) {
    if (target != this) return {};
    // The strings must match the selector names in the layout; an unknown name gets an empty
    // function.
    if (name == "onEntryButtonPushed") return [this](engine::Ref* sender) { onEntryButtonPushed(sender); };
    if (name == "onMakePartyPushed") return [this](engine::Ref* sender) { onMakePartyPushed(sender); };
    return {};
}

void DungeonEntryLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setUpForAdventurePage(this);
        // Raises the bottom menu above siblings that keep the default order 0.
        mainMenu_->setLocalZOrder(1);
    }
    if (deckPagingLayer_ != nullptr) deckPagingLayer_->setupDeckLayer(this);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(DungeonEntryLayer::onBackPushed));
    }
}

// --- The stage --------------------------------------------------------------------------------

void DungeonEntryLayer::setStage(const Dungeon::Stage& stage) {
    // Stored before the rest because showBackground() takes the area from stage_, not from the
    // argument.
    stage_ = stage;
    if (stageNameSprite_ != nullptr) stageNameSprite_->setStage(stage.name, stage.areaName, stage.isHard);
    showBackground();
    // The tutorial arrow appears only on the stage with id 1, and only while the data manager
    // still asks for that guide.
    if (stage.id == 1 && DataManager::sharedDataManager()->needTutorialGuideToBattle() && entryButton_ != nullptr) {
        setGuideArrowForNode(entryButton_, kGuideArrowOffset, GuideArrowNode::GuideDirection::Down);
    }
}

void DungeonEntryLayer::showBackground() {
    // A second setStage would otherwise stack a new area picture on the old one.
    if (areaBackground_ != nullptr) {
        areaBackground_->removeFromParent();
        areaBackground_ = nullptr;
    }
    const Dungeon::Area* area = Dungeon::WorldCollection::getInstance()->findArea(stage_.areaId);
    engine::Sprite* sprite = area != nullptr ? area->getBackgroundSprite() : nullptr;
    // The layout's own background is the fallback: it shows only when the area is unknown or has
    // no picture.
    if (background_ != nullptr) background_->setVisible(sprite == nullptr);
    if (sprite == nullptr) return;
    const engine::Size size = getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    // Order -1 draws the picture behind the children of order 0 and above, so it does not cover
    // the buttons added earlier by the layout.
    addChild(sprite, -1);
    areaBackground_ = sprite;
}

// --- Touch ------------------------------------------------------------------------------------

void DungeonEntryLayer::setTouchEnabled(bool enabled) {
    QVLayer::setTouchEnabled(enabled);
    if (menu_ != nullptr) menu_->setEnabled(enabled);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(enabled);
    if (deckPagingLayer_ != nullptr) deckPagingLayer_->setEnabled(enabled);
}

// Required by the paging delegate; a tap on a deck page has no effect on this screen.
void DungeonEntryLayer::onTouchPagingLayer(int, PagingContentLayer*, int) {}

void DungeonEntryLayer::onScrollTo(int pageIndex) {
    if (deckPagingLayer_ != nullptr) deckPagingLayer_->updateAllowVisible(pageIndex);
}

// --- The two ways in --------------------------------------------------------------------------

bool DungeonEntryLayer::prepareEntry() {
    // Touch goes off before anything else so a second press cannot start another entry. It stays
    // off when false is returned, which leaves the caller to open the prompt or give touch back.
    setTouchEnabled(false);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Must precede sending, since gotoBattle reads the deck index from the player and not from the
    // pager. It is stored even when the stamina turns out too low.
    if (deckPagingLayer_ != nullptr) player()->setCurrentDeckIndex(deckPagingLayer_->getPageIndex());
    return hasStaminaForStage();
}

// Exactly enough is enough: stamina 10 enters a stage that costs 10, stamina 9 does not.
bool DungeonEntryLayer::hasStaminaForStage() const { return player()->getStamina() >= stage_.stamina; }

void DungeonEntryLayer::onEntryButtonPushed(engine::Ref*) {
    if (!prepareEntry()) {
        openStaminaPrompt(SingleEntry);
        return;
    }
    // The request goes out only when the outro has ended, as gotoBattle is its callback.
    outroWithCallback(this, callfunc_selector(DungeonEntryLayer::gotoBattle));
}

void DungeonEntryLayer::onMakePartyPushed(engine::Ref*) {
    if (!prepareEntry()) {
        // Here the outro plays before the prompt opens, whereas the single entry opens it at once.
        outroWithCallback(this, callfunc_selector(DungeonEntryLayer::openStaminaPromptForParty));
        return;
    }
    // No outro yet, because the room may be refused and the player then stays here.
    // answerRoomCreation plays it on success.
    createPartyRoom();
}

void DungeonEntryLayer::gotoBattle() {
    addActivityIndicator(true, false);
    entryRequest_->send(stage_.id, player()->getCurrentDeckIndex(), stage_.battleId, HomeApi::BattleEntry::kNoHost);
}

void DungeonEntryLayer::createPartyRoom() {
    addActivityIndicator(true, false);
    roomRequest_->sendRequest(stage_.id);
}

// --- The stamina prompt -----------------------------------------------------------------------

void DungeonEntryLayer::openStaminaPromptForParty() { openStaminaPrompt(PartyRoom); }

void DungeonEntryLayer::openStaminaPrompt(RecoveryTag tag) {
    // Repeated although prepareEntry already did it: when the prompt follows an entry answer,
    // requestCompleted has just turned touch on again.
    setTouchEnabled(false);
    // Null means no prompt is there whose closing could end the wait, so touch is given back at
    // once.
    if (Support::openStaminaPrompt(*this, this, kStaminaPromptZOrder, tag) == nullptr) setTouchEnabled(true);
}

void DungeonEntryLayer::onCancelled(DungeonStaminaInfoLayer* prompt) {
    Support::closeStaminaPrompt(*this, titleHeader, prompt);
}

// A failed refill closes the prompt exactly as a cancel does, and the waiting entry is not
// retried.
void DungeonEntryLayer::onStaminaRecoverFailed(DungeonStaminaInfoLayer* prompt) { onCancelled(prompt); }

void DungeonEntryLayer::onTransitionToShop(DungeonStaminaInfoLayer* prompt) { Support::leaveForShop(prompt); }

void DungeonEntryLayer::onStaminaRecoverSuccess(DungeonStaminaInfoLayer* prompt) {
    // The prompt stays until the next screen replaces this one.
    addActivityIndicator(true, false);
    // The tag given at opening says what to resume: 1000 plays the outro and sends the battle
    // entry, 1001 asks for the party room directly.
    if (prompt->getTag() == SingleEntry) {
        outroWithCallback(this, callfunc_selector(DungeonEntryLayer::gotoBattle));
    } else {
        roomRequest_->sendRequest(stage_.id);
    }
}

void DungeonEntryLayer::playIntro() { Support::playIntro(*this, titleHeader); }

// --- Answers ----------------------------------------------------------------------------------

void DungeonEntryLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    if (accessor == entryRequest_) {
        removeActivityIndicator(true);
        // Comes before answerEntry, which may open the stamina prompt and switch touch off again;
        // in the reverse order the screen would react beneath the prompt.
        setTouchEnabled(true);
        answerEntry(status);
    } else if (accessor == roomRequest_) {
        // Touch and indicator are left as they are, since a created room goes straight into the
        // outro and a refused one is passed to requestFailed.
        answerRoomCreation(status);
    }
}

void DungeonEntryLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    Support::showFailure(*this, titleHeader, accessor);
}

void DungeonEntryLayer::answerEntry(int status) {
    // The helper chooses by status between the given continuations: on to the battle screen, or a
    // prompt tagged SingleEntry so that a refill sends the entry again.
    Support::answer(*this, this, status, kPopupTagBattleEnded, [this] { handOffToBattle(); },
                    [this] { openStaminaPrompt(SingleEntry); });
}

// Only a created room opens; any other answer is a failure the player stays to see.
void DungeonEntryLayer::answerRoomCreation(int status) {
    if (status != Support::kEntered) {
        requestFailed(roomRequest_, status);
        return;
    }
    outroWithCallback(this, callfunc_selector(DungeonEntryLayer::openPartyRoom));
}

void DungeonEntryLayer::openPartyRoom() {
    // Room id and server are read from the request only after the outro, so roomRequest_ must not
    // be sent again in between.
    PartyRoomReadyLayer* room = PartyRoomReadyLayer::create(roomRequest_->roomId, roomRequest_->roomServer);
    if (room == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no party room screen", __PRETTY_FUNCTION__, __LINE__);
        requestFailed(roomRequest_, roomRequest_->getStatusCode());
        return;
    }
    kiv::transitionTo(room);
}

void DungeonEntryLayer::handOffToBattle() {
    // A copy, so the merging below leaves the request's own stage unchanged.
    Dungeon::Stage stage = entryRequest_->stage;
    // The local names apply only if the answer is for the same stage; otherwise the answer is used
    // whole, including its battle id.
    if (stage.id == stage_.id) {
        stage.areaName = stage_.areaName;
        stage.battleId = stage_.battleId;
        // A stage that already names its battle keeps the server it came with.
        if (!stage_.battleId.empty()) stage.battleServer = stage_.battleServer;
    }
    // After the merge the battle id decides the mode. If stage_ had an id, that id and its server
    // are kept and the type is JoinBattle. If it was empty, the merged id is empty too, the server
    // comes from the answer and the type is NewEntry.
    const auto type = stage.battleId.empty() ? BattleLayer::NewEntry : BattleLayer::JoinBattle;
    if (!kiv::transitionWithFade(BattleLayer::createBattleLayer(stage, type), kBattleFadeSeconds)) {
        QVLogger::log(QVLogger::Debug, "%s:%d no battle screen", __PRETTY_FUNCTION__, __LINE__);
    }
}

// --- Back -------------------------------------------------------------------------------------

void DungeonEntryLayer::onPopupButtonPushed(PopupLayer*, int) { onBackPushed(); }

void DungeonEntryLayer::onBackPushed() { outroWithCallback(this, callfunc_selector(DungeonEntryLayer::transitionToBack)); }

void DungeonEntryLayer::transitionToBack() {
    // A layout name set through setBackCCBName wins; otherwise the player returns to the stage
    // list of this stage's area.
    if (!backLayoutName_.empty()) {
        kiv::transitionTo(backLayoutName_);
        return;
    }
    DungeonStageSelectLayer::showForArea(stage_.areaId);
}
