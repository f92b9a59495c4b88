/*
 * Starts the world and its servers in the order the members are declared, because later ones take
 * something from earlier ones: the asset server shares the game server's status switch, and the
 * room server is given the battle server's host. Once all are constructed, their addresses are
 * gathered in one directory, which the game server receives last.
 */
#include "sandbox/Sandbox.h"

#include "engine/testing/TestCertificates.h"

namespace sandbox {

// With no world file the store stays null, and the world is handed that null pointer.
Sandbox::Sandbox(const Options& options)
    : store_(options.worldFile.empty() ? nullptr : std::make_unique<WorldStore>(options.worldFile)),
      world_(options.seed, store_.get()),
      game_(world_, options.secret, options.secure, options.rootPath),
      assets_(options.resourcesDirectory, options.secure, game_.statusSwitch()),
      chat_(world_),
      battle_(world_, options.battleKeyPrefix + options.secret),
      room_(world_, battle_.host()) {
    directory_.gameUrl = game_.origin() + options.rootPath;
    directory_.assetBaseUrl = assets_.baseUrl();
    directory_.pagesBaseUrl = assets_.pagesBaseUrl();
    directory_.chatHost = chat_.host();
    directory_.battleHost = battle_.host();
    directory_.roomHost = room_.host();
    directory_.caFile = options.secure ? engine::testing::TestCertificates::get().caFile() : "";
    directory_.assetVersion = options.assetVersion;
    game_.setDirectory(directory_);
}

std::string Sandbox::gameHost() const { return "127.0.0.1:" + std::to_string(game_.port()); }

}  // namespace sandbox
