/*
 * Puts a battle screen under a grid of buttons, each building by hand the dictionary a battle
 * event would carry and either running that event or showing the changed enemy. The screen comes
 * from the normal battle layout, read while a debug loader stands in for the usual one. It stays
 * hidden until its version request completes, then gets one large enemy and four dummy players; a
 * failed request leads back to the title. The controller holds the state between presses: a
 * handler takes a copy of the first enemy from it, turns that into a dictionary and, where the
 * state changes, hands the dictionary back.
 */
#include "debug/DebugBattleEnemyStatus.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "Classes/API/VersionCheck.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEvent/Attack.h"
#include "Classes/Battle/BattleEvent/EnemyBlind.h"
#include "Classes/Battle/BattleEvent/EnemyGuard.h"
#include "Classes/Battle/BattleEvent/EnemyMiss.h"
#include "Classes/Battle/BattleEvent/Paralyze.h"
#include "Classes/Battle/BattleEvent/Poison.h"
#include "Classes/Battle/BattleLayerLoader.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/FontNames.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "debug/DebugBattleEnemyStatusLoader.h"
#include "debug/DeveloperScreens.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Sprite.h"

namespace {

// Both loaders are registered under this one name, so the second registration in createDebugLayer
// takes the place of the first.
constexpr const char* kBattleLoaderName = "BattleLayer";
constexpr const char* kButtonImage = "images/badge_L.png";
constexpr float kButtonFontSize = 16;
constexpr float kPressedScale = 1.1f;
constexpr int kEnemyHp = 1000;
constexpr int kDummyPlayers = 4;
constexpr int kDummyHp = 1000;
constexpr int kGuardTurns = 3;
constexpr int kBlindTurns = 5;
constexpr int kDamage = 1000;
constexpr float kPoisonDelaySeconds = 0.1f;

void setNumber(engine::Dictionary* dictionary, const std::string& key, double value) {
    dictionary->set(engine::Number::create(value), key);
}
void setBool(engine::Dictionary* dictionary, const std::string& key, bool value) {
    dictionary->set(engine::Bool::create(value), key);
}
void setString(engine::Dictionary* dictionary, const std::string& key, const std::string& value) {
    dictionary->set(engine::String::create(value), key);
}
// Null below one turn, else {"remain": turns}.
engine::Ref* remainingTurns(int turns) {
    if (turns < 1) return nullptr;
    engine::Dictionary* remain = engine::Dictionary::create();
    setNumber(remain, "remain", turns);
    return remain;
}
engine::Array* arrayOf(engine::Ref* only) {
    engine::Array* array = engine::Array::create();
    array->add(only);
    return array;
}

// Each call builds a new dictionary, so the deck slots filled from it share nothing.
engine::Dictionary* dummyDeckUnit() {
    engine::Dictionary* unit = engine::Dictionary::create();
    for (const char* key : {"id", "lv", "skill_lv", "action_lv", "character_id"}) setNumber(unit, key, 1);
    setNumber(unit, "cooldown", 5);
    setNumber(unit, "cooldown_max", 5);
    return unit;
}

}  // namespace

// --- Making the screen ---------------------------------------------------------------------------

DebugBattleEnemyStatus* DebugBattleEnemyStatus::create() { return engine::create<DebugBattleEnemyStatus>(); }

DebugBattleEnemyStatus* DebugBattleEnemyStatus::createDebugLayer() {
    engine::LoaderLibrary* library = engine::LoaderLibrary::getShared();
    // The library is shared with the rest of the program, so the debug loader stays registered
    // only while the layout is read.
    library->registerLoader(kBattleLoaderName, DebugBattleEnemyStatusLoader::loader());
    engine::LayoutReader reader(library);
    auto* screen = dynamic_cast<DebugBattleEnemyStatus*>(reader.readFile(LayoutNames::BattleLayer, nullptr));
    // Put back before the result is looked at, so that a layout that did not load still leaves
    // normal battles with their own loader.
    library->registerLoader(kBattleLoaderName, BattleLayerLoader::loader());
    // Null both when nothing was read and when the root node is of another class.
    if (screen == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d the battle layout did not load", __PRETTY_FUNCTION__, __LINE__);
        return nullptr;
    }
    // Screen and controller are linked both ways. Without a controller the screen is still
    // returned, and firstEnemy then answers a default enemy.
    if (BattleController* controller = BattleController::create()) {
        screen->setController(controller);
        controller->setView(screen);
    }
    return screen;
}

