/*
 * Brings the battle in line with a new list of participants. It first works out whether the local
 * player is among the newcomers, since that decides how enemies are set, whether join banners play
 * and how long the leader cut-in waits. Participants and enemies are replaced before the cut-ins,
 * the beginner mode and the stamina are handled. The animations run later as actions on their
 * layers, so what they need is captured beforehand.
 */
#include "Classes/Battle/BattleEvent/Change.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEvent/WaveEnemies.h"
#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleIntrudeEffectLayer.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {
namespace {

// Indexed by a newcomer's position, so it needs at least kMaxComers entries.
constexpr float kJoinDelays[] = {0, 0.1f, 0.21f};
constexpr std::size_t kMaxComers = 3;

// A participant's deck as it is now, its units kept alive until the last holder lets go: the
// join animation shows it after a delay in which a new record may replace the participants.
using HeldDeck = std::shared_ptr<const std::vector<BattleKiv*>>;

HeldDeck holdDeck(const BattlePlayer& participant) {
    auto* units = new std::vector<BattleKiv*>(participant.getDeck());
    // The copied vector holds bare pointers, so each unit is retained here and released once by
    // the deleter. Null slots are kept, which leaves the later units at their deck positions.
    for (BattleKiv* unit : *units) {
        if (unit != nullptr) unit->retain();
    }
    return HeldDeck(units, [](const std::vector<BattleKiv*>* held) {
        for (BattleKiv* unit : *held) {
            if (unit != nullptr) unit->release();
        }
        delete held;
    });
}

bool holdsNumber(const engine::Array* values, int number) {
    for (std::size_t i = 0; i < values->count(); ++i) {
        // The null check keeps an entry that is not a number from being compared as a value.
        if (values->getNumber(i) != nullptr && values->intValue(i) == number) return true;
    }
    return false;
}

}  // namespace

EventHandler* Change::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Change>(view, controller, event);
}

void Change::update(float) {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    const engine::Array* commers = event->getArray("commer_indexes");
    const engine::Array* players = event->getArray("players");
    if (commers == nullptr || players == nullptr) return;
    if (BattleBGLayer* background = view->getBackgroundLayer()) background->setLoopCount(0);
    // Both numbers are required; otherwise the wave display stays as it is.
    if (event->getNumber("wave_num") != nullptr && event->getNumber("wave_max") != nullptr) {
        const int wave = event->intValue("wave_num");
        const int waves = event->intValue("wave_max");
        if (BattleMenuLayer* menu = view->getMenuLayer()) menu->setWaveNumber(wave, waves);
        view->setWaveNumber(wave, waves);
    }
    const int me = findMe(players);
    // A negative index means the local player is not in the list, and then counts as no newcomer.
    const bool localComer = me >= 0 && holdsNumber(commers, me);
    updateParticipantsAndEnemies(localComer);
    playLeaderSkillCutIns(localComer);
    updateBeginnerMode();
    controller->updateStamina(players);
}

void Change::updateParticipantsAndEnemies(bool localComer) {
    engine::Array* players = event->getArray("players");
    const engine::Array* enemies = event->getArray("enemies");
    const bool inWave = event->boolValue("change_in_wave");
    if (localComer) {
        // A local newcomer has the enemies set up whatever their count, then either shown arising,
        // when the change falls within a wave, or hidden. It returns before the join effects, so
        // the joining player sees no banners for this change.
        WaveEnemies::setEverywhere(view, controller, enemies);
        controller->setPlayers(players);
        if (inWave) {
            WaveEnemies::ariseAfter(view, 2);
        } else {
            WaveEnemies::hideAll(view);
        }
        return;
    }
    controller->setPlayers(players);
    // For players already in the battle the enemies are set again only when the count differs
    // within a wave: 3 nodes against 2 enemies sets them, 3 against 3 leaves them alone.
    if (inWave && enemies != nullptr && getEnemyNodeSize() != static_cast<int>(enemies->count())) {
        WaveEnemies::setEverywhere(view, controller, enemies);
    }
    const engine::Array* commers = event->getArray("commer_indexes");
    if (commers->count() > 0) playUnionEffects(commers);
}

