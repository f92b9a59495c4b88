// Reading the player answer with a box of 1,000 units into a Player (its profile, decks and the
// units made from the master records), against a RapidJSON DOM parse of the same text with the
// flags of the game's readers of outside JSON. The master data is the 6,000-kind answer of the
// master-data benchmark, loaded once before.
//
// The heap a box holds, against the DOM of the same text: the answer with 2,000 units, read once
// each way in a process forked for it after the master data is loaded. A side's heap is the
// growth of the allocator's bytes in use (glibc's mallinfo2: small chunks and mapped ones,
// headers included) across making what it keeps: for the game, the Player with its units, their
// lists and whatever they hold, made from the answer already parsed into values (which the game
// drops a frame later); for RapidJSON, the document with everything it allocated. The units' kind
// records belong to the master tables, which are loaded before either side is measured. The
// engine's value pool takes its blocks from the same allocator in slabs of 64 KB, so the game's
// figure counts the slabs its blocks were cut from.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <string>

#include "Classes/Player.h"
#include "bench/support/ChildMeasure.h"
#include "bench/support/RatioReport.h"
#include "bench/support/VersionCheckAnswer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"
#include "tests/MasterDataLoading.h"

namespace {

constexpr int kUnits = 1000;
constexpr int kHeapUnits = 2000;
constexpr int kKinds = 6000;

std::string n(long long value) { return std::to_string(value); }

std::string deck(int first) {
    std::string text = "[";
    for (int slot = 0; slot < 6; ++slot) text += (slot ? "," : "") + n(first + slot);
    return text + "]";
}

// The "user" object as the login answer sends it.
std::string playerAnswer(int units) {
    std::string text = R"({"status":1,"user":{"user_id":123456,"name":"プレイヤー","coin":987654,"vc":120,"lv":87,)"
                       R"("xp":1234567,"power":45678,"comment":"よろしくお願いします","friend_point":3400,)"
                       R"("material":560,"avatar_kiv_id":1201,"last_stamina":45,"stamina_max":120,)"
                       R"("stamina_last_updated_at":1704067200,"last_play_at":1704067100,"box_capacity":1200,)"
                       R"("deck_capacity":180,"team_scale":3,"atmosphere1":2,"atmosphere2":5,"play_time":4,)"
                       R"("current_deck":2,"kivs":[)";
    for (int unit = 0; unit < units; ++unit) {
        if (unit > 0) text += ',';
        text += R"({"id":)" + n(unit * 37 % kKinds + 1) + R"(,"xp":)" + n(unit * 7919 % 1000000) +
                R"(,"skill_lv":)" + n(unit % 10 + 1) + R"(,"action_xp":)" + n(unit * 13 % 1500) +
                R"(,"character_id":)" + n(unit % 30 + 1) + "}";
    }
    text += "]";
    const char* const deckKeys[] = {"deck", "deck2", "deck3", "deck4", "deck5", "deck6"};
    for (int index = 0; index < 6; ++index) text += std::string(",\"") + deckKeys[index] + "\":" + deck(index * 6);
    return text + "}}";
}

const std::string& answer() {
    static const std::string text = playerAnswer(kUnits);
    return text;
}

bool loadMasterDataOnce() {
    static const bool loaded = kivtest::loadMasterData(bench::versionCheckAnswer());
    return loaded;
}

// The allocator's bytes in use, small and mapped chunks together.
double heapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap the Player holds after reading the answer, in a forked process.
double playerHeapBytes(const std::string& text) {
    return bench::measureInChild([&text] {
        engine::Dictionary* body = engine::json::parseDictionary(text);
        body->retain();
        engine::AutoreleasePool::current().drain();
        const double before = heapBytesInUse();
        Player* player = Player::create();
        player->retain();
        player->updateData(body->getDictionary("user"));
        engine::AutoreleasePool::current().drain();
        const double held = heapBytesInUse() - before;
        return player->kivCount == kHeapUnits ? held : 0.0;
    });
}

// The heap a RapidJSON document of the answer holds, in a forked process.
double documentHeapBytes(const std::string& text) {
    return bench::measureInChild([&text] {
        const double before = heapBytesInUse();
        auto* document = new rapidjson::Document;
        if (engine::json::parseDocument(*document, text).IsError()) return 0.0;
        return heapBytesInUse() - before;
    });
}

void readIntoPlayer(benchmark::State& state) {
    if (!loadMasterDataOnce()) state.SkipWithError("master data did not load");
    for (auto _ : state) {
        engine::Dictionary* body = engine::json::parseDictionary(answer());
        Player* player = Player::create();
        player->updateData(body->getDictionary("user"));
        benchmark::DoNotOptimize(player->kivCount);
        engine::AutoreleasePool::current().drain();
    }
}
BENCHMARK(readIntoPlayer)->Unit(benchmark::kMicrosecond);

void parseWithRapidjson(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        benchmark::DoNotOptimize(engine::json::parseDocument(document, answer()));
    }
}
BENCHMARK(parseWithRapidjson)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::printf("player answer: %zu bytes, %d units\n", answer().size(), kUnits);
    if (!loadMasterDataOnce()) {
        std::fprintf(stderr, "master data did not load\n");
        return 1;
    }
    const std::string heapAnswer = playerAnswer(kHeapUnits);
    const double boxBytes = playerHeapBytes(heapAnswer);
    const double documentBytes = documentHeapBytes(heapAnswer);
    std::printf("heap of %d units: box %.0f bytes (%.1f a unit), RapidJSON document %.0f bytes (%.1f a unit)\n",
                kHeapUnits, boxBytes, boxBytes / kHeapUnits, documentBytes, documentBytes / kHeapUnits);
    constexpr int kTurns = 7;  // each side's runs, taking turns with the other's (see RatioReport.h)
    const int status =
        bench::runAndPrintRatio(argc, argv, "unitbox_vs_rapidjson", "readIntoPlayer", "parseWithRapidjson", kTurns);
    if (boxBytes <= 0 || documentBytes <= 0) {
        std::fprintf(stderr, "no ratio unitbox_heap_vs_rapidjson: a side's heap could not be measured\n");
        return 1;
    }
    std::printf("ratio unitbox_heap_vs_rapidjson %.3f\n", boxBytes / documentBytes);
    return status;
}
