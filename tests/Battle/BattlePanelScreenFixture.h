#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleLargeIcon.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "tests/Battle/BattlePanelFixture.h"
#include "tests/Battle/BattleScreenFixture.h"

namespace kivtest {

// The packaged battle screen with its real panels, talking to a loopback battle server the test
// scripts, with the battle kinds loaded. The local player (4101) sits at server index 0 with
// Ember (skill ready), Blaze (cooldown 2), Ripple (no skill) and Sprout; partners 12 and 13 follow,
// and seat 3 is empty.
class BattlePanelScreenFixture : public BattleScreenFixture {
public:
    BattlePanelScreenFixture() {
        kiv::loadCCBs();
        prepareBattleAssets(harness);
    }
    ~BattlePanelScreenFixture() override { clearMasterData(); }

    static std::string localEntry() {
        return seated(kMyId, {deckUnit(1, 0, 4), deckUnit(2, 2, 4), deckUnit(3, 0, 0), deckUnit(4, 1, 4)});
    }
    static std::string partnerEntry(int userId, int index, const std::string& extra = "") {
        return seated(userId, {deckUnit(2, 0, 4), deckUnit(1, 1, 4), deckUnit(3, 0, 0)},
                      R"(,"index":)" + std::to_string(index) + extra);
    }

    // The screen open, the four seats taken and the local hand dealt: Ember, Blaze, Ripple.
    void openAndDeal() {
        openBattle();
        seat({localEntry(), partnerEntry(12, 1), partnerEntry(13, 2), "null"});
        controller->setPhase(BattleController::HandSelection);
        deal();
    }
    void deal() {
        BattlePlayer* me = controller->getPlayer(0);
        me->setHand(0, 1, 2);
        local()->startDistributeAnimation(me->getHand(), me);
        engine::testing::runFor(BattlePlayerLayer::kPromptDelaySeconds + 0.05f);
    }

    BattlePlayerLayer* local() const { return screen->getLocalPanel(); }
    BattleLargeIcon* hand(int slot) const { return local()->getLargeHandIcons()[static_cast<std::size_t>(slot)]; }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // The requests of that name the server received after the first `from` requests.
    std::vector<BattleRequest> namedSince(std::size_t from, const std::string& name) {
        std::vector<BattleRequest> named;
        const std::vector<BattleRequest> all = requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (all[i].name() == name) named.push_back(all[i]);
        }
        return named;
    }
    // Sends a phrase of its own and waits until the server has it, so that every frame sent
    // before it has arrived too.
    void flushFrames() {
        const std::string mark = "mark " + std::to_string(++marks);
        ASSERT_TRUE(controller->sendVorl(mark, 0));
        ASSERT_TRUE(pump([&] {
            const std::vector<BattleRequest> all = requests();
            return !all.empty() && all.back().fields != nullptr && all.back().fields->stringValue("vorl") == mark;
        }));
    }

    int marks = 0;
    BattleUnits units;
};

}  // namespace kivtest