void Change::playIntrudeEffect(int playerIndex, int position) {
    BattleIntrudeEffectLayer* banners = view->getIntrudeEffectLayer();
    const BattlePlayer* comer = controller->getPlayer(playerIndex);
    // The name comes from the controller, so the new participants must already be set.
    if (banners != nullptr && comer != nullptr) banners->playIntrudeEffect(playerIndex, position, comer->getName());
}

void Change::playUnionEffects(const engine::Array* commerIndexes) {
    kiv::playSoundEffect(SoundNames::SE_LINK, false);
    std::vector<int> comers;
    for (std::size_t i = 0; i < commerIndexes->count(); ++i) {
        if (commerIndexes->getNumber(i) != nullptr) comers.push_back(commerIndexes->intValue(i));
    }
    // Sorting makes the order independent of the event's, and the cut keeps the lowest indexes: 3,
    // 0, 2, 1 becomes 0, 1, 2.
    std::sort(comers.begin(), comers.end());
    comers.resize(std::min(comers.size(), kMaxComers));
    for (std::size_t position = 0; position < comers.size(); ++position) {
        const int index = comers[position];
        BattlePlayer* comer = controller->getPlayer(index);
        // A skipped newcomer still uses up its position: if the first of two is missing, the
        // second keeps position 1 and its 0.1 s delay.
        if (comer == nullptr) continue;
        playIntrudeEffect(index, static_cast<int>(position));
        // Only fellow panels have the join animation; a participant with another kind of panel
        // gets just the banner.
        auto* fellow = dynamic_cast<BattleFellowLayer*>(view->getPanelOfPlayerIndex(index));
        if (fellow == nullptr) continue;
        // Taken now, not in the callback, so the animation shows the deck of this change even if
        // the participants are replaced during the delay.
        const HeldDeck deck = holdDeck(*comer);
        fellow->runAction(engine::Sequence::create(engine::DelayTime::create(kJoinDelays[position]),
                                                   engine::CallFunc::create([fellow] { fellow->hideDeckIcons(); }),
                                                   engine::CallFunc::create([fellow, deck] {
                                                       fellow->playJoinAnimation();
                                                       fellow->showDeckIcons(*deck);
                                                   })));
    }
}

void Change::playLeaderSkillCutIns(bool localComer) {
    const engine::Array* players = event->getArray("players");
    const engine::Array* leaders = event->getArray("leader_kiv_ids");
    const int myId = controller->getMyId();
    int myPosition = 0;
    std::vector<BattleLeaderSkillCutInLayer::PlayerForLeaderSkillCutIn> strangers;
    for (std::size_t i = 0; i < players->count(); ++i) {
        const engine::Dictionary* player = players->getDictionary(i);
        if (player == nullptr || player->getNumber("id") == nullptr) continue;
        const int id = player->intValue("id");
        const int position = static_cast<int>(i);
        if (id == myId) {
            myPosition = position;
        } else if (!player->boolValue("is_cpu") && controller->addKnownPlayerId(id)) {
            // The leader list runs parallel to the players; without it the placeholder id is used.
            const int leader = leaders != nullptr ? leaders->intValue(i, kUnknownLeader) : kUnknownLeader;
            strangers.push_back({player->stringValue("name"), position, leader});
        }
    }
    BattleLeaderSkillCutInLayer* cutIn = view->getLeaderSkillCutInLayer();
    if (strangers.empty() || cutIn == nullptr) return;
    if (BattleStateIndicationLayer* indication = view->getStateIndicationLayer()) indication->hideAllIndication();
    // The captured list is a copy, since the local one is gone when the delay ends. A local
    // newcomer waits 0.5 s, the others 1.56 s.
    cutIn->runAction(engine::Sequence::create(
        engine::DelayTime::create(localComer ? kComerCutInDelay : kOthersCutInDelay),
        engine::CallFunc::create([cutIn, strangers, myPosition] { cutIn->playCutIn(strangers, myPosition); })));
}

void Change::updateBeginnerMode() {
    const engine::Array* modes = event->getArray("beginner_modes");
    const int mine = view->getPlayerIndexFromClientOrder(0);
    // The flags are indexed by server index, so the local player's is looked up first. A missing
    // flag leaves the current mode unchanged.
    const engine::Bool* mode = modes != nullptr && mine >= 0 ? modes->getBool(static_cast<std::size_t>(mine)) : nullptr;
    if (mode != nullptr) controller->beginnerMode = mode->getValue();
}

}  // namespace BattleEvent
