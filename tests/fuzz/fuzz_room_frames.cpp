// Hands the input to the party room screen as a text frame from the room server, then the same
// text again, with frames of the manual clock between, so that whatever the first frame started
// (a popup, a deck change's end, the fade into the battle and the battle screen's own start) plays
// out before the second one arrives. The screen is the packaged "DungeonCCB/PartyRoomReadyLayer"
// in a running scene, the player signed in with a guild and small unit tables; it connects to a
// loopback room server of its own and has sent its "join" when the input arrives, as on the phone.
// The input goes through the message callback of the client the screen owns.
//
// A "go" makes the screen open the battle screen, which connects to the "battle_server" the text
// names: before the text goes in, every "battle_server" string of a text that parses as a JSON
// object is rewritten, in place, to a loopback port that refuses connections; the rest of the text
// goes in byte for byte, and a text that does not parse goes in as it is. The game server's and
// the static pages' hosts are that port too, so that nothing a screen asks for leaves the machine.
//
// Everything is reset after every input: the screen released, the director with its scenes, the
// room server and the unit tables gone.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/Dungeon/PartyRoomWsWrapper.h"
#include "Classes/GameSettings.h"
#include "Classes/Guild/Team.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/json/JsonDocument.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LoopbackWsServer.h"
#include "tests/MasterDataLoading.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kFrames = 30;
constexpr float kRealSecondsToOpen = 10;
constexpr int kRoomNumber = 123456;
// The seeds' first member and guild.
constexpr int kOwnUserId = 1001;
constexpr int kOwnTeamId = 31;
constexpr int kOpen = static_cast<int>(engine::network::WebSocket::State::OPEN);
constexpr std::string_view kBattleServerKey = "battle_server";

// The unit kinds the seeds' decks name.
constexpr const char* kMasters = R"({"kivs": {
  "k1": {"id": 1, "name": "Ember", "element": "fire", "size": "S", "max_lv": 30, "init_hp": 100, "max_hp": 900,
         "init_atk": 50, "max_atk": 400, "init_int": 10, "max_int": 80},
  "k2": {"id": 2, "name": "Ripple", "element": "water", "size": "M", "max_lv": 40, "init_hp": 120, "max_hp": 1000,
         "init_atk": 40, "max_atk": 300, "init_int": 20, "max_int": 90},
  "k3": {"id": 3, "name": "Sprout", "element": "plant", "size": "L", "max_lv": 50, "init_hp": 150, "max_hp": 1200,
         "init_atk": 30, "max_atk": 250, "init_int": 30, "max_int": 99},
  "k5": {"id": 5, "name": "Glint", "element": "light", "size": "S", "max_lv": 99, "init_hp": 90, "max_hp": 800,
         "init_atk": 60, "max_atk": 500, "init_int": 15, "max_int": 70}}})";

// "127.0.0.1:PORT" of a port that refuses every connection: bound for the whole run and never
// listening, so that nothing else can take it either.
const std::string& closedLoopbackAddress() {
    static const std::string address = [] {
        const int held = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in loopback{};
        loopback.sin_family = AF_INET;
        loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof loopback;
        if (held < 0 || bind(held, reinterpret_cast<sockaddr*>(&loopback), length) != 0 ||
            getsockname(held, reinterpret_cast<sockaddr*>(&loopback), &length) != 0) {
            std::abort();
        }
        return "127.0.0.1:" + std::to_string(ntohs(loopback.sin_port));
    }();
    return address;
}

// Finds, while the text is read the way the room client reads it, where each string value of a
// "battle_server" key lies: from the end of its key to the end of its closing quote.
class BattleServerValues : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, BattleServerValues> {
public:
    explicit BattleServerValues(const rapidjson::MemoryStream& stream) : stream_(stream) {}

    bool Default() {
        afterBattleServerKey_ = false;
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        afterBattleServerKey_ = std::string_view(text, length) == kBattleServerKey;
        keyEnd_ = stream_.Tell();
        return true;
    }
    bool String(const char*, rapidjson::SizeType, bool) {
        if (afterBattleServerKey_) found.emplace_back(keyEnd_, stream_.Tell());
        return Default();
    }

