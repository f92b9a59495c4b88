// The JSON converter against RapidJSON on a server-like answer of about 1 MB: parsing into engine
// values (and releasing them) against building and dropping a RapidJSON document with the flags
// every reader of outside JSON uses; and writing those values as text against RapidJSON writing
// its document.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "bench/support/RatioReport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"

namespace {

std::string serverAnswer() {
    std::string text = R"({"result":0,"server_time":1704067200,"users":[)";
    for (int id = 0; text.size() < 1024 * 1024; ++id) {
        if (id > 0) text += ',';
        const std::string n = std::to_string(id);
        text += R"({"id":)" + n + R"(,"name":"player )" + n + R"( \u00e9","level":)" + std::to_string(id % 99) +
                R"(,"hp":)" + std::to_string(id * 0.37) + R"(,"online":)" + (id % 3 == 0 ? "true" : "false") +
                R"(,"guild":null,"units":[)" + n + "," + std::to_string(id * 7) + R"(,3],"flags":{"pvp":true,"tutorial":"done"}})";
    }
    return text + "]}";
}

const std::string& answer() {
    static const std::string text = serverAnswer();
    return text;
}

void parseWithTheConverter(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::json::parse(answer()));
        engine::AutoreleasePool::current().drain();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer().size()));
}
BENCHMARK(parseWithTheConverter)->Unit(benchmark::kMillisecond);

void parseWithRapidjson(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        benchmark::DoNotOptimize(engine::json::parseDocument(document, answer()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer().size()));
}
BENCHMARK(parseWithRapidjson)->Unit(benchmark::kMillisecond);

void writeWithTheConverter(benchmark::State& state) {
    engine::Ref* parsed = engine::json::parse(answer());
    parsed->retain();
    for (auto _ : state) benchmark::DoNotOptimize(engine::json::write(parsed));
    parsed->release();
}
BENCHMARK(writeWithTheConverter)->Unit(benchmark::kMillisecond);

void writeWithRapidjson(benchmark::State& state) {
    rapidjson::Document document;
    engine::json::parseDocument(document, answer());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
}
BENCHMARK(writeWithRapidjson)->Unit(benchmark::kMillisecond);

}  // namespace

// Each side runs this many times, taking turns with the other (see RatioReport.h).
constexpr int kTurns = 7;

int main(int argc, char** argv) {
    return bench::runAndPrintRatios(argc, argv,
                                    {{"json_parse_vs_rapidjson", "parseWithTheConverter", "parseWithRapidjson"},
                                     {"json_write_vs_rapidjson", "writeWithTheConverter", "writeWithRapidjson"}},
                                    kTurns);
}
