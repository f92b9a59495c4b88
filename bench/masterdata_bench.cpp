// Loading a version-check answer of about 5 MB into the master-data managers, parsed as the
// request accessor parses it, against a bare RapidJSON DOM parse of the same text with the same
// flags.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <string>

#include "bench/support/RatioReport.h"
#include "bench/support/VersionCheckAnswer.h"
#include "Classes/KivMasterDataManager.h"
#include "engine/json/JsonDocument.h"
#include "tests/MasterDataLoading.h"

namespace {

const std::string& answer() {
    static const std::string text = bench::versionCheckAnswer();
    return text;
}

void loadIntoMasterDataManagers(benchmark::State& state) {
    for (auto _ : state) {
        kivtest::loadMasterData(answer());
        benchmark::DoNotOptimize(kiv::KivMasterDataManager::masters.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer().size()));
}
BENCHMARK(loadIntoMasterDataManagers)->Unit(benchmark::kMillisecond);

void parseWithRapidjson(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        benchmark::DoNotOptimize(engine::json::parseDocument(document, answer()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer().size()));
}
BENCHMARK(parseWithRapidjson)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::printf("version-check answer: %zu bytes\n", answer().size());
    constexpr int kTurns = 7;  // each side's runs, taking turns with the other's (see RatioReport.h)
    return bench::runAndPrintRatio(argc, argv, "masterdata_vs_rapidjson", "loadIntoMasterDataManagers",
                                   "parseWithRapidjson", kTurns);
}