    std::vector<std::pair<std::size_t, std::size_t>> found;

private:
    const rapidjson::MemoryStream& stream_;
    bool afterBattleServerKey_ = false;
    std::size_t keyEnd_ = 0;
};

bool isJsonObjectText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    return first != std::string_view::npos && text[first] == '{';
}

std::string withClosedBattleServers(std::string_view text) {
    if (!isJsonObjectText(text)) return std::string(text);
    rapidjson::MemoryStream stream(text.data(), text.size());
    BattleServerValues values(stream);
    rapidjson::Reader reader;
    const rapidjson::ParseResult parsed = reader.Parse<engine::json::kParseFlags>(stream, values);
    if (parsed.IsError() || stream.Tell() != text.size() || values.found.empty()) return std::string(text);
    const std::string closed = '"' + closedLoopbackAddress() + '"';
    std::string rewritten;
    std::size_t copied = 0;
    for (const auto& [keyEnd, valueEnd] : values.found) {
        // Between a key and its value lie only blanks and the colon.
        const std::size_t valueStart = text.find('"', keyEnd);
        if (valueStart >= valueEnd || text[valueEnd - 1] != '"') std::abort();
        rewritten.append(text.substr(copied, valueStart - copied)).append(closed);
        copied = valueEnd;
    }
    return rewritten.append(text.substr(copied));
}

void keepServersOnLoopback() {
    GameSettings::ServerHosts hosts = GameSettings::serverHosts();
    hosts.production = closedLoopbackAddress();
    hosts.staticPagesBase = "http://" + closedLoopbackAddress();
    GameSettings::setServerHosts(hosts);
    ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
}

void signIn() {
    kiv::SaveDataManager::getInstance()->setUserId(kOwnUserId);
    kiv::SaveDataManager::getInstance()->setAccountId("acct-fuzz");
    DataManager::getInstance()->getPlayer()->team->setTeamId(kOwnTeamId);
    kivtest::loadMasterData(kMasters);
}

// The screen in a running scene, once its client is open and has sent its "join" (or the real
// time-out passed, when it stays connecting).
PartyRoomReadyLayer* openRoom(const engine::testing::LoopbackWsServer& roomServer) {
    PartyRoomReadyLayer* screen =
        PartyRoomReadyLayer::create(kRoomNumber, "127.0.0.1:" + std::to_string(roomServer.port()));
    QVScene* scene = screen != nullptr ? QVScene::create() : nullptr;
    if (scene == nullptr) return nullptr;
    screen->retain();
    scene->addChild(screen);
    engine::Director::getInstance()->runWithScene(scene);
    engine::testing::pumpUntil([screen] { return screen->getClient()->getConnectionState() == kOpen; },
                               kRealSecondsToOpen);
    return screen;
}

void deliverTextFrame(PartyRoomWsWrapper* client, std::string& text) {
    engine::network::WebSocket::Data frame;
    frame.bytes = text.data();
    frame.len = static_cast<ssize_t>(text.size());
    frame.isBinary = false;
    client->onMessage(nullptr, frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    engine::clock::useManualTime();
    engine::FileUtils::getInstance()->setSearchPaths({KIV_FUZZ_LAYOUTS});
    kiv::loadCCBs();
    keepServersOnLoopback();
    signIn();
    std::string text = withClosedBattleServers(std::string_view(reinterpret_cast<const char*>(data), size));
    {
        engine::testing::LoopbackWsServer roomServer(false);
        if (PartyRoomReadyLayer* screen = openRoom(roomServer)) {
            deliverTextFrame(screen->getClient(), text);
            engine::testing::runFrames(kFrames, kFrameSeconds);
            deliverTextFrame(screen->getClient(), text);
            engine::testing::runFrames(kFrames, kFrameSeconds);
            screen->removeFromParent();
            screen->release();
        }
    }
    kivtest::clearMasterData();
    kivfuzz::endInput();
    return 0;
}
