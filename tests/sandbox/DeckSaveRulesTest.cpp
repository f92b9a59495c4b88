/*
 * Sends the client's decks to the sandbox server and checks three things: the callback the request
 * ends in, the server's record and the client's own copy. player() is the client side, returning()
 * the server's record of the same player, and save() carries the one to the other. The last test
 * pins down the starting data that the refusal cases build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/Deck.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
using Deck = Player::Deck;

// The game server's "/deck" as the client's endpoint reaches it: six decks of six entries (-1 or
// distinct held positions) within the deck capacity by master costs, and a current deck 1 to 6.
class DeckSaveRulesTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    std::vector<OwnerCall> save() {
        auto* decks = make<HomeApi::Deck>();
        return exchange([&] { decks->sendDecks(); });
    }
    Deck worldDeck(int deck) {
        // The slots are copied, so a deck read before a save can be compared with the record after
        // it.
        const auto& slots = returning().decks[static_cast<std::size_t>(deck)];
        return Deck(slots.begin(), slots.end());
    }
};

TEST_F(DeckSaveRulesTest, ValidDecksAreSavedAndAnsweredWithTheDecks) {
    player()->setDeckAtIndex({7, 2, 11, 5, 6, 8}, 0);
    player()->setDeckAtIndex({13, -1, -1, -1, -1, -1}, 4);
    player()->setCurrentDeckIndex(4);
    EXPECT_EQ(save(), completedOne);
    EXPECT_EQ(worldDeck(0), (Deck{7, 2, 11, 5, 6, 8}));
    EXPECT_EQ(worldDeck(4), (Deck{13, -1, -1, -1, -1, -1}));
    // The client counts decks from 0 and the server from 1, so index 4 is saved as 5.
    EXPECT_EQ(returning().currentDeck, 5);
}

TEST_F(DeckSaveRulesTest, ARefusalChangesNothingAndCarriesNoDecks) {
    struct Case {
        const char* what;
        Deck deck;
        int current;
        int status;
        int capacity;
    };
    // Each case breaks one rule and keeps the rest valid. The current deck is a client index, so 6
    // stands for a seventh deck and -1 for one before the first. Status -2 answers the capacity
    // case and -1 the others.
    const std::vector<Case> cases = {
        {"a deck over the capacity", {0, 1, 2, 3, 4, 5}, 0, -2, 33},
        {"a unit twice", {0, 1, 2, 3, 4, 0}, 0, -1, 45},
        {"a position outside the box", {0, 1, 2, 3, 4, 17}, 0, -1, 45},
        {"a negative position other than empty", {0, 1, 2, 3, 4, -3}, 0, -1, 45},
        {"the current deck past the sixth", {0, 1, 2, 3, 4, -1}, 6, -1, 45},
        {"the current deck before the first", {0, 1, 2, 3, 4, -1}, -1, -1, 45},
    };
    for (const Case& c : cases) {
        // Positions 0 to 5 fit within 45, as the last test checks, so it is the 33 that gets the
        // first case refused.
        returning().deckCapacity = c.capacity;
        const Deck before = worldDeck(0);
        const int currentBefore = returning().currentDeck;
        player()->setDeckAtIndex(c.deck, 0);
        player()->setCurrentDeckIndex(c.current);
        EXPECT_EQ(save(), (std::vector<OwnerCall>{{Callback::Failed, c.status}})) << c.what;
        EXPECT_EQ(worldDeck(0), before) << c.what;
        EXPECT_EQ(returning().currentDeck, currentBefore) << c.what;
        // The client keeps what it sent: the answer carried no decks.
        EXPECT_EQ(player()->getDeckAtIndex(0), c.deck) << c.what;
    }
}

TEST_F(DeckSaveRulesTest, TheReturningPlayersBoxFillsADeckAndLeavesEightUnitsOutside) {
    const sandbox::PlayerRecord& player = returning();
    EXPECT_EQ(player.deckCapacity, 45);
    EXPECT_EQ(worldDeck(0), (Deck{0, 1, 2, 3, 4, -1}));
    int outside = 0;
    for (int position = 0; position < static_cast<int>(player.units.size()); ++position) {
        bool inDeck = false;
        for (const auto& deck : player.decks) {
            // Empty slots hold -1 and positions start at 0, so an empty slot never counts as a
            // match.
            for (int slot : deck) inDeck |= slot == position;
        }
        outside += inDeck ? 0 : 1;
    }
    EXPECT_GE(outside, 8);
    // Six within the capacity: the five of the first deck and a growth stone.
    int cost = 0;
    // Position 5 is the unit that fills the first deck's empty sixth slot.
    for (int position : {0, 1, 2, 3, 4, 5}) cost += world.world().catalog().unitCost(player.units[static_cast<std::size_t>(position)].id);
    EXPECT_LE(cost, player.deckCapacity);
}

}  // namespace