// The request object is made here but sent in onEnter. The screen keeps the reference that new
// gives and releases it in the destructor; a failed allocation makes init fail instead of
// throwing.
bool DebugBattleEnemyStatus::init() {
    if (!BattleLayer::init()) return false;
    versionCheck_ = new (std::nothrow) HomeApi::VersionCheck(this);
    return versionCheck_ != nullptr;
}

DebugBattleEnemyStatus::~DebugBattleEnemyStatus() {
    if (versionCheck_ == nullptr) return;
    // The delegate is cleared before the release: if something else still holds the request, it
    // can no longer call a destroyed screen.
    versionCheck_->setDelegate(nullptr);
    versionCheck_->release();
}

void DebugBattleEnemyStatus::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    BattleLayer::onNodeLoaded(node, loader);
    // The buttons are not part of the layout; they are added once the base class has handled the
    // loaded node.
    addButtonMenu();
}

void DebugBattleEnemyStatus::onEnter() {
    // The plain node entry: no battle music, no walk, no deck popup.
    engine::Layer::onEnter();
    if (getStateIndicationLayer() != nullptr) getStateIndicationLayer()->setVisible(false);
    // Hidden before the request goes out, so even an answer that came during sendRequest would
    // have the last word on visibility. Entering again sends the request again, and its completion
    // sets up the enemy and players anew.
    setVisible(false);
    if (versionCheck_ != nullptr) versionCheck_->sendRequest();
}

// The status is only logged: a completed request opens the screen whatever its value.
void DebugBattleEnemyStatus::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    setVisible(true);
    setEnemy(Size::L);
    addDummyPlayers();
}

void DebugBattleEnemyStatus::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    developer::backToTitle();
}

// --- The record-event forms ----------------------------------------------------------------------

engine::Dictionary* DebugBattleEnemyStatus::enemyToDict(const kiv::battle::BattleEnemy& enemy) {
    // A new dictionary on each call, so handlers can edit the result without touching the enemy it
    // was made from.
    engine::Dictionary* dictionary = engine::Dictionary::create();
    setNumber(dictionary, "id", enemy.getId());
    setNumber(dictionary, "index", enemy.getIndex());
    setNumber(dictionary, "hp", enemy.getHp());
    setNumber(dictionary, "hp_max", enemy.getHpMax());
    setNumber(dictionary, "cooldown", enemy.getCooldown());
    setBool(dictionary, "is_boss", enemy.isBoss());
    setBool(dictionary, "paralyzed", enemy.isParalyzed());
    setBool(dictionary, "poisoned", enemy.isPoisoned());
    setNumber(dictionary, "defence", enemy.getDefence());
    dictionary->set(remainingTurns(enemy.getBlindTurn()), "blind");
    // Set even when the enemy has no guards, because guard and incrementTurn fetch this dictionary
    // from the record and write into it.
    engine::Dictionary* guards = engine::Dictionary::create();
    for (const auto& [type, turns] : enemy.getEnemyGuard()) setNumber(guards, type, turns);
    dictionary->set(guards, "guard_turns");
    return dictionary;
}

engine::Dictionary* DebugBattleEnemyStatus::playerToDict(const BattlePlayer& player) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    engine::Array* deck = engine::Array::create();
    // The deck is filled with identical placeholder units up to the full deck size; nothing of it
    // is read from the player.
    for (int unit = 0; unit < BattlePlayer::kMaxDeckUnits; ++unit) deck->add(dummyDeckUnit());
    dictionary->set(deck, "deck");
    setNumber(dictionary, "id", player.getUserId());
    setBool(dictionary, "is_cpu", player.isCpu());
    setNumber(dictionary, "lv", player.getLv());
    setNumber(dictionary, "hp", player.getHp());
    setNumber(dictionary, "hp_max", player.getHpMax());
    setString(dictionary, "name", player.getName());
    setString(dictionary, "vital", player.getVital());
    dictionary->set(remainingTurns(player.getPoisonRemain()), "poison");
    dictionary->set(remainingTurns(player.getBlindRemain()), "blind");
    return dictionary;
}

// Tag 1 and tags outside 2 to 6 give the plain "guard". The guard buttons use the result as the
// guard type, the attack buttons as both the element and the "defend" value, except that
// attackEvent replaces the element for tags below 2.
std::string DebugBattleEnemyStatus::guardTypeByTag(int tag) {
    switch (tag) {
        case 2: return "fire";
        case 3: return "water";
        case 4: return "plant";
        case 5: return "light";
        case 6: return "dark";
        default: return "guard";
    }
}

