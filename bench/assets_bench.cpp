// Patching an asset tree of 2,000 files (1 KB to 1 MB, log-spread) from the loopback asset server
// over HTTPS, and checking an unchanged tree, against the command-line tools doing the same work:
// curl fetching the same list five at a time with the test CA, then `md5sum -c` checking what it
// fetched five at a time (the downloader checks each fetched file against the manifest's digest
// before it installs it); and md5sum digesting the unchanged tree five processes at a time.
//
// The game's side runs its frames two ways. Back to back, as fast as the main thread can go,
// shows what the code itself costs. Paced at 60 frames a second, as on a phone, shows what a
// player waits: the downloader hands each finished file back on a frame, and a slot starts its
// next file only then, so five slots finish at most five files a frame. No run can beat
// ceil(2000 / 5) = 400 frames, 6.67 s, nor the tools' own time for the same work; the bound of a
// paced run is the larger of the two.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/QVDownloadManager.h"
#include "bench/support/RatioReport.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/TestCertificates.h"
#include "tests/support/Md5Hex.h"

namespace fs = std::filesystem;
using engine::testing::LoopbackHttpServer;

namespace {

constexpr int kFiles = 2000;
constexpr int kSlots = 5;
constexpr double kMinSize = 1024;
constexpr double kMaxSize = 1024 * 1024;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames a paced download needs at the least: five files handed back a frame.
constexpr int kLeastFrames = (kFiles + kSlots - 1) / kSlots;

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
        engine::testing::TestCertificates::get();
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
    LoopbackHttpServer server{true};
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// A fresh engine whose transfers trust the test CA.
struct Engine {
    Engine() { engine::testing::TestCertificates::get(); }
    engine::testing::Harness harness;
};

enum class Pace { BackToBack, SixtyFps };

// Runs frames until the manager is done: back to back, or each on its 1/60 s mark.
bool runDownload(Pace pace) {
    QVDownloadManager* manager = QVDownloadManager::getInstance();
    manager->setUrlBaseString(fixture().server.url() + "/");
    manager->startDownload();
    const auto start = std::chrono::steady_clock::now();
    for (long frame = 1; !manager->isCompleted() && !manager->isFailed(); ++frame) {
        if (pace == Pace::SixtyFps) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(frame * kFrameSeconds)));
            engine::testing::step(static_cast<float>(kFrameSeconds));
        } else {
            engine::testing::step(0.0f);
        }
    }
    const bool completed = manager->isCompleted();
    QVDownloadManager::deleteInstance();
    return completed;
}

// Writes the installed tree, and waits until it is on the disk: a check timed while the kernel
// still writes 300 MB back shares the disk and the CPUs with that write-back.
void writeTree(const std::string& root) {
    for (const AssetFile& file : fixture().files) {
        fs::create_directories(fs::path(root + file.path).parent_path());
        std::ofstream(root + file.path, std::ios::binary) << file.content;
    }
    ::sync();
}

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// The files' paths, NUL-separated, in groups that five processes can share.
std::string pathList(const std::string& root) {
    std::string list;
    for (const AssetFile& file : fixture().files) list += root + file.path + '\0';
    return list;
}

void writeFile(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

void patch(benchmark::State& state, Pace pace) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine engine;
            state.ResumeTiming();
            if (!runDownload(pace)) state.SkipWithError("download failed");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_AssetsPatch(benchmark::State& state) { patch(state, Pace::BackToBack); }
void BM_AssetsPatch60fps(benchmark::State& state) { patch(state, Pace::SixtyFps); }

void BM_CurlPatch(benchmark::State& state) {
    Fixture& data = fixture();
    Engine engine;
    const std::string caFile = engine::testing::TestCertificates::get().caFile();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round fetches into a tree of its own, as the game's side starts from none.
        const std::string base = engine.harness.writablePath() + "round" + std::to_string(++round) + "/";
        const std::string out = base + "curl/";
        fs::create_directories(base);
        std::string config;
        for (const AssetFile& file : data.files) {
            config += "url = \"" + data.server.url() + "/assets/" + file.path + "\"\noutput = \"" + out + file.path + "\"\n";
        }
        writeFile(base + "curl.config", config);
        // One checklist for each of five md5sum processes.
        for (int part = 0; part < kSlots; ++part) {
            std::string checklist;
            for (int i = part; i < kFiles; i += kSlots) checklist += data.files[i].md5 + "  " + out + data.files[i].path + "\n";
            writeFile(base + "check" + std::to_string(part) + ".md5", checklist);
        }
        const std::string fetch = "curl --silent --fail --create-dirs --parallel --parallel-max 5 --cacert '" + caFile +
                                  "' --config '" + base + "curl.config' 2>/dev/null";
        const std::string check = "cd '" + base + "' && ls check*.md5 | xargs -P5 -n1 md5sum --quiet -c";
        state.ResumeTiming();
        if (!run(fetch) || !run(check)) state.SkipWithError("curl or md5sum failed");
        state.PauseTiming();
        fs::remove_all(base);
        state.ResumeTiming();
    }
}

void reuse(benchmark::State& state, Pace pace) {
    Engine engine;
    writeTree(engine.harness.writablePath() + "assets/");
    // An earlier backup tree keeps the installed one in place, so every file is checked where it is.
    fs::create_directories(engine.harness.writablePath() + "__old__/assets/earlier");
    for (auto _ : state) {
        if (!runDownload(pace)) state.SkipWithError("check failed");
    }
}

void BM_AssetsReuse(benchmark::State& state) { reuse(state, Pace::BackToBack); }
void BM_AssetsReuse60fps(benchmark::State& state) { reuse(state, Pace::SixtyFps); }

void BM_Md5sumReuse(benchmark::State& state) {
    Engine engine;
    const std::string root = engine.harness.writablePath() + "assets/";
    writeTree(root);
    const std::string listFile = engine.harness.writablePath() + "files.list";
    writeFile(listFile, pathList(root));
    const std::string command =
        "xargs -0 -P5 -n" + std::to_string(kFiles / kSlots) + " md5sum < '" + listFile + "' > /dev/null";
    for (auto _ : state) {
        if (!run(command)) state.SkipWithError("md5sum failed");
    }
}

BENCHMARK(BM_AssetsPatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CurlPatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AssetsPatch60fps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_AssetsReuse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Md5sumReuse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_AssetsReuse60fps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The least time of a paced run, in milliseconds.
constexpr double kLeastPacedMs = kLeastFrames * kFrameSeconds * 1000.0;

}  // namespace

int main(int argc, char** argv) {
    std::printf("%d files; a paced run needs at least %d frames (%.2f s)\n", kFiles, kLeastFrames,
                kLeastFrames * kFrameSeconds);
    // Each side's runs, taking turns with the other's (see RatioReport.h); a turn takes about 40 s.
    constexpr int kTurns = 3;
    return bench::runAndPrintRatios(
        argc, argv,
        {{"assets_vs_curl", "BM_AssetsPatch/iterations:3/real_time", "BM_CurlPatch/iterations:3/real_time"},
         {"reuse_vs_md5sum", "BM_AssetsReuse/iterations:5/real_time", "BM_Md5sumReuse/iterations:5/real_time"},
         {"assets_60fps_vs_bound", "BM_AssetsPatch60fps/iterations:2/real_time", "BM_CurlPatch/iterations:3/real_time",
          kLeastPacedMs},
         {"reuse_60fps_vs_bound", "BM_AssetsReuse60fps/iterations:2/real_time",
          "BM_Md5sumReuse/iterations:5/real_time", kLeastPacedMs}},
        kTurns);
}
