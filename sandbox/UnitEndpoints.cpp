#include "sandbox/UnitEndpoints.h"

#include <algorithm>
#include <set>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/PowerUpOutcome.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kRefused = -1;
constexpr int kNotEnoughStones = -2;
constexpr int kStaminaFull = -3;
constexpr int kInDeck = -2;
constexpr int kOverCost = -2;
constexpr int kGoldShort = -3;
constexpr int kEvolvePricePerRarityAndLevel = 500;
constexpr std::size_t kMostSoldAtOnce = 10;
constexpr int kBoxExpandStones = 5;
constexpr int kBoxExpandSlots = 5;
constexpr int kLargestBox = 240;
constexpr int kBoxAtLargest = -3;
constexpr int kStaminaRefillStones = 3;

const char* const kDeckKeys[PlayerRecord::kDeckCount] = {"deck", "deck2", "deck3", "deck4", "deck5", "deck6"};

// Distinct positions inside the box.
bool validPositions(const PlayerRecord& player, const std::vector<int>& positions) {
    std::set<int> seen;
    for (int position : positions) {
        if (position < 0 || position >= static_cast<int>(player.units.size()) || !seen.insert(position).second) {
            return false;
        }
    }
    return true;
}

bool inAnyDeck(const PlayerRecord& player, int position) {
    return std::any_of(player.decks.begin(), player.decks.end(), [&](const PlayerRecord::Deck& deck) {
        return std::find(deck.begin(), deck.end(), position) != deck.end();
    });
}

// The position a unit moves to once the given positions are removed from the box.
int positionAfterRemoval(int position, const std::vector<int>& removed) {
    int shift = 0;
    for (int gone : removed) shift += gone < position ? 1 : 0;
    return position - shift;
}

engine::Dictionary* unitsAnswer(EndpointCall& call, int status) {
    AnswerWriter writer(call.world, call.now);
    engine::Dictionary* answer = EndpointSupport::status(status);
    answer->set(Values::number(call.player->coin), "coin");
    answer->set(writer.units(*call.player), "kivs");
    writer.addDecks(answer, *call.player);
    return answer;
}

bool anyInDeck(const PlayerRecord& player, const std::vector<int>& positions) {
    return std::any_of(positions.begin(), positions.end(), [&](int position) { return inAnyDeck(player, position); });
}

// The gold, the box, the decks and the base's position: a refusal answers the world as it stands
// in full too, so that the client's screen rebuilds from it.
engine::Dictionary* powerUpAnswer(EndpointCall& call, int status, int basePosition) {
    engine::Dictionary* answer = unitsAnswer(call, status);
    answer->set(Values::number(basePosition), "result");
    return answer;
}

// A base and one to five materials, all distinct held positions, no material in a deck and the
// gold for the price held: the base grows by the client's rules at a grade from the world's
// random source, the price is paid and the materials leave the box. Refusals: -1 malformed, -2 a
// material in a deck, -3 the gold short.
engine::Dictionary* powerUp(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const engine::Array* entries = call.request->getArray("materials");
    const std::vector<int> positions = EndpointSupport::numbers(call.request, "materials");
    const int basePosition = positions.empty() ? -1 : positions.front();
    if (entries == nullptr || entries->count() != positions.size() || positions.size() < 2 || positions.size() > 6 ||
        !validPositions(player, positions)) {
        return powerUpAnswer(call, kRefused, basePosition);
    }
    std::vector<int> materials(positions.begin() + 1, positions.end());
    if (anyInDeck(player, materials)) return powerUpAnswer(call, kInDeck, basePosition);
    const PowerUpOutcome outcome(call.world.catalog());
    UnitRecord& base = player.units[static_cast<std::size_t>(basePosition)];
    const int price = outcome.price(base, materials.size());
    if (player.coin < price) return powerUpAnswer(call, kGoldShort, basePosition);
    const int grade = call.world.nextRandom(1, 10) <= 7 ? 1 : call.world.nextRandom(2, 3);
    std::vector<UnitRecord> materialUnits;
    for (int position : materials) materialUnits.push_back(player.units[static_cast<std::size_t>(position)]);
    base = outcome.grown(base, materialUnits, grade);
    player.coin -= price;
    std::sort(materials.begin(), materials.end());
    const int result = positionAfterRemoval(basePosition, materials);
    call.world.removeUnits(player, materials);
    return powerUpAnswer(call, grade, result);
}


