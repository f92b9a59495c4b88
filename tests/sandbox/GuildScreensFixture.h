#pragma once

#include <string>

#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "sandbox/GuildRecord.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace sandboxtest {

// The guild screens against the in-process sandbox, as the returning player, who leads the
// "Returners' Lodge" with Gale, Hana and Kai and has the applications of Ivo and Juno waiting.
class GuildScreensFixture : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    sandbox::GuildRecord& lodge() { return *world.world().findGuild(returning().teamId); }
    sandbox::PlayerRecord& playerNamed(const std::string& name) {
        for (sandbox::PlayerRecord* player : world.world().players()) {
            if (player->name == name) return *player;
        }
        throw std::runtime_error("no player " + name);
    }
    static Team& ownGuild() { return *DataManager::sharedDataManager()->getPlayer()->team; }

    static std::string text(engine::Node* root, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(engine::testing::findByMember(root, member));
        return label != nullptr ? label->getString() : "<none>";
    }
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = engine::testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
    // The button of that layout member, or else of that name.
    static bool enabled(engine::Node* root, const std::string& member) {
        engine::Node* node = engine::testing::findByMember(root, member);
        if (node == nullptr) node = engine::testing::findByName(root, member);
        auto* button = dynamic_cast<engine::ControlButton*>(node);
        return button != nullptr && button->isEnabled();
    }
    // Runs frames until the popup timelines of a screen have played.
    static void letTimelinesPlay() { engine::testing::runFor(0.3f); }
};

}  // namespace sandboxtest
