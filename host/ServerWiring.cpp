/*
 * Connects the game's server settings to a sandbox, either one started in this process or one that
 * a file describes. Both ways end in pointAt, which changes the host of the currently selected
 * environment, so the environment must be chosen before either is called. The embedded sandbox
 * takes its scheme, root path and signing values from the client's settings, so that both sides
 * agree.
 */
#include "host/ServerWiring.h"

#include <cstdio>

#include "Classes/API/ApiSettings.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "engine/network/TlsSettings.h"
#include "engine/platform/FileUtils.h"
#include "sandbox/ServersFile.h"

namespace {

constexpr int kSecurePort = 443;

}  // namespace

std::unique_ptr<sandbox::Sandbox> ServerWiring::startEmbedded(const std::string& resources) {
    sandbox::Sandbox::Options options;
    options.secret = ApiSettings::signingSecret();
    options.battleKeyPrefix = ApiSettings::battleKeyPrefix();
    options.resourcesDirectory = resources;
    // The environment decides the scheme and the root path the client will use.
    options.rootPath = ConnectionSetting::rootPath();
    // The port alone decides the scheme: 443 makes the sandbox serve securely, and any other port
    // does not.
    options.secure = ConnectionSetting::port() == kSecurePort;
    options.worldFile = engine::FileUtils::getInstance()->getWritablePath() + kWorldFileName;
    std::unique_ptr<sandbox::Sandbox> embedded;
    try {
        // A world file failure returns before pointAt, so the game's hosts stay as they were;
        // other exceptions pass to the caller.
        embedded = std::make_unique<sandbox::Sandbox>(options);
    } catch (const sandbox::WorldStore::Failure& failure) {
        std::fprintf(stderr, "kiv_host: %s\n", failure.what());
        return nullptr;
    }
    // The addresses can be asked for only once the sandbox has been built. The caller owns it and
    // must keep it alive while the game talks to it.
    pointAt(embedded->gameHost(), embedded->directory().pagesBaseUrl, embedded->directory().caFile);
    return embedded;
}

std::optional<sandbox::ServersFile::Contents> ServerWiring::useServersFile(const std::string& path) {
    auto contents = sandbox::ServersFile::read(path);
    if (contents) pointAt(contents->gameHost, contents->directory.pagesBaseUrl, contents->directory.caFile);
    return contents;
}

void ServerWiring::pointAt(const std::string& gameHost, const std::string& pagesBase, const std::string& caFile) {
    // Works on a copy of the current hosts, so the entries of the other environments are written
    // back unchanged.
    GameSettings::ServerHosts hosts = GameSettings::serverHosts();
    switch (ConnectionSetting::getConnectionSetting()) {
        case ConnectionSetting::Production: hosts.production = gameHost; break;
        case ConnectionSetting::Staging: hosts.staging = gameHost; break;
        case ConnectionSetting::Development: hosts.development = gameHost; break;
        case ConnectionSetting::TimeDebug: hosts.timeDebug = gameHost; break;
        case ConnectionSetting::Tuning: hosts.tuning = gameHost; break;
        case ConnectionSetting::Local: hosts.local = gameHost; break;
        default: break;
    }
    // An empty pages base or CA file leaves the present setting alone.
    if (!pagesBase.empty()) hosts.staticPagesBase = pagesBase;
    GameSettings::setServerHosts(hosts);
    if (!caFile.empty()) engine::network::setCABundle(caFile);
}

std::string ServerWiring::describe() {
    return "servers: " + ConnectionSetting::getConnectionSettingName() + " at " + ConnectionSetting::url();
}
