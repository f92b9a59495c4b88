/*
 * Checks the addresses ConnectionSetting builds from the chosen environment, the hosts held by
 * GameSettings and the server host a caller passes in. A table gives the expected values, and
 * expectEnvironment selects a row's setting before it compares the getters. The choice and the
 * hosts are global state that the getters read, so both have to be set first. The last test shows
 * that destroying the singletons brings both back to the build's defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/testing/Harness.h"

namespace {

// One table row: the setting to select, then what the getters must return. The last three fields
// are the socket addresses expected for the named host passed to expectEnvironment.
struct Environment {
    ConnectionSetting::ConnectionSettingName setting;
    const char* name;
    int port;
    std::string rootPath;
    std::string hostName;
    std::string url;
    std::string battle;
    std::string room;
    std::string chat;
};

void expectEnvironment(const Environment& e, const std::string& namedHost) {
    // The getters take no setting and read the current one, so this has to come first. The
    // selection stays in force after the function returns.
    ConnectionSetting::setConnectionSetting(e.setting);
    EXPECT_EQ(ConnectionSetting::getConnectionSetting(), e.setting);
    EXPECT_EQ(ConnectionSetting::getConnectionSettingName(), e.name);
    EXPECT_EQ(ConnectionSetting::port(), e.port) << e.name;
    EXPECT_EQ(ConnectionSetting::rootPath(), e.rootPath) << e.name;
    EXPECT_EQ(ConnectionSetting::hostName(), e.hostName) << e.name;
    EXPECT_EQ(ConnectionSetting::url(), e.url) << e.name;
    EXPECT_EQ(ConnectionSetting::battleServerURL(namedHost), e.battle) << e.name;
    EXPECT_EQ(ConnectionSetting::roomServerURL(namedHost), e.room) << e.name;
    EXPECT_EQ(ConnectionSetting::chatServerURL(namedHost), e.chat) << e.name;
}

class ConnectionSettingTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

TEST_F(ConnectionSettingTest, EachEnvironmentBuildsItsAddressesFromItsHosts) {
    // The hosts all differ, so an environment that picked up a neighbour's host would fail.
    GameSettings::ServerHosts hosts;
    hosts.production = "prod.test";
    hosts.staging = "stage.test";
    hosts.development = "dev.test";
    hosts.timeDebug = "10.1.1.1";
    hosts.tuning = "10.2.2.2";
    hosts.local = "127.0.0.1";
    GameSettings::setServerHosts(hosts);
    const std::string h = "b7.game.test";

    // Production, Staging and Development put the named host into their socket addresses; the
    // other three ignore it and use their own host with a port. None of these web URLs shows the
    // port, not even for Local's 4567, and Local's room and chat use 5000 instead of port().
    const std::vector<Environment> environments = {
        {ConnectionSetting::Production, "Production", 443, "/v2.0", "prod.test", "https://prod.test/v2.0",
         "ws://" + h, "ws://" + h, "ws://" + h},
        {ConnectionSetting::Staging, "Staging", 443, "/v2.0", "stage.test", "https://stage.test/v2.0", "ws://" + h,
         "ws://" + h, "ws://" + h},
        {ConnectionSetting::Development, "Development", 443, "/v2.0", "dev.test", "https://dev.test/v2.0",
         "ws://" + h + "/battleserver/", "ws://" + h + "/roomserver/", "ws://" + h + "/chatserver/"},
        {ConnectionSetting::TimeDebug, "TimeDebug", 80, "/v1.5", "10.1.1.1", "http://10.1.1.1/v1.5",
         "ws://10.1.1.1:80/battleserver/", "ws://10.1.1.1:80/roomserver/", "ws://10.1.1.1:80/chatserver/"},
        {ConnectionSetting::Tuning, "Tuning", 80, "", "10.2.2.2", "http://10.2.2.2", "ws://10.2.2.2:80/wsbattle",
         "ws://10.2.2.2:80/wsbattle", "ws://10.2.2.2:80/wsbattle"},
        {ConnectionSetting::Local, "Local", 4567, "", "127.0.0.1", "http://127.0.0.1", "ws://127.0.0.1:4567",
         "ws://127.0.0.1:5000", "ws://127.0.0.1:5000"},
    };
    for (const Environment& e : environments) expectEnvironment(e, h);
}

TEST_F(ConnectionSettingTest, AnIndexOutsideTheTableGivesEmptyValues) {
    // The cast forces in a value that no row stands for. The getters below must answer with an
    // empty string, and the named host must not leak into the socket addresses.
    ConnectionSetting::setConnectionSetting(static_cast<ConnectionSetting::ConnectionSettingName>(6));

    EXPECT_EQ(ConnectionSetting::getConnectionSettingName(), "");
    EXPECT_EQ(ConnectionSetting::rootPath(), "");
    EXPECT_EQ(ConnectionSetting::hostName(), "");
    EXPECT_EQ(ConnectionSetting::battleServerURL("h"), "");
    EXPECT_EQ(ConnectionSetting::roomServerURL("h"), "");
    EXPECT_EQ(ConnectionSetting::chatServerURL("h"), "");
}

TEST_F(ConnectionSettingTest, TheBuildsChoiceAndHostsComeBackWhenTheEngineIsReset) {
    EXPECT_EQ(ConnectionSetting::getConnectionSetting(), ConnectionSetting::Production);
    // Read before the hosts are changed, so that it can be compared with the URL after the reset.
    const std::string defaultUrl = ConnectionSetting::url();
    EXPECT_EQ(defaultUrl, std::string("https://") + KIV_PRODUCTION_HOST + "/v2.0");

    GameSettings::ServerHosts loopback;
    // A host may carry its own port, which goes into the URL unchanged.
    loopback.production = "127.0.0.1:8443";
    GameSettings::setServerHosts(loopback);
    EXPECT_EQ(ConnectionSetting::url(), "https://127.0.0.1:8443/v2.0");
    // Both the hosts and the choice now differ from the defaults, so the checks after the reset
    // cover the two together.
    ConnectionSetting::setConnectionSetting(ConnectionSetting::Staging);

    engine::SingletonRegistry::destroyAll();
    EXPECT_EQ(ConnectionSetting::getConnectionSetting(), ConnectionSetting::Production);
    EXPECT_EQ(ConnectionSetting::url(), defaultUrl);
}

}  // namespace