// --- The grid --------------------------------------------------------------------------------------

engine::MenuItemSprite* DebugBattleEnemyStatus::createActionIcon(const std::string& label,
                                                                 const std::function<void(engine::Ref*)>& callback, int tag,
                                                                 const engine::Vec2& position) {
    // Two sprites are needed because the pressed one is enlarged; a shared sprite would enlarge
    // the normal state too. If either is missing the result is null, and addButtonMenu leaves that
    // button out.
    engine::Sprite* normal = engine::Sprite::create(kButtonImage);
    engine::Sprite* selected = engine::Sprite::create(kButtonImage);
    if (normal == nullptr || selected == nullptr) return nullptr;
    selected->setScale(kPressedScale);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, callback);
    if (item == nullptr) return nullptr;
    item->setPosition(position);
    item->setTag(tag);
    // A label that cannot be made leaves the button in place without text.
    if (engine::Label* text = engine::Label::createWithTTF(label, FontNames::MENU_ITEM_FONT, kButtonFontSize)) {
        const engine::Size size = item->getContentSize();
        text->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        item->addChild(text);
    }
    return item;
}

void DebugBattleEnemyStatus::addButtonMenu() {
    using Handler = void (DebugBattleEnemyStatus::*)(engine::Ref*);
    // A tag has meaning only together with its handler: 2 is paralysis for badStatus, fire for
    // guard and attack, and size M for reset. miss and incrementTurn ignore it.
    struct Button {
        const char* label;
        int tag;
        float x;
        float y;
        Handler handler;
    };
    // Positions are offsets from the menu's own position, 70 apart across and 60 apart down. "Clr"
    // has the same tag and handler as "L", so both bring back a fresh large enemy.
    const std::vector<Button> buttons = {
        {"毒", 1, 0, 0, &DebugBattleEnemyStatus::badStatus},
        {"スタン", 2, 70, 0, &DebugBattleEnemyStatus::badStatus},
        {"暗闇", 3, 140, 0, &DebugBattleEnemyStatus::badStatus},
        {"暗闇ス", 3, 210, 0, &DebugBattleEnemyStatus::miss},
        {"ガード", 1, 0, -60, &DebugBattleEnemyStatus::guard},
        {"炎ガ", 2, 70, -60, &DebugBattleEnemyStatus::guard},
        {"水ガ", 3, 140, -60, &DebugBattleEnemyStatus::guard},
        {"草ガ", 4, 210, -60, &DebugBattleEnemyStatus::guard},
        {"光ガ", 5, 280, -60, &DebugBattleEnemyStatus::guard},
        {"闇ガ", 6, 350, -60, &DebugBattleEnemyStatus::guard},
        {"物功", 1, 0, -120, &DebugBattleEnemyStatus::attack},
        {"炎功", 2, 70, -120, &DebugBattleEnemyStatus::attack},
        {"水功", 3, 140, -120, &DebugBattleEnemyStatus::attack},
        {"草功", 4, 210, -120, &DebugBattleEnemyStatus::attack},
        {"光功", 5, 280, -120, &DebugBattleEnemyStatus::attack},
        {"闇功", 6, 350, -120, &DebugBattleEnemyStatus::attack},
        {"S", 1, 0, -180, &DebugBattleEnemyStatus::reset},
        {"M", 2, 70, -180, &DebugBattleEnemyStatus::reset},
        {"L", 3, 140, -180, &DebugBattleEnemyStatus::reset},
        {"Clr", 3, 0, -240, &DebugBattleEnemyStatus::reset},
        {"Incr", 3, 70, -240, &DebugBattleEnemyStatus::incrementTurn},
    };
    engine::Menu* menu = engine::Menu::create();
    if (menu == nullptr) return;
    for (const Button& button : buttons) {
        // Copied out because the callback outlives the local button table; capturing the table
        // entry by reference would leave it dangling.
        const Handler handler = button.handler;
        auto callback = [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
        if (engine::MenuItemSprite* item = createActionIcon(button.label, callback, button.tag, engine::Vec2(button.x, button.y))) {
            // Tags repeat between buttons but labels do not, so the name is what tells the items
            // apart.
            item->setName(button.label);
            menu->addChild(item);
        }
    }
    menu->setPosition(engine::Vec2(kMenuX, kMenuY));
    addChild(menu, kMenuZOrder);
}

// --- The handlers ------------------------------------------------------------------------------------

int DebugBattleEnemyStatus::tagOf(engine::Ref* sender) {
    // A sender that is not a node counts as tag 0, which means a plain guard, an attack without
    // element, size L for reset, and no event for badStatus.
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

// Returns a copy, so changing it does nothing to the battle until its dictionary is passed to
// setEnemies. With no controller or no enemies it is a default-built enemy.
kiv::battle::BattleEnemy DebugBattleEnemyStatus::firstEnemy() const {
    BattleController* battle = getController();
    if (battle == nullptr || battle->getEnemies().empty()) return {};
    return battle->getEnemies().front();
}

// For changes that no event plays: the panel and the controller get the same one-enemy list.
// badStatus and guard instead update the controller alone and then run an event.
void DebugBattleEnemyStatus::showEnemy(engine::Dictionary* enemy) {
    engine::Array* enemies = arrayOf(enemy);
    if (BattleEnemiesLayer* panel = getEnemiesLayer()) panel->setEnemies(enemies);
    if (BattleController* battle = getController()) battle->setEnemies(enemies);
}

// The event runs as an action on this screen. A null handler, from an event that could not be
// created, is ignored.
void DebugBattleEnemyStatus::runEvent(engine::FiniteTimeAction* handler, float delaySeconds) {
    if (handler == nullptr) return;
    if (delaySeconds > 0) {
        runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds), handler));
    } else {
        runAction(engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{handler}));
    }
}

