#pragma once

#include <string>

#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/QVLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "sandbox/GuildRecord.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace sandboxtest {

// The guild screens against the in-process sandbox, on the manual clock with real taps. The
// returning player leads the "Returners' Lodge" with Gale, Hana and Kai and has the applications
// of Ivo and Juno waiting; each test signs in as the player it needs.
class GuildScreensFixture : public UnitScreensFixture {
protected:
    // Longer than any popup timeline of the guild layouts.
    static constexpr float kTimelineSeconds = 0.3f;

    sandbox::GuildRecord& lodge() { return *world.world().findGuild(returning().teamId); }
    static Team* team() { return player()->team.get(); }

    template <class Screen>
    Screen* openScreen(const std::string& layoutName) {
        Screen* screen = dynamic_cast<Screen*>(open(layoutName));
        engine::testing::runFor(kTimelineSeconds);
        return screen;
    }

    // Taps the node and lets the timelines it starts play out.
    static bool pressAndSettle(engine::Node* root, const std::string& name) {
        const bool pressed = press(root, name);
        engine::testing::runFor(kTimelineSeconds);
        return pressed;
    }

    // The layout member of that name, or else the node of that name, is visible.
    static bool isShown(engine::Node* root, const std::string& member) {
        engine::Node* node = engine::testing::findByMember(root, member);
        if (node == nullptr) node = engine::testing::findByName(root, member);
        return node != nullptr && node->isVisible();
    }

    static std::string labelText(engine::Node* root, const std::string& member) { return text(root, member); }

    // Frames until the screen's request has been answered.
    template <class Screen>
    static bool answered(Screen* screen) {
        const bool done = pumpFrames([&] { return !screen->getIsRequestNow(); });
        engine::testing::runFor(kTimelineSeconds);
        return done;
    }

    // The message popup of the screen (tag 99900000) with that title and body.
    static bool showsMessage(engine::Node* screen, const std::string& title, const std::string& body) {
        engine::Node* popup = screen->getChildByTag(QVLayer::kPopupTagDefault);
        return popup != nullptr && engine::testing::findByText(popup, title) != nullptr &&
               engine::testing::findByText(popup, body) != nullptr;
    }

    // The connection-error popup's code line, or "" without the popup.
    static std::string connectionErrorCode(engine::Node* screen) {
        engine::Node* popup = screen->getChildByTag(QVLayer::kPopupTagConnectionError);
        if (popup == nullptr) return "";
        for (engine::Label* label : engine::testing::findAll<engine::Label>(popup)) {
            const std::string& text = label->getString();
            const std::size_t at = text.find("コード：");
            if (at != std::string::npos) return text.substr(at + std::string("コード：").size());
        }
        return "<no code>";
    }

    sandbox::PlayerRecord& playerNamed(const std::string& name) {
        for (sandbox::PlayerRecord* player : world.world().players()) {
            if (player->name == name) return *player;
        }
        throw std::runtime_error("no player " + name);
    }
    static Team& ownGuild() { return *DataManager::sharedDataManager()->getPlayer()->team; }

    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    static bool visible(engine::Node* root, const std::string& member) { return isShown(root, member); }
    // The button of that layout member, or else of that name.
    static bool enabled(engine::Node* root, const std::string& member) {
        engine::Node* node = engine::testing::findByMember(root, member);
        if (node == nullptr) node = engine::testing::findByName(root, member);
        auto* button = dynamic_cast<engine::ControlButton*>(node);
        return button != nullptr && button->isEnabled();
    }
    // Runs frames until the popup timelines of a screen have played.
    static void letTimelinesPlay() { engine::testing::runFor(kTimelineSeconds); }
};

}  // namespace sandboxtest