// The evolved form of a unit, as the client makes it: experience 0, the same nature and action
// experience; the skill level kept for the same skill, else half of it held within 1 and the
// highest level, and 0 for a form without a skill.
UnitRecord evolvedUnit(const MasterCatalog& catalog, const UnitRecord& unit, int evolvedId) {
    int skillLv = 0;
    const int evolvedSkill = catalog.skillId(evolvedId);
    if (evolvedSkill != 0) {
        skillLv = evolvedSkill == catalog.skillId(unit.id) ? unit.skillLv : unit.skillLv / 2;
        skillLv = std::max(std::min(skillLv, MasterCatalog::maxSkillLevel()), 1);
    }
    return UnitRecord{evolvedId, 0, skillLv, unit.actionXp, unit.characterId};
}

// The unit at its highest level, with an evolved form, the materials exactly the ids its kind
// lists and the gold (rarity x highest level x 500) held: it evolves in place and the materials
// leave the box. A material in a deck is refused with -2, anything else with -1.
engine::Dictionary* evolve(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const MasterCatalog& catalog = call.world.catalog();
    const std::vector<int> positions = EndpointSupport::numbers(call.request, "materials");
    if (positions.empty() || !validPositions(player, positions)) return EndpointSupport::status(kRefused);
    std::vector<int> materials(positions.begin() + 1, positions.end());
    if (anyInDeck(player, materials)) return EndpointSupport::status(kInDeck);
    const UnitRecord unit = player.units[static_cast<std::size_t>(positions[0])];
    const MasterCatalog::UnitKind* kind = catalog.findUnitKind(unit.id);
    if (kind == nullptr || kind->evolvesTo == 0) return EndpointSupport::status(kRefused);
    const int maxLevel = catalog.maxUnitLevel(unit.id);
    if (catalog.unitLevel(unit.id, unit.xp) < maxLevel) return EndpointSupport::status(kRefused);
    std::vector<int> needed = catalog.evolveMaterials(unit.id);
    std::vector<int> given;
    for (int position : materials) given.push_back(player.units[static_cast<std::size_t>(position)].id);
    std::sort(needed.begin(), needed.end());
    std::sort(given.begin(), given.end());
    if (given != needed) return EndpointSupport::status(kRefused);
    const int price = kind->rarity * maxLevel * kEvolvePricePerRarityAndLevel;
    if (player.coin < price) return EndpointSupport::status(kRefused);
    player.coin -= price;
    player.units[static_cast<std::size_t>(positions[0])] = evolvedUnit(catalog, unit, kind->evolvesTo);
    std::sort(materials.begin(), materials.end());
    const int result = positionAfterRemoval(positions[0], materials);
    call.world.removeUnits(player, materials);
    engine::Dictionary* answer = unitsAnswer(call, 1);
    answer->set(Values::number(result), "result");
    return answer;
}

// One to ten distinct held units outside every deck are sold for their base price times their
// level; a deck member is refused with -2, anything malformed with -1.
engine::Dictionary* dispose(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const MasterCatalog& catalog = call.world.catalog();
    const std::vector<int> positions = EndpointSupport::numbers(call.request, "kivs");
    if (positions.empty() || positions.size() > kMostSoldAtOnce || !validPositions(player, positions)) {
        return EndpointSupport::status(kRefused);
    }
    if (anyInDeck(player, positions)) return EndpointSupport::status(kInDeck);
    for (int position : positions) {
        const UnitRecord& unit = player.units[static_cast<std::size_t>(position)];
        player.coin += catalog.unitBasePrice(unit.id) * catalog.unitLevel(unit.id, unit.xp);
    }
    call.world.removeUnits(player, positions);
    return unitsAnswer(call, 1);
}

