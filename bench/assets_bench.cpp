// Patching an asset tree of 2,000 files (1 KB to 1 MB) from a loopback server, against curl
// fetching the same list five at a time; and checking an unchanged tree, against md5sum of the
// same files.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/QVDownloadManager.h"
#include "bench/support/RatioReport.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "tests/support/Md5Hex.h"

namespace fs = std::filesystem;
using engine::testing::LoopbackHttpServer;

namespace {

constexpr int kFiles = 2000;
constexpr double kMinSize = 1024;
constexpr double kMaxSize = 1024 * 1024;

struct AssetFile {
    std::string path;
    std::string content;
    std::string md5;
};

// Sizes spread evenly on a log scale, so small files dominate the count as in a real tree.
std::vector<AssetFile> makeFiles() {
    std::vector<AssetFile> files;
    std::uint64_t state = 88172645463325252ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < kFiles; ++i) {
        const double unit = static_cast<double>(next() % 1000000) / 1000000.0;
        const auto size = static_cast<std::size_t>(kMinSize * std::pow(kMaxSize / kMinSize, unit));
        AssetFile file;
        file.path = "dir" + std::to_string(i % 20) + "/file" + std::to_string(i) + ".bin";
        file.content.resize(size);
        for (char& c : file.content) c = static_cast<char>(next());
        file.md5 = kivtest::md5Hex(file.content);
        files.push_back(std::move(file));
    }
    return files;
}

struct Fixture {
    Fixture() : files(makeFiles()) {
        std::string json = "[";
        for (const AssetFile& file : files) {
            if (json.size() > 1) json += ",";
            json += "\"" + file.path + "\",\"" + file.md5 + "\"";
        }
        manifest = json + "]";
        server.on("GET", "/assets/assets.json", [this](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Reply reply;
            reply.body = manifest;
            return reply;
        });
        for (const AssetFile& file : files) {
            const std::string* content = &file.content;
            server.on("GET", "/assets/" + file.path, [content](const LoopbackHttpServer::Request&) {
                LoopbackHttpServer::Reply reply;
                reply.body = *content;
                return reply;
            });
        }
    }
    std::vector<AssetFile> files;
    std::string manifest;
    LoopbackHttpServer server{false};
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Frames back to back, as fast as the main thread can run them, until the manager is done.
bool runDownload(const std::string& base) {
    QVDownloadManager* manager = QVDownloadManager::getInstance();
    manager->setUrlBaseString(base + "/");
    manager->startDownload();
    while (!manager->isCompleted() && !manager->isFailed()) engine::testing::step(0.0f);
    const bool completed = manager->isCompleted();
    QVDownloadManager::deleteInstance();
    return completed;
}

void writeTree(const std::string& root) {
    for (const AssetFile& file : fixture().files) {
        fs::create_directories(fs::path(root + file.path).parent_path());
        std::ofstream(root + file.path, std::ios::binary) << file.content;
    }
}

void BM_AssetsPatch(benchmark::State& state) {
    Fixture& data = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::Harness harness;
        state.ResumeTiming();
        if (!runDownload(data.server.url())) state.SkipWithError("download failed");
    }
}

void BM_CurlParallel(benchmark::State& state) {
    Fixture& data = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::Harness harness;
        const std::string out = harness.writablePath() + "curl/";
        const std::string config = harness.writablePath() + "curl.config";
        {
            std::ofstream list(config);
            for (const AssetFile& file : data.files) {
                list << "url = \"" << data.server.url() << "/assets/" << file.path << "\"\n"
                     << "output = \"" << out << file.path << "\"\n";
            }
        }
        const std::string command =
            "curl --silent --fail --create-dirs --parallel --parallel-max 5 --config '" + config + "' 2>/dev/null";
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
    }
}

void BM_AssetsReuse(benchmark::State& state) {
    Fixture& data = fixture();
    engine::testing::Harness harness;
    writeTree(harness.writablePath() + "assets/");
    // An earlier backup tree keeps the installed one in place, so every file is checked where it is.
    fs::create_directories(harness.writablePath() + "__old__/assets/earlier");
    for (auto _ : state) {
        if (!runDownload(data.server.url())) state.SkipWithError("check failed");
    }
}

void BM_Md5sum(benchmark::State& state) {
    Fixture& data = fixture();
    engine::testing::Harness harness;
    const std::string root = harness.writablePath() + "assets/";
    writeTree(root);
    const std::string listFile = harness.writablePath() + "files.list";
    {
        std::ofstream list(listFile, std::ios::binary);
        for (const AssetFile& file : data.files) list << root << file.path << '\0';
    }
    const std::string command = "xargs -0 md5sum < '" + listFile + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("md5sum failed");
    }
}

BENCHMARK(BM_AssetsPatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CurlParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AssetsReuse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Md5sum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndPrintRatios(
        argc, argv,
        {{"assets_vs_curl", "BM_AssetsPatch/iterations:3/real_time", "BM_CurlParallel/iterations:3/real_time"},
         {"reuse_vs_md5sum", "BM_AssetsReuse/iterations:5/real_time", "BM_Md5sum/iterations:5/real_time"}});
}
