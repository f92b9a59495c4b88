// Parsing and writing a server-like answer of about 1 MB with the JSON converter, against
// building a RapidJSON document from the same text.
#include <benchmark/benchmark.h>

#include <string>

#include <rapidjson/document.h>

#include "bench/support/RatioReport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/json/Json.h"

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

void parseAndWriteWithTheConverter(benchmark::State& state) {
    for (auto _ : state) {
        engine::Ref* parsed = engine::json::parse(answer());
        std::string written = engine::json::write(parsed);
        benchmark::DoNotOptimize(written);
        engine::AutoreleasePool::current().drain();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer().size()));
}
BENCHMARK(parseAndWriteWithTheConverter)->Unit(benchmark::kMillisecond);

void buildRapidjsonDocument(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                       rapidjson::kParseFullPrecisionFlag>(answer().data(), answer().size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer().size()));
}
BENCHMARK(buildRapidjsonDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndPrintRatio(argc, argv, "json_parse_vs_rapidjson", "parseAndWriteWithTheConverter",
                                   "buildRapidjsonDocument");
}
