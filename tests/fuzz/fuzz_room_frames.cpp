// Hands the input to the party-room client as a text frame from the room server, then the same
// text again, to an owner that does with each message what the party room screen does with it:
// a "go" fills the stage's battle, a refused one clears the stage, a "go" is kept as a document
// of its own, the room description is read into the room record, which is then drawn (every
// member's fields and the readiness rules) and copied as the invitation popup copies it. Frames
// of the manual clock run between, so that the client's timers run too. Everything is reset
// after every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Classes/Dungeon/PartyRoomData.h"
#include "Classes/Dungeon/PartyRoomDelegate.h"
#include "Classes/Dungeon/PartyRoomWsWrapper.h"
#include "Classes/Kiv.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/Clock.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kFrames = 30;
constexpr int kOwnUserId = 1001;

// The screen's use of the room record, without the screen's layout.
class RoomScreenStandIn : public PartyRoomDelegate {
public:
    void onOpenPartyRoom() override {}
    void onErrorPartyRoom(int) override {}
    void onClosePartyRoom() override {}

    void onMessagePartyRoom(const std::string& event, const rapidjson::Document& document) override {
        if (event == "go") takeGo(document);
        room.readRoomOf(document);
        draw();
        PartyRoomData copy = room;
        drawn += static_cast<long>(copy.members.size());
    }

    PartyRoomData room;
    long drawn = 0;

private:
    void takeGo(const rapidjson::Document& document) {
        if (PartyRoomWsWrapper::statusOf(document) != 1) {
            room.stage.id = 0;
            return;
        }
        room.stage.battleId = stringOf(document, "battle_id");
        room.stage.battleServer = stringOf(document, "battle_server");
        // The deck screen's case: the message is kept as a document of its own.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        document.Accept(writer);
        deferredGo.Parse(text.GetString());
    }

    static std::string stringOf(const rapidjson::Document& document, const char* key) {
        if (!document.IsObject()) return {};
        const auto found = document.FindMember(key);
        if (found == document.MemberEnd() || !found->value.IsString()) return {};
        return found->value.GetString();
    }

    void draw() {
        drawn += room.isWaiting() + room.isReady() + room.isAllReady() + room.isMembersFull();
        for (const PartyRoomData::Member& member : room.members) {
            drawn += static_cast<long>(member.name.size()) + member.power + member.level + member.leaderKivId +
                     member.status + member.isMyTeam;
            for (const kiv::Kiv* unit : member.deck) drawn += unit->getPower();
        }
        if (const PartyRoomData::Member* own = room.ownMember()) drawn += own->userId;
    }

    rapidjson::Document deferredGo;
};

void deliverTextFrame(PartyRoomWsWrapper* client, std::string& text) {
    engine::network::WebSocket::Data frame;
    frame.bytes = text.data();
    frame.len = static_cast<ssize_t>(text.size());
    frame.isBinary = false;
    client->onMessage(nullptr, frame);
}

void runFrames() {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kFrames; ++frame) {
        engine::clock::advanceFrameTime(kFrameSeconds);
        director->getScheduler()->update(kFrameSeconds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    engine::clock::useManualTime();
    kiv::SaveDataManager::getInstance()->setUserId(kOwnUserId);
    kiv::SaveDataManager::getInstance()->setAccountId("acct-fuzz");
    RoomScreenStandIn screen;
    auto* client = new PartyRoomWsWrapper(&screen);
    std::string text(reinterpret_cast<const char*>(data), size);
    deliverTextFrame(client, text);
    runFrames();
    deliverTextFrame(client, text);
    // Not open: nothing goes out and no check is armed.
    client->sendCommand("ready", engine::Dictionary::create());
    runFrames();
    client->userRequestsDisconnect();
    deliverTextFrame(client, text);
    client->release();
    kivfuzz::endInput();
    return 0;
}
