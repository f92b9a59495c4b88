// The chat window's messages tab while messages arrive: each arrival is one chat frame the chat
// client reads, then the tab's refresh, which reloads the table over every kept message. Against
// the same frames parsed into a vector kept newest first with a uuid set, and one pass over every
// row's height looked up by uuid. The same refresh over 500 kept messages shows how it grows; and
// the bubbles measured per message over the reloads and a tab switch back tell that each message
// is measured once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Classes/Chat/ChatMessagesLayer.h"
#include "Classes/ChatManager.h"
#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "bench/support/RatioReport.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Director.h"
#include "engine/json/Json.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/PackagedResources.h"

namespace {

constexpr int kKept = 5000;
constexpr int kFewKept = 500;
constexpr int kArrivals = 1000;
constexpr long long kFirstTime = 1704067200;

std::string messageFrame(int n) {
    const std::string id = std::to_string(n);
    return R"({"event":"get_messages","messages":[{"uuid":"uuid-)" + id + R"(","user_id":)" + std::to_string(n % 7 + 2) +
           R"(,"user_name":"Member )" + std::to_string(n % 7) + R"(","leader_kiv_id":3,"body":"message number )" + id +
           R"( of the guild's evening","timestamp":)" + std::to_string(kFirstTime + n) + "}]}";
}

void receive(const std::string& frame) {
    engine::network::WebSocket::Data data;
    std::string bytes = frame;
    data.bytes = bytes.data();
    data.len = static_cast<ssize_t>(bytes.size());
    ChatManager::getInstance()->onMessage(nullptr, data);
}

// The packaged layouts on the search paths, a running scene and the messages tab over `kept`
// messages, measured once before the timing starts.
class ChatWindowWorld {
public:
    explicit ChatWindowWorld(int kept) {
        kivtest::copyPackagedLayouts(harness_.resourcePath());
        engine::FileUtils::getInstance()->setSearchPaths({"ccb", ""});
        kiv::loadCCBs();
        kiv::SaveDataManager::getInstance()->setUserId(1);
        QVScene* scene = QVScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        for (int n = 0; n < kept; ++n) receive(messageFrame(n));
        tab_ = dynamic_cast<ChatMessagesLayer*>(kiv::createNodeFromCCB("Chat/ChatMessagesLayer"));
        scene->addChild(tab_);
        engine::testing::step();
        next_ = kept;
    }

    void arrive() {
        receive(messageFrame(next_++));
        tab_->updateChat(0);
    }
    ChatMessagesLayer* tab() const { return tab_; }

private:
    engine::testing::Harness harness_;
    ChatMessagesLayer* tab_ = nullptr;
    int next_ = 0;
};

void arrivals(benchmark::State& state, int kept) {
    ChatWindowWorld world(kept);
    for (auto _ : state) world.arrive();
    benchmark::DoNotOptimize(ChatManager::getInstance()->getSizeOfChats());
}

void chatArrival5000(benchmark::State& state) { arrivals(state, kKept); }
BENCHMARK(chatArrival5000)->Iterations(kArrivals)->Unit(benchmark::kMicrosecond);

void chatArrival500(benchmark::State& state) { arrivals(state, kFewKept); }
BENCHMARK(chatArrival500)->Iterations(kArrivals)->Unit(benchmark::kMicrosecond);

struct PlainMessage {
    std::string uuid;
    std::string userName;
    std::string body;
    long long timestamp = 0;
    int userId = 0;
};

// The obvious store: the frame parsed, the message put first unless its uuid is known, then a pass
// over every row's height by uuid.
void vectorArrivals5000(benchmark::State& state) {
    engine::testing::Harness harness;
    std::vector<PlainMessage> messages;
    std::unordered_set<std::string> uuids;
    std::unordered_map<std::string, int> heights;
    auto add = [&](const std::string& frame) {
        const engine::Dictionary* payload = engine::json::parseDictionary(frame);
        const engine::Dictionary* object = payload->getArray("messages")->getDictionary(0);
        PlainMessage message{object->stringValue("uuid"), object->stringValue("user_name"), object->stringValue("body"),
                             object->intValue("timestamp"), object->intValue("user_id")};
        if (!uuids.insert(message.uuid).second) return;
        heights.emplace(message.uuid, 120);
        messages.insert(messages.begin(), std::move(message));
    };
    for (int n = 0; n < kKept; ++n) add(messageFrame(n));
    int next = kKept;
    for (auto _ : state) {
        add(messageFrame(next++));
        long long total = 0;
        for (const PlainMessage& message : messages) total += heights.find(message.uuid)->second;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(vectorArrivals5000)->Iterations(kArrivals)->Unit(benchmark::kMicrosecond);

// Bubbles measured per message, with the height cache emptied first: a tab over 500 messages,
// 100 arrivals with their refreshes, the tab left and entered again, and a new tab as a switch
// back to the messages builds it.
double measuresPerMessage() {
    ChatMessagesLayer::_chatHeights.clear();
    const int before = ChatMessagesLayer::measuredBubbles();
    ChatWindowWorld world(kFewKept);
    constexpr int kMore = 100;
    for (int i = 0; i < kMore; ++i) world.arrive();
    ChatMessagesLayer* tab = world.tab();
    engine::Node* parent = tab->getParent();
    tab->retain();
    tab->removeFromParent();
    parent->addChild(tab);
    tab->release();
    parent->addChild(kiv::createNodeFromCCB("Chat/ChatMessagesLayer"));
    engine::testing::runFor(0.35f);
    return static_cast<double>(ChatMessagesLayer::measuredBubbles() - before) / (kFewKept + kMore);
}

}  // namespace

int main(int argc, char** argv) {
    bench::TimeKeepingReporter reporter;
    bench::runTurns(argc, argv, reporter, 3);
    const bool printed = bench::printRatios(
        reporter, {bench::Ratio{"chat_arrival_vs_vector", "chatArrival5000/iterations:1000",
                                "vectorArrivals5000/iterations:1000"},
                   bench::Ratio{"chat_arrival_5000_vs_500", "chatArrival5000/iterations:1000",
                                "chatArrival500/iterations:1000"}});
    benchmark::Shutdown();
    std::printf("ratio chat_measures_per_message %.2f\n", measuresPerMessage());
    return printed ? 0 : 1;
}
