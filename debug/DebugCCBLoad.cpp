/*
 * Lists layouts in a table and shows one at a time over it. A tap goes from tableCellTouched to
 * openRow, which reads the layout, fills it according to its class and adds it as a child.
 * openNode_ is the state that both sides share: while it is set, the row handler does nothing and
 * the close listener claims touches, and closeOpenNode clears it. The rows must be made before the
 * table, which takes its height and its cells from them.
 */
#include "debug/DebugCCBLoad.h"

#include <algorithm>
#include <new>

#include "Classes/API/BattleResult.h"
#include "Classes/API/LoginBonusData.h"
#include "Classes/API/SpecialLoginBonusData.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/FontNames.h"
#include "Classes/Gacha/GachaRenzokuResultLayer.h"
#include "Classes/KivScene.h"
#include "Classes/Kiv.h"
#include "Classes/QVLogger.h"
#include "Classes/SpecialLoginBonusLayer.h"
#include "debug/DeveloperScreens.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr const char* kSpecialBonusLayout = "HomeCCB/SpecialLoginBonusLayer";
constexpr const char* kGachaResultLayout = "GachaCCB/GachaRenzokuResultLayer";
constexpr const char* kEarnLayout = "DungeonResult/DungeonEarnLayer";
constexpr int kCannedRoomNumber = 111111;
constexpr float kTableBottomMargin = 100;
constexpr float kBackToTopMargin = 50;
// Before every scene-graph listener, the list's included, so that a tap while a layout is open
// only closes it.
constexpr int kCloseListenerPriority = -1;

// Turns a row's parameter into a gift. The cases overlap on purpose of the ranges: 3 gives 100
// coin and 1000 material, 4 gives the same and 100 friendPoint, while 5 gives only unit 1. A
// parameter outside 1 to 5 gives a bonus that is present but has nothing set here.
HomeApi::SpecialLoginBonusData specialBonusOf(int parameter) {
    HomeApi::SpecialLoginBonusData special;
    special.present = true;
    if (parameter == 1) special.vc = 10;
    if (parameter >= 2 && parameter <= 4) special.coin = 100;
    if (parameter >= 3 && parameter <= 4) special.material = 1000;
    if (parameter == 4) special.friendPoint = 100;
    if (parameter == 5) special.kivIds = {1};
    return special;
}

void fillEarnings(DungeonEarnLayer* earnings) {
    auto* result = new (std::nothrow) HomeApi::BattleResult(nullptr);
    if (result == nullptr) return;
    result->getLevelUpInfo()[0] = LevelInfo{};
    std::vector<kiv::BonusReward>& rewards = result->getResult().bonusRewards;
    kiv::BonusReward coin;
    coin.type = "coin";
    coin.coin = 100;
    rewards.push_back(coin);
    for (int unit : {17, 160}) {
        kiv::BonusReward reward;
        reward.type = "kiv";
        reward.kivId = unit;
        rewards.push_back(reward);
    }
    earnings->setBattleResult(result);
    // Gives up the reference that new made; from here the result lives only as long as something
    // else holds it.
    result->release();
}

void fillGachaResult(GachaRenzokuResultLayer* grid, int units) {
    std::vector<kiv::Kiv*> drawn;
    for (int unit = 0; unit < units; ++unit) {
        // A unit that cannot be made is left out, so the grid may get fewer than the row asked
        // for.
        if (kiv::Kiv* made = kiv::Kiv::createWithExp(1, 0, 1, 0, 1)) drawn.push_back(made);
    }
    grid->setResultKivs(drawn, true, "");
}

}  // namespace

DebugCCBLoad* DebugCCBLoad::create() { return engine::create<DebugCCBLoad>(); }

DebugCCBLoad::~DebugCCBLoad() {
    // Null when init stopped before making the request object.
    if (versionCheck_ == nullptr) return;
    // Cut before the release: if something else still holds the request, a late reply must not
    // reach a destroyed screen.
    versionCheck_->setDelegate(nullptr);
    versionCheck_->release();
}

bool DebugCCBLoad::init() {
    if (!QVLayer::init()) return false;
    versionCheck_ = new (std::nothrow) HomeApi::VersionCheck(this);
    if (versionCheck_ == nullptr) return false;
    // The rows and the cell size come before addTable, whose reloadData asks this object for both.
    makeSettings();
    cellSize_ = engine::Size(engine::Director::getInstance()->getWinSize().width, kRowHeight);
    addTable();
    addBackToTop();
    // Goes up before the request is sent, so that the reply finds it there to remove.
    addActivityIndicator(true, false);
    versionCheck_->sendRequest();
    return true;
}

void DebugCCBLoad::makeSettings() {
    // Each row is layout, shown text, parameter. The parameter picks the gift in the bonus rows
    // and is the number of units in the gacha rows, where the text is a different number: the row
    // shown as "1" asks for 4 units. The other layouts ignore it.
    settings_ = {
        {"MaintenanceCCB/MaintenanceInfoLayer", "", 0},
        {"DungeonCCB/PartyRoomReadyLayer", "", 0},
        {kEarnLayout, "", 0},
        {kSpecialBonusLayout, "vc only", 1},
        {kSpecialBonusLayout, "coin", 2},
        {kSpecialBonusLayout, "coin, material", 3},
        {kSpecialBonusLayout, "coin, material, fp", 4},
        {kSpecialBonusLayout, "unit only", 5},
        {kGachaResultLayout, "1", 4},
        {kGachaResultLayout, "4", 7},
        {kGachaResultLayout, "7", 10},
        {"OthersCCB/EditVorlMenuLayer", "", 0},
    };
}