void DebugBattleEnemyStatus::setEnemy(Size size) {
    // The two size enums are matched by number, so their values must stay in step.
    const auto wanted = static_cast<kiv::MonsterSize>(static_cast<int>(size));
    for (const auto& [id, record] : kiv::KivMasterDataManager::masters) {
        if (kiv::KivMasterDataManager::recordOf(id).size != wanted) continue;
        // Starting from a new enemy drops any poison, paralysis, blindness or guard that earlier
        // presses gave the old one.
        kiv::battle::BattleEnemy enemy;
        enemy.setId(id);
        enemy.setHp(kEnemyHp);
        enemy.setHpMax(kEnemyHp);
        engine::Dictionary* state = enemyToDict(enemy);
        state->remove("guard_turns");
        showEnemy(state);
        // The first kind of the wanted size is enough. If the loop finds none, the panel and
        // controller are left as they were.
        return;
    }
    QVLogger::log(QVLogger::Debug, "%s:%d no unit kind of size %d: the enemy stays", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<int>(size));
}

void DebugBattleEnemyStatus::addDummyPlayers() {
    BattleController* battle = getController();
    if (battle == nullptr) return;
    engine::Array* players = engine::Array::create();
    for (int number = 1; number <= kDummyPlayers; ++number) {
        // The player object only carries values into playerToDict; the controller receives the
        // dictionaries. One that cannot be created is skipped, leaving fewer players.
        BattlePlayer* player = BattlePlayer::create();
        if (player == nullptr) continue;
        char name[16];
        std::snprintf(name, sizeof name, "player %d", number);
        player->setName(name);
        player->setLv(1);
        player->setHp(kDummyHp);
        player->setHpMax(kDummyHp);
        players->add(playerToDict(*player));
    }
    battle->setPlayers(players);
}

void DebugBattleEnemyStatus::reset(engine::Ref* sender) {
    const int tag = tagOf(sender);
    // Every tag other than 1 and 2 falls through to L.
    setEnemy(tag == 1 ? Size::S : tag == 2 ? Size::M : Size::L);
}

// Describes one hit on enemy 0. Tag 3 gives element "water" and defend "water"; tag 1 gives
// element "none" and defend "guard". The enemy record keeps the hp it came with: the damage is
// listed beside it, not subtracted here.
engine::Dictionary* DebugBattleEnemyStatus::attackEvent(int tag, const kiv::battle::BattleEnemy& enemy) {
    const std::string type = guardTypeByTag(tag);
    engine::Dictionary* hit = engine::Dictionary::create();
    setNumber(hit, "target", 0);
    setNumber(hit, "damage", kDamage);
    setString(hit, "defend", type);
    hit->set(enemyToDict(enemy), "enemy");
    engine::Dictionary* event = engine::Dictionary::create();
    setString(event, "event", "attack");
    setString(event, "element", tag < 2 ? "none" : type);
    setNumber(event, "effect", 1);
    event->set(engine::Array::create(), "doers");
    event->set(arrayOf(hit), "attacks");
    return event;
}

