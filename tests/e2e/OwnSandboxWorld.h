#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/testing/Harness.h"
#include "host/ServerWiring.h"
#include "sandbox/ServersFile.h"
#include "sandbox/World.h"
#include "sandbox/WorldStore.h"

// The world of the host's own sandbox in a data directory, opened by the test while no host runs:
// made before the first run, so that the test knows the returning player's take-over pair, and
// read after a run.
namespace e2etest {

class OwnSandboxWorld {
public:
    // The host's data directory under XDG_DATA_HOME; made private, as the host makes it.
    explicit OwnSandboxWorld(const std::filesystem::path& dataHome)
        : file_((dataHome / "kiv" / ServerWiring::kWorldFileName).string()) {
        std::filesystem::create_directories(dataHome / "kiv");
        ::chmod((dataHome / "kiv").c_str(), 0700);
    }

    // Seeds the world (when the file is new) and gives the returning player's take-over pair.
    sandbox::ServersFile::TakeOver takeOver() const {
        engine::testing::Harness harness;
        sandbox::WorldStore store(file_);
        const sandbox::World world(1, &store);
        return {world.returningPlayer().userId, world.returningPlayer().inquiryToken};
    }
    // A new player who has come to that tutorial step on another device and holds a take-over
    // pair, written into the file.
    sandbox::ServersFile::TakeOver tutorialPlayerAt(const std::string& step) const {
        engine::testing::Harness harness;
        sandbox::WorldStore store(file_);
        sandbox::World world(1, &store);
        sandbox::PlayerRecord& player = world.registerPlayer("Pupil", 1, engine::clock::nowUnixSeconds());
        world.reportTutorialStep(player, step);
        player.inquiryToken = world.newInquiryToken();
        world.saveChanges();
        return {player.userId, player.inquiryToken};
    }
    // The player as the file holds it; nullopt when it holds no such player.
    std::optional<sandbox::PlayerRecord> player(int userId) const {
        engine::testing::Harness harness;
        sandbox::WorldStore store(file_);
        sandbox::World world(1, &store);
        const sandbox::PlayerRecord* found = world.findPlayer(userId);
        return found != nullptr ? std::optional<sandbox::PlayerRecord>(*found) : std::nullopt;
    }

private:
    std::string file_;
};

}  // namespace e2etest
