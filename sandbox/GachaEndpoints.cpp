/*
 * Answers the draw paths and two read-only paths that describe them. A draw checks the quantity,
 * then the room in the box, then the balance, and only then charges the player. The shared draw
 * step follows: it adds the units and builds the answer from the player's state after the charge.
 * Refused draws answer a negative status and add no unit. The prices shown by the details come
 * from the same constants that the draws charge, so the two cannot drift apart.
 */
#include "sandbox/GachaEndpoints.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kRefused = -1;
constexpr int kNotEnough = -2;
constexpr int kBoxFull = -3;
constexpr int kFriendPointsPerDraw = 200;
constexpr int kMaxFriendDraws = 10;
constexpr int kStonesPerRareDraw = 25;
// Eleven units for the price of ten single draws: 10 * 25 = 250.
constexpr int kStonesForElevenDraws = 250;

// The promoted units: a first form, its evolutions and the served banner image.
struct Promotion {
    int unitId;
    const char* imagePath;
};
constexpr Promotion kPromotions[] = {{1, "banners/banner_gacha.png"}, {4, "banners/banner_event.png"}};

engine::Array* promotions(const MasterCatalog& catalog) {
    engine::Array* list = Values::array();
    for (const Promotion& promotion : kPromotions) {
        std::vector<int> evolutions;
        // Follows evolvesTo from kind to kind until it is 0 or names a kind the catalog lacks.
        // With 1 evolving to 2, 2 to 3 and 3 to nothing, unit 1 lists 2 and 3 but not itself. The
        // chain must not loop back, as nothing else ends the walk.
        for (const MasterCatalog::UnitKind* kind = catalog.findUnitKind(promotion.unitId);
             kind != nullptr && kind->evolvesTo != 0; kind = catalog.findUnitKind(kind->evolvesTo)) {
            evolutions.push_back(kind->evolvesTo);
        }
        list->add(Values::fill(Values::dictionary(), {{"kiv_id", Values::number(promotion.unitId)},
                                                      {"evolve_kiv_ids", Values::numbers(evolutions)},
                                                      {"image_path", Values::text(promotion.imagePath)}}));
    }
    return list;
}

// Draws the units into the box and lists them in "got" in box order.
engine::Dictionary* draw(EndpointCall& call, const std::vector<int>& pool, int quantity) {
    // The caller has already checked the room and taken the cost; neither is checked again here.
    PlayerRecord& player = *call.player;
    engine::Array* got = Values::array();
    for (int i = 0; i < quantity; ++i) {
        const int unitId = call.world.drawFrom(pool);
        call.world.addUnit(player, unitId);
        got->add(Values::fill(Values::dictionary(), {{"id", Values::number(unitId)}}));
    }
    AnswerWriter writer(call.world, call.now);
    engine::Dictionary* answer = EndpointSupport::status(1);
    // Written after the loop, so "kivs" holds the new units too, while "got" names just the drawn
    // ones.
    answer->set(writer.units(player), "kivs");
    answer->set(got, "got");
    answer->set(Values::number(player.friendPoint), "friend_point");
    answer->set(Values::number(player.vc()), "vc");
    return answer;
}

bool boxHasRoom(const PlayerRecord& player, int quantity) {
    // The whole batch has to fit: 95 units in a box of 100 leave room for 5 but not for 6.
    return static_cast<int>(player.units.size()) + quantity <= player.boxCapacity;
}

engine::Dictionary* friendDraw(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const int quantity = EndpointSupport::integer(call.request, "quantity");
    if (quantity < 1 || quantity > kMaxFriendDraws) return EndpointSupport::status(kRefused);
    if (!boxHasRoom(player, quantity)) return EndpointSupport::status(kBoxFull);
    // The range check above caps this at 200 * 10 = 2000, so the product cannot overflow.
    const int cost = kFriendPointsPerDraw * quantity;
    if (player.friendPoint < cost) return EndpointSupport::status(kNotEnough);
    player.friendPoint -= cost;
    return draw(call, call.world.catalog().friendGachaPool(), quantity);
}

engine::Dictionary* rareDraw(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const int quantity = EndpointSupport::integer(call.request, "quantity");
    if (quantity != 1 && quantity != 11) return EndpointSupport::status(kRefused);
    if (!boxHasRoom(player, quantity)) return EndpointSupport::status(kBoxFull);
    const int cost = quantity == 11 ? kStonesForElevenDraws : kStonesPerRareDraw;
    // Comes last among the checks because a successful call takes the stones; a full box must be
    // refused before that.
    if (!call.world.spendStones(player, cost)) return EndpointSupport::status(kNotEnough);
    return draw(call, call.world.catalog().rareGachaPool(), quantity);
}

engine::Dictionary* details(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::fill(Values::dictionary(),
                             {{"title", Values::text("Rare draw")},
                              {"body", Values::text("Units of rarity 2 to 6, each equally likely.")},
                              {"rare_cost", Values::number(kStonesPerRareDraw)},
                              {"rare_11_cost", Values::number(kStonesForElevenDraws)},
                              {"friend_cost", Values::number(kFriendPointsPerDraw)}}),
                "details");
    answer->set(promotions(call.world.catalog()), "promotion_kivs");
    return answer;
}

engine::Dictionary* recommended(EndpointCall& call) {
    std::vector<int> ids;
    for (const MasterCatalog::UnitKind& kind : call.world.catalog().unitKinds()) {
        if (kind.rarity == 4) ids.push_back(kind.id);
    }
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::numbers(ids), "recommended_kiv_ids");
    return answer;
}

}  // namespace

// The draws use call.player without a null check, so they need a signing under which the gate
// names a player.
void GachaEndpoints::addTo(EndpointTable& table) {
    table.add("/lot/normal", Signing::AccountAndSession, friendDraw);
    table.add("/lot/rare", Signing::AccountAndSession, rareDraw);
    table.add("/gacha/details", Signing::AccountAndSession, details);
    table.add("/gacha/monsters/recommended", Signing::AccountAndSession, recommended);
}

}  // namespace sandbox