void DebugBattleEnemyStatus::attack(engine::Ref* sender) {
    runEvent(BattleEvent::Attack::create(this, getController(), attackEvent(tagOf(sender), firstEnemy())));
}

// The status is added to a copy of the current first enemy, so conditions it already has stay in
// the record: stunning a poisoned enemy sends both flags as true.
void DebugBattleEnemyStatus::badStatus(engine::Ref* sender) {
    const int tag = tagOf(sender);
    kiv::battle::BattleEnemy enemy = firstEnemy();
    if (tag == 1) enemy.setPoisoned(true);
    if (tag == 2) enemy.setParalyzed(true);
    if (tag == 3) enemy.setBlind(kBlindTurns);
    engine::Dictionary* state = enemyToDict(enemy);
    // The controller gets the new state before the event is created with it, and the event carries
    // the same dictionary.
    if (BattleController* battle = getController()) battle->setEnemies(arrayOf(state));
    engine::Dictionary* event = engine::Dictionary::create();
    setNumber(event, "target", 0);
    event->set(state, "enemy");
    // Poison is the one event started after a short delay; the other two start without one.
    if (tag == 1) runEvent(BattleEvent::Poison::create(this, getController(), event), kPoisonDelaySeconds);
    if (tag == 2) runEvent(BattleEvent::Paralyze::create(this, getController(), event));
    if (tag == 3) runEvent(BattleEvent::EnemyBlind::create(this, getController(), event));
}

void DebugBattleEnemyStatus::guard(engine::Ref* sender) {
    const std::string type = guardTypeByTag(tagOf(sender));
    engine::Dictionary* state = enemyToDict(firstEnemy());
    // This is the dictionary inside the enemy record, so the write below changes the record too.
    // Guards of other types keep their turns, while pressing the same type again sets it back to
    // 3.
    engine::Dictionary* turns = state->getDictionary("guard_turns");
    setNumber(turns, type, kGuardTurns);
    BattleController* battle = getController();
    // Counted before the controller is given a one-enemy list. The minimum of one covers an empty
    // battle, where firstEnemy supplies a default enemy.
    const std::size_t enemies = battle != nullptr ? std::max<std::size_t>(battle->getEnemies().size(), 1) : 1;
    if (battle != nullptr) battle->setEnemies(arrayOf(state));
    engine::Dictionary* event = engine::Dictionary::create();
    setNumber(event, "by", 0);
    engine::Array* types = engine::Array::create();
    types->add(engine::String::create(type));
    event->set(types, "guards");
    engine::Array* perEnemy = engine::Array::create();
    perEnemy->add(turns);
    // The list has one entry per enemy counted above, with empty dictionaries after the first:
    // three enemies give the new turns followed by two empty ones.
    for (std::size_t other = 1; other < enemies; ++other) perEnemy->add(engine::Dictionary::create());
    event->set(perEnemy, "guard_turns");
    runEvent(BattleEvent::EnemyGuard::create(this, battle, event));
}

// Changes no state itself: the event gets the first enemy as it stands.
void DebugBattleEnemyStatus::miss(engine::Ref*) {
    engine::Dictionary* event = engine::Dictionary::create();
    event->set(enemyToDict(firstEnemy()), "enemy");
    runEvent(BattleEvent::EnemyMiss::create(this, getController(), event));
}

// Counts every running guard down by one turn, despite the name. Turns of fire 3, water 1 and
// plant 0 become 2, 0 and 0: a finished guard stays listed at zero and never goes negative.
void DebugBattleEnemyStatus::incrementTurn(engine::Ref*) {
    const kiv::battle::BattleEnemy enemy = firstEnemy();
    if (enemy.getEnemyGuard().empty()) return;
    engine::Dictionary* state = enemyToDict(enemy);
    engine::Dictionary* turns = state->getDictionary("guard_turns");
    bool changed = false;
    // The loop reads the enemy copy and writes to the separate dictionary, so the map is not
    // altered while it is walked.
    for (const auto& [type, left] : enemy.getEnemyGuard()) {
        if (left <= 0) continue;
        setNumber(turns, type, left - 1);
        changed = true;
    }
    // When all guards had already run out, the panel and controller are not touched.
    if (changed) showEnemy(state);
}