void DebugCCBLoad::addTable() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float rows = static_cast<float>(settings_.size()) * kRowHeight;
    // As high as the rows, but at least 100 short of the window, which leaves room for the back
    // item. The 12 rows need 840: a window 960 high gives min(840, 860) = 840, and one 800 high
    // gives 700, so the list scrolls.
    engine::TableView* table = engine::TableView::create(this, engine::Size(window.width, std::min(rows, window.height - kTableBottomMargin)));
    if (table == nullptr) return;
    table->setName("tableView");
    table->setDelegate(this);
    table->setDirection(engine::ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    table->setTouchEnabled(true);
    addChild(table);
    table->reloadData();
}

void DebugCCBLoad::addBackToTop() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::MenuItemLabel* back = developer::backToTopItem();
    engine::Menu* menu = back != nullptr ? engine::Menu::create(back) : nullptr;
    // Without the item or the menu the screen still works, only with no way back on it.
    if (menu == nullptr) return;
    menu->setPosition(engine::Vec2(window.width * 0.5f, window.height - kBackToTopMargin));
    addChild(menu);
}

void DebugCCBLoad::onEnter() {
    QVLayer::onEnter();
    // Keeps a second enter from registering another listener while one is still in place.
    if (closeListener_ != nullptr) return;
    closeListener_ = engine::EventListenerTouchOneByOne::create();
    if (closeListener_ == nullptr) return;
    closeListener_->setSwallowTouches(true);
    // False while nothing is open lets the touch go on to the list. True claims it, and as the
    // listener swallows touches, neither the list nor the opened layout's own buttons get it.
    closeListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) { return openNode_ != nullptr; };
    closeListener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    // The layout closes when the finger lifts; a cancelled touch leaves it open.
    closeListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { closeOpenNode(); };
    closeListener_->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithFixedPriority(closeListener_, kCloseListenerPriority);
}

void DebugCCBLoad::onExit() {
    // A fixed-priority listener is tied to no node, so it has to be removed by hand. Left
    // registered, its callbacks would use this screen after its destruction.
    if (closeListener_ != nullptr) getEventDispatcher()->removeEventListener(closeListener_);
    // This class takes no reference of its own to the listener, so the pointer must not outlast
    // the registration; null also lets the next onEnter register anew.
    closeListener_ = nullptr;
    QVLayer::onExit();
}

// The status is only logged; the indicator goes whatever it is.
void DebugCCBLoad::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
}

// --- The list ----------------------------------------------------------------------------------------

ssize_t DebugCCBLoad::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(settings_.size()); }

engine::Size DebugCCBLoad::cellSizeForTable(engine::TableView*) { return cellSize_; }

engine::TableViewCell* DebugCCBLoad::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) cell = engine::TableViewCell::create();
    if (cell == nullptr) return nullptr;
    // A reused cell still carries the label of the row it showed before.
    cell->removeAllChildren();
    cell->setContentSize(cellSize_);
    // An index outside the list gets an empty cell of the usual size.
    if (idx < 0 || idx >= static_cast<ssize_t>(settings_.size())) return cell;
    const DebugCCBSetting& setting = settings_[static_cast<std::size_t>(idx)];
    const std::string& shown = setting.displayName.empty() ? setting.layoutName : setting.displayName;
    cell->setName(shown);
    if (engine::Label* label = engine::Label::createWithTTF(shown, FontNames::MENU_ITEM_FONT, kRowFontSize)) {
        label->setPosition(engine::Vec2(cellSize_.width / 2, cellSize_.height / 2));
        cell->addChild(label);
    }
    return cell;
}

void DebugCCBLoad::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // No cell counts as index -1, which the range check below turns away.
    const ssize_t idx = cell != nullptr ? cell->getIdx() : -1;
    if (openNode_ != nullptr || idx < 0 || idx >= static_cast<ssize_t>(settings_.size())) return;
    openRow(settings_[static_cast<std::size_t>(idx)]);
}

void DebugCCBLoad::openRow(const DebugCCBSetting& setting) {
    engine::Node* node = kiv::createNodeFromCCB(setting.layoutName);
    if (node == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d %s did not load", __PRETTY_FUNCTION__, __LINE__, setting.layoutName.c_str());
        return;
    }
    // The data goes in before addChild, so that it is in place when the layout enters the scene.
    fillWithCannedData(node, setting);
    openNode_ = node;
    addChild(node);
}

// The class of the loaded node decides what it gets, not the row's name. A root of none of these
// four classes, or one that fails its cast, stays as it was read.
void DebugCCBLoad::fillWithCannedData(engine::Node* node, const DebugCCBSetting& setting) {
    // No room server: the room's connection fails as any failed one does.
    if (auto* room = dynamic_cast<PartyRoomReadyLayer*>(node)) room->setPartyRoom(kCannedRoomNumber, "");
    if (auto* earnings = dynamic_cast<DungeonEarnLayer*>(node)) fillEarnings(earnings);
    if (auto* bonus = dynamic_cast<SpecialLoginBonusLayer*>(node)) {
        bonus->updateSpecialLoginBonusData(specialBonusOf(setting.parameter), HomeApi::LoginBonusData{});
    }
    if (auto* grid = dynamic_cast<GachaRenzokuResultLayer*>(node)) fillGachaResult(grid, setting.parameter);
}

void DebugCCBLoad::closeOpenNode() {
    if (openNode_ == nullptr) return;
    engine::Node* closing = openNode_;
    // Cleared before the removal, which may destroy the node, so that nothing run by it finds a
    // layout still marked open.
    openNode_ = nullptr;
    closing->removeFromParent();
}
