#pragma once

#include <memory>
#include <string>

#include "Classes/Guild/Team.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/GuildRecord.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace sandboxtest {

// The guild lists' screens and popups against the in-process sandbox, as the returning player
// (leader of "Returners' Lodge", with two members), on the manual clock and with real taps.
class GuildListsFixture : public UnitScreensFixture {
protected:
    static constexpr int kMorningStar = 1;  // joins at once
    static constexpr int kIronVow = 2;      // the leader approves
    static constexpr int kLodge = 3;        // the returning player's

    void SetUp() override { signInAsReturningPlayer(); }

    sandbox::GuildRecord& guild(int teamId) { return *world.world().findGuild(teamId); }
    // The guild as the server describes it in its answers.
    std::unique_ptr<Team> teamOf(int teamId) {
        auto team = std::make_unique<Team>();
        team->updateData(sandbox::AnswerWriter(world.world(), engine::clock::nowUnixSeconds()).team(guild(teamId)));
        return team;
    }
    // The guild as a list entry that does not carry its members.
    std::unique_ptr<Team> listEntryOf(int teamId) {
        engine::Dictionary* answer = sandbox::AnswerWriter(world.world(), engine::clock::nowUnixSeconds()).team(guild(teamId));
        answer->remove("members");
        auto team = std::make_unique<Team>();
        team->updateData(answer);
        return team;
    }
    // The returning player leaves the Lodge (to Gale) and may join elsewhere; the client has
    // heard of it.
    void leaveTheLodge() {
        world.world().leaveGuild(returning());
        player()->team->updateData(nullptr);
    }
    void fill(int teamId) {
        for (int filler = 90000; !guild(teamId).isFull(); ++filler) guild(teamId).memberIds.push_back(filler);
    }

    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    static engine::ControlButton* button(engine::Node* root, const std::string& name) {
        engine::Node* node = engine::testing::findByMember(root, name);
        if (node == nullptr) node = engine::testing::findByName(root, name);
        return dynamic_cast<engine::ControlButton*>(node);
    }
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = engine::testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
    // Whether any node under the root shows a text containing the part.
    static bool showsText(engine::Node* root, const std::string& part) {
        for (engine::Node* node : engine::testing::allNodes(root)) {
            if (node->getTestText().find(part) != std::string::npos) return true;
        }
        return false;
    }
    // The image file of a button's background for its normal state.
    static std::string normalImageOf(engine::ControlButton* control) {
        if (control == nullptr) return "<none>";
        engine::Scale9Sprite* background = control->getBackgroundSpriteForState(engine::Control::State::NORMAL);
        if (background == nullptr || background->getSprite() == nullptr) return "<none>";
        return background->getSprite()->getTexture()->getPath();
    }
    static bool endsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
};

}  // namespace sandboxtest