// A deck is six slots of box positions or -1, with no unit twice.
bool validDeck(const PlayerRecord& player, const std::vector<int>& deck) {
    if (deck.size() != PlayerRecord::kDeckSlots) return false;
    std::set<int> seen;
    for (int position : deck) {
        if (position == -1) continue;
        if (position < 0 || position >= static_cast<int>(player.units.size()) || !seen.insert(position).second) {
            return false;
        }
    }
    return true;
}

// The master costs of a deck's units; an empty slot costs nothing.
int deckCost(const World& world, const PlayerRecord& player, const PlayerRecord::Deck& deck) {
    int cost = 0;
    for (int position : deck) {
        if (position >= 0) cost += world.catalog().unitCost(player.units[static_cast<std::size_t>(position)].id);
    }
    return cost;
}

// Six valid decks within the deck capacity and a current deck 1 to 6 replace the player's. A
// refusal changes nothing and carries no decks, since the client reads decks as a success.
engine::Dictionary* saveDecks(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    std::array<PlayerRecord::Deck, PlayerRecord::kDeckCount> decks{};
    const engine::Number* currentValue = call.request->getNumber("current_deck");
    const int current = currentValue != nullptr ? currentValue->intValue() : 0;
    if (current < 1 || current > PlayerRecord::kDeckCount) return EndpointSupport::status(kRefused);
    for (int i = 0; i < PlayerRecord::kDeckCount; ++i) {
        const engine::Array* entries = call.request->getArray(kDeckKeys[i]);
        const std::vector<int> deck = EndpointSupport::numbers(call.request, kDeckKeys[i]);
        if (entries == nullptr || entries->count() != deck.size() || !validDeck(player, deck)) {
            return EndpointSupport::status(kRefused);
        }
        std::copy(deck.begin(), deck.end(), decks[static_cast<std::size_t>(i)].begin());
    }
    for (const PlayerRecord::Deck& deck : decks) {
        if (deckCost(call.world, player, deck) > player.deckCapacity) return EndpointSupport::status(kOverCost);
    }
    player.decks = decks;
    player.currentDeck = current;
    engine::Dictionary* answer = EndpointSupport::status(1);
    AnswerWriter(call.world, call.now).addDecks(answer, player);
    return answer;
}

// Five more places for five stones, up to the largest box; the answer carries the box and the
// balance as they stand, refused or not.
engine::Dictionary* expandBox(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    int status = kBoxAtLargest;
    if (player.boxCapacity < kLargestBox) {
        const bool paid = call.world.spendStones(player, kBoxExpandStones);
        if (paid) player.boxCapacity = std::min(kLargestBox, player.boxCapacity + kBoxExpandSlots);
        status = paid ? 1 : kNotEnoughStones;
    }
    engine::Dictionary* answer = EndpointSupport::status(status);
    answer->set(Values::number(player.boxCapacity), "box_capacity");
    answer->set(Values::number(player.vc()), "vc");
    return answer;
}

engine::Dictionary* recoverStamina(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    if (call.world.stamina(player, call.now) >= player.staminaMax) return EndpointSupport::status(kStaminaFull);
    if (!call.world.spendStones(player, kStaminaRefillStones)) return EndpointSupport::status(kNotEnoughStones);
    call.world.refillStamina(player, call.now);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::number(player.staminaValue), "stamina");
    answer->set(Values::number(player.staminaMax), "stamina_max");
    answer->set(Values::number(static_cast<double>(player.staminaUpdatedAt)), "stamina_last_updated_at");
    answer->set(Values::number(player.vc()), "vc");
    return answer;
}

}  // namespace

void UnitEndpoints::addTo(EndpointTable& table) {
    table.add("/powerup", Signing::AccountAndSession, powerUp);
    table.add("/evolve", Signing::AccountAndSession, evolve);
    table.add("/dispose", Signing::AccountAndSession, dispose);
    table.add("/deck", Signing::AccountAndSession, saveDecks);
    table.add("/box/expand", Signing::AccountAndSession, expandBox);
    table.add("/stamina/recover", Signing::AccountAndSession, recoverStamina);
}

}  // namespace sandbox
