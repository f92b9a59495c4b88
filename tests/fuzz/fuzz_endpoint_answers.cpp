// Hands the input as the body of an HTTP 200 answer to every endpoint that reads its answer as a
// document, through the accessor's own completion, the way an answer from the game server
// arrives, and as a text frame to the guild chat client. The version check goes first, so that the units the raid rewards make copy the master
// records the same input defined. The player starts with a small unit box, one unit marked new,
// so that a reward box that is shorter moves the mark. Everything is reset after every input.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/API/BattlesCount.h"
#include "Classes/API/BattlesJoinableAll.h"
#include "Classes/API/ChatEntry.h"
#include "Classes/API/CreatePartyRoom.h"
#include "Classes/API/HomeApiAccessor.h"
#include "Classes/API/JoinPartyRoom.h"
#include "Classes/API/RaidAll.h"
#include "Classes/API/RaidRewardReceive.h"
#include "Classes/API/UpdateName.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/WebSocket.h"
#include "tests/MasterDataLoading.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

constexpr long kHttpOk = 200;

// Owners act on the callbacks; here they only have to arrive safely.
class SilentOwner : public HomeApiAccessorDelegate {
public:
    void requestCompleted(HomeApiAccessor*, int) override {}
    void requestFailed(HomeApiAccessor*, int) override {}
    void requestFailed(HomeApiAccessor*, int, engine::Dictionary*) override {}
};

using EndpointFactory = std::function<HomeApiAccessor*(HomeApiAccessorDelegate*)>;

template <typename Endpoint>
EndpointFactory make() {
    return [](HomeApiAccessorDelegate* owner) -> HomeApiAccessor* { return new Endpoint(owner); };
}

// After the version check, which loads the master tables.
const std::vector<EndpointFactory>& endpointsAfterTheVersionCheck() {
    static const std::vector<EndpointFactory> endpoints = {
        make<HomeApi::BattlesCount>(),  make<HomeApi::BattlesJoinableAll>(), make<HomeApi::ChatEntry>(),
        make<HomeApi::CreatePartyRoom>(), make<HomeApi::JoinPartyRoom>(),    make<HomeApi::UpdateName>(),
        make<HomeApi::RaidAll>(),         make<HomeApi::RaidRewardReceive>(),
    };
    return endpoints;
}

void giveThePlayerAUnitBox() {
    std::vector<kiv::Kiv*> box;
    for (int id : {1, 2, 3}) {
        kiv::Kiv* unit = kiv::Kiv::createWithExp(id, 100, 1, 0, 1);
        unit->retain();
        box.push_back(unit);
    }
    DataManager* data = DataManager::getInstance();
    data->getPlayer()->setKivs(box);
    data->setNewKivIndex(2, true);
}

// A new endpoint gets the input through the accessor's own completion, without a request
// behind it.
void answerNewEndpoint(const EndpointFactory& makeEndpoint, HomeApiAccessorDelegate* owner, const std::uint8_t* data,
                       std::size_t size) {
    HomeApiAccessor* endpoint = makeEndpoint(owner);
    auto* response = new engine::network::HttpResponse(nullptr);
    response->setResponseCode(kHttpOk);
    response->setResponseData(std::vector<char>(data, data + size));
    endpoint->onRequestCompleted(nullptr, response);
    response->release();
    endpoint->release();
}

// The chat server's frames are NUL-terminated, as the socket delivers them. The player is in no
// guild, so the client opens no connection of its own.
void frameToTheChatClient(const std::uint8_t* data, std::size_t size) {
    std::vector<char> bytes(data, data + size);
    bytes.push_back('\0');
    engine::network::WebSocket::Data frame;
    frame.bytes = bytes.data();
    frame.len = static_cast<ssize_t>(size);
    ChatManager* chat = ChatManager::getInstance();
    chat->onMessage(nullptr, frame);
    chat->onMessage(nullptr, frame);  // the same uuids again
    (void)chat->getChat(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    giveThePlayerAUnitBox();
    SilentOwner owner;
    answerNewEndpoint(make<HomeApi::VersionCheck>(), &owner, data, size);
    kivfuzz::boundLevelScans();
    for (const EndpointFactory& makeEndpoint : endpointsAfterTheVersionCheck()) {
        answerNewEndpoint(makeEndpoint, &owner, data, size);
    }
    frameToTheChatClient(data, size);
    kivtest::clearMasterData();
    kivfuzz::endInput();
    return 0;
}
