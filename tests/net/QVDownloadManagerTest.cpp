/*
 * Drives the asset download manager against local servers and checks which files end up under
 * assets, how often each was requested and which final flag is raised. The manager reads a
 * manifest of paths and MD5 digests, moves the installed tree to __old__, takes back files whose
 * digest still matches and fetches the rest, five at a time with up to six attempts per file.
 * Tests register replies first, start the manager, then pump frames until it is completed or
 * failed. The manager is a single shared instance and the settings are global, so both are reset
 * between tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/AssetDownloadSettings.h"
#include "Classes/AsyncDownload.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/QVDownloader.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogView.h"
#include "engine/network/HttpResponse.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/TestCertificates.h"
#include "tests/net/RawHttpServer.h"
#include "tests/support/Md5Hex.h"

namespace fs = std::filesystem;
using engine::testing::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

namespace {

void writeFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // when the function returns.
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened gives an empty string, so a comparison with "" also holds when the
// file does not exist.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One flat array in which paths and digests alternate: two files give ["a","digest of
// a","b","digest of b"], and no files give []. Paths go in without JSON escaping, so they must not
// hold quotes or backslashes.
std::string manifestOf(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string json = "[";
    for (const auto& [path, content] : files) {
        // A size above 1 means that something follows the opening bracket, so the comma goes in
        // front of every pair but the first.
        if (json.size() > 1) json += ",";
        json += "\"" + path + "\",\"" + kivtest::md5Hex(content) + "\"";
    }
    return json + "]";
}

// Arrival times of the requests for each path, taken on the server's thread.
class ArrivalLog {
public:
    void note(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        arrivals_.push_back({path, Clock::now()});
    }
    std::vector<Clock::time_point> of(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Clock::time_point> times;
        for (const auto& [name, time] : arrivals_) {
            if (name == path) times.push_back(time);
        }
        return times;
    }
    // Counts the arrivals for all paths together. The manifest's handler does not call note, so
    // these are file requests only.
    std::size_t size() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return arrivals_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Clock::time_point>> arrivals_;
};

// Owns the server, the log view and the writable directory W, and gives each test a fresh manager.
// W ends in a slash, so paths are built by appending to it.
class QVDownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Six attempts have five pauses between them, so at 20 ms a file that fails for good costs
        // about a tenth of a second in waiting.
        AssetDownloadSettings::setRetryPauseMs(20);
        W = harness.writablePath();
    }
    void TearDown() override {
        // Without this the next test would get the same manager back, with the flags, base address
        // and version of this one. The reset below does the same for retry pause, size cap and
        // low-speed time.
        QVDownloadManager::deleteInstance();
        AssetDownloadSettings::reset();
    }

    // Serves the manifest and each file's content with the given reply delay.
    void serve(const std::vector<std::pair<std::string, std::string>>& files, double delaySeconds = 0) {
        serveManifest(manifestOf(files));
        for (const auto& [path, content] : files) {
            serveFile(path, content, delaySeconds);
        }
    }
    void serveManifest(const std::string& manifest) {
        // The handler outlives this call, so it holds its own copy of the manifest. Serving a
        // second manifest under the same path replaces the first, which tests with several cases
        // rely on.
        server.on("GET", "/assets/assets.json", [manifest](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Reply reply;
            reply.body = manifest;
            return reply;
        });
    }
    // A chunked answer does not announce the file's length.
    void serveFile(const std::string& path, const std::string& content, double delaySeconds = 0,
                   bool chunked = false) {
        server.on("GET", "/assets/" + path,
                  [this, path, content, delaySeconds, chunked](const LoopbackHttpServer::Request&) {
                      // Noted before the reply is built, so the time is that of the request and
                      // does not include the reply's delay.
                      arrivals.note(path);
                      LoopbackHttpServer::Reply reply;
                      reply.body = content;
                      reply.delaySeconds = delaySeconds;
                      reply.chunked = chunked;
                      return reply;
                  });
    }
    void serveStatus(const std::string& path, int status) {
        server.on("GET", "/assets/" + path, [this, path, status](const LoopbackHttpServer::Request&) {
            arrivals.note(path);
            LoopbackHttpServer::Reply reply;
            reply.status = status;
            return reply;
        });
    }

    QVDownloadManager* start(const std::string& base) {
        QVDownloadManager* manager = QVDownloadManager::getInstance();
        // The slash is added here because the manager appends "assets/..." straight to its base.
        // startWithManifest passes the base on unchanged, so its callers must end it with a slash
        // themselves.
        manager->setUrlBaseString(base + "/");
        manager->startDownload();
        return manager;
    }
    // Hands the manager the manifest as its answer, without a request for it.
    QVDownloadManager* startWithManifest(const std::string& base, const std::string& manifest) {
        QVDownloadManager* manager = QVDownloadManager::getInstance();
        manager->setUrlBaseString(base);
        auto* response = new engine::network::HttpResponse(nullptr);
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(manifest.begin(), manifest.end()));
        // Calls the manager's own response handler with a made-up 200 answer, so the path from
        // parsing the manifest onwards is the usual one. The test's reference to the response is
        // given up afterwards.
        manager->onFileListDonwloaded(nullptr, response);
        response->release();
        return manager;
    }
    // Either flag ends the wait. A manifest that cannot be used raises neither, so a test of that
    // kind has to wait for a log line instead, or it would sit out the full time.
    bool finish(QVDownloadManager* manager, float seconds = 20) {
        return engine::testing::pumpUntil([&] { return manager->isCompleted() || manager->isFailed(); }, seconds);
    }
    // The file requests since the last look.
    std::size_t fileRequests() {
        std::size_t count = 0;
        for (const auto& request : server.requests()) {
            if (request.path != "/assets/assets.json") ++count;
        }
        return count;
    }

    engine::testing::Harness harness;
    LoopbackHttpServer server{false};
    ArrivalLog arrivals;
    engine::testing::LogView log;
    std::string W;
};

TEST(AssetDigestTest, DigestsFilesAndGivesEmptyTextForUnreadableOnes) {
    engine::testing::Harness harness;
    const std::string dir = harness.writablePath();
    std::string large;
    for (int i = 0; i < 5000; ++i) large += static_cast<char>('a' + i % 26);
    struct Case {
        std::string content;
        std::string expected;
    };
    // The first two digests are written out as the known MD5 values, which ties the function to
    // the standard and not just to the test helper. The longer contents, of 512, 5000 and 205000
    // bytes, span many of MD5's 64-byte blocks, both as an exact multiple and with a remainder.
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {std::string(512, 'x'), kivtest::md5Hex(std::string(512, 'x'))},
        {large, kivtest::md5Hex(large)},
        {large + std::string(200000, 'y'), kivtest::md5Hex(large + std::string(200000, 'y'))},
    };
    for (const Case& c : cases) {
        writeFile(dir + "f", c.content);
        EXPECT_EQ(__calculate_md5__(dir + "f"), c.expected) << c.content.size() << " bytes";
    }
    EXPECT_EQ(__calculate_md5__(dir + "missing"), "");
    fs::create_directories(dir + "a_directory");
    // A directory is treated like a file that is not there: the result is empty text, which can
    // equal no real digest.
    EXPECT_EQ(__calculate_md5__(dir + "a_directory"), "");
}

TEST(AssetPathTest, RefusesPathsThatLeaveTheAssetTree) {
    // Paths are judged by whole components: ".." alone is refused, while "..a" and "b.." are
    // ordinary names. An empty component, as in "a//b", "a/" or "", is refused too, and so are "."
    // and a backslash. The last row gives its length explicitly, because the string would
    // otherwise end before the zero byte and test plain "a".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a.png", true},        {"img/ui/a.png", true}, {"..a/b..", true},  {"../x", false},
        {"/abs", false},        {"a/../../x", false},   {"a//b", false},    {"./a", false},
        {"a/.", false},         {"a/", false},          {"", false},        {"a\\..\\x", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [path, safe] : cases) {
        EXPECT_EQ(QVDownloader::isSafeManifestPath(path), safe) << path;
    }
}

TEST(AssetDirectoryTest, CreatesEveryDirectoryBeforeTheFileName) {
    engine::testing::Harness harness;
    const std::string W = harness.writablePath();
    EXPECT_TRUE(AsyncDownload::createDirectoryRecursive(W, "assets/img/ui/a.png"));
    EXPECT_TRUE(fs::is_directory(W + "assets/img/ui"));
    EXPECT_FALSE(fs::exists(W + "assets/img/ui/a.png"));
    // New directories are expected with mode 755 less what the process mask takes away: a mask of
    // 022 leaves 755, and a mask of 077 leaves 700. Computing it keeps the test independent of the
    // mask it is run under.
    EXPECT_EQ(fs::status(W + "assets/img").permissions() & fs::perms::all,
              fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write & [] {
                  // The mask can be read only by setting it, so it is set to 0 and put back at
                  // once.
                  const mode_t mask = ::umask(0);
                  ::umask(mask);
                  return ~static_cast<fs::perms>(mask);
              }());
    EXPECT_TRUE(AsyncDownload::createDirectory(W + "assets"));  // already there
    writeFile(W + "plain", "x");
    // A plain file stands where a directory is needed, so nothing can be created below it and the
    // call has to report that.
    EXPECT_FALSE(AsyncDownload::createDirectoryRecursive(W, "plain/sub/a.png"));
}

TEST_F(QVDownloadManagerTest, VersionFileHoldsDecimalTextWithoutLineEnd) {
    // No version file exists yet, and that reads as 0.
    EXPECT_EQ(QVDownloadManager::loadAssetVersion(), 0);
    fs::create_directories(W + "assets");
    QVDownloadManager::getInstance()->saveAssetVersion(42);
    EXPECT_EQ(readFile(W + "assets/__VERSION__"), "42");
    EXPECT_EQ(QVDownloadManager::loadAssetVersion(), 42);
    // Reading stops at the first character that is not a digit, so the letters and the second line
    // are ignored.
    writeFile(W + "assets/__VERSION__", "17abc\n99");
    EXPECT_EQ(QVDownloadManager::loadAssetVersion(), 17);
    QVDownloadManager::deleteInstance();
    // A new instance takes its version from the file when it is created: 17 as written by hand,
    // not the 42 that the deleted one had saved.
    EXPECT_EQ(QVDownloadManager::getInstance()->assetVersion, 17);
}

TEST_F(QVDownloadManagerTest, EverythingInstalledIsKeptWithoutATransfer) {
    const std::vector<std::pair<std::string, std::string>> files = {{"a.txt", "alpha"}, {"img/b.png", "bravo"}};
    serve(files);
    for (const auto& [path, content] : files) writeFile(W + "assets/" + path, content);
    // An earlier backup tree stays, so the installed tree cannot be moved aside.
    writeFile(W + "__old__/assets/earlier.txt", "earlier");
    QVDownloadManager* manager = start(server.url());
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isCompleted());
    EXPECT_FALSE(manager->isFailed());
    EXPECT_FLOAT_EQ(manager->getProgress(), 100.0f);
    // The manifest was requested, but both digests matched the files in place, so no file was.
    EXPECT_EQ(fileRequests(), 0u);
    EXPECT_EQ(log.count("EXIST : "), 2u);
    EXPECT_EQ(readFile(W + "assets/img/b.png"), "bravo");
}

TEST_F(QVDownloadManagerTest, BackedUpFilesAreMovedBackAndOnlyChangedOnesFetched) {
    serve({{"same.txt", "unchanged"}, {"dir/new.txt", "new content"}});
    writeFile(W + "assets/same.txt", "unchanged");
    writeFile(W + "assets/dir/new.txt", "old content");
    writeFile(W + "assets/__VERSION__", "3");
    QVDownloadManager* manager = start(server.url());
    // Stops as soon as the tree has been moved aside, to look at the state in the middle of a
    // download.
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return fs::exists(W + "__old__/assets"); }, 5));
    // The installed version went with the tree: an interrupted download is redone from scratch.
    EXPECT_EQ(QVDownloadManager::loadAssetVersion(), 0);
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isCompleted());
    EXPECT_EQ(log.count("COPY: .*__old__/assets/same.txt -> "), 1u);
    EXPECT_EQ(arrivals.of("same.txt").size(), 0u);
    EXPECT_EQ(arrivals.of("dir/new.txt").size(), 1u);
    EXPECT_EQ(readFile(W + "assets/same.txt"), "unchanged");
    EXPECT_EQ(readFile(W + "assets/dir/new.txt"), "new content");
    // The unchanged file was moved and not copied, although the log line says COPY, so it is gone
    // from the backup.
    EXPECT_FALSE(fs::exists(W + "__old__/assets/same.txt"));
    // Finishing a download does not record a version. Until the caller saves one, the tree counts
    // as version 0.
    EXPECT_EQ(QVDownloadManager::loadAssetVersion(), 0);
    manager->saveAssetVersion(4);
    EXPECT_EQ(QVDownloadManager::loadAssetVersion(), 4);
}

TEST_F(QVDownloadManagerTest, AnEntryWithoutADigestIsNeverInstalled) {
    // The body is empty as well, so the digest is all that stands against it. An empty digest
    // matches nothing, not even an empty file, and the entry uses up its six attempts.
    serveManifest("[\"empty.txt\",\"\"]");
    serveFile("empty.txt", "");
    QVDownloadManager* manager = start(server.url());
    ASSERT_TRUE(finish(manager, 5));
    EXPECT_EQ(arrivals.of("empty.txt").size(), 6u);
    EXPECT_TRUE(manager->isFailed());
    EXPECT_FALSE(fs::exists(W + "assets/empty.txt"));
}

TEST_F(QVDownloadManagerTest, EmptyManifestCompletesAtOnce) {
    serveManifest("[]");
    QVDownloadManager* manager = start(server.url());
    // No transfer will ever finish here, so completion cannot hang on the end of one; the empty
    // list itself has to raise the flag.
    ASSERT_TRUE(finish(manager, 5));
    EXPECT_TRUE(manager->isCompleted());
    EXPECT_FALSE(manager->isFailed());
}

TEST_F(QVDownloadManagerTest, TwelveFilesFiveAtATimeWithProgressPerFinishedFile) {
    std::vector<std::pair<std::string, std::string>> files;
    // Each file has its own letter and length, from 100 bytes of 'a' to 111 of 'l', so contents
    // swapped between parallel transfers would show.
    for (int i = 0; i < 12; ++i) files.push_back({"f" + std::to_string(i) + ".bin", std::string(100 + i, 'a' + i)});
    serve(files, 0.4);
    QVDownloadManager* manager = start(server.url());
    // The sixth to tenth start one by one as the first five finish, before any of them answers.
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return arrivals.size() >= 10; }, 10));
    // Ten arrivals mean that five files are finished and five more are under way. Progress counts
    // finished files alone: 5 of 12 is about 41.67, with nothing added for the running ones.
    EXPECT_NEAR(manager->getProgress(), 5 * 100.0 / 12, 1e-3);
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isCompleted());
    EXPECT_FLOAT_EQ(manager->getProgress(), 100.0f);
    std::vector<Clock::time_point> starts;
    for (const auto& [path, content] : files) {
        const auto times = arrivals.of(path);
        ASSERT_EQ(times.size(), 1u) << path;
        starts.push_back(times.front());
        EXPECT_EQ(readFile(W + "assets/" + path), content);
    }
    std::sort(starts.begin(), starts.end());
    // Five arrive together; the sixth only once one of them has been answered.
    EXPECT_LT(starts[4] - starts[0], std::chrono::milliseconds(300));
    // A reply takes 400 ms. The first five starts lie within 300 ms, so none of them waited for an
    // answer, while the sixth comes at least 390 ms after the first, which leaves 10 ms for timing
    // error.
    EXPECT_GE(starts[5] - starts[0], std::chrono::milliseconds(390));
}

TEST_F(QVDownloadManagerTest, FilesTravelOverTheConnectionsOfEarlierTransfers) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 40; ++i) files.push_back({"c" + std::to_string(i) + ".bin", std::string(300 + i, 'k')});
    serve(files);
    QVDownloadManager* manager = start(server.url());
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isCompleted());
    // One request per file: the low connection count below is not bought with retries or skipped
    // files.
    EXPECT_EQ(fileRequests(), files.size());
    // Five transfers at a time, each on a connection an earlier one left open (the manifest's
    // among them), instead of one connection per file.
    EXPECT_LE(server.connectionsAccepted(), 6);
}

TEST_F(QVDownloadManagerTest, FileFailingEveryTimeIsTriedSixTimesWithAPause) {
    AssetDownloadSettings::setRetryPauseMs(60);
    serveManifest(manifestOf({{"broken.txt", "x"}}));
    serveStatus("broken.txt", 500);
    QVDownloadManager* manager = start(server.url());
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isFailed());
    EXPECT_FALSE(manager->isCompleted());
    const auto times = arrivals.of("broken.txt");
    ASSERT_EQ(times.size(), 6u);
    // Arrivals are compared in pairs, so the five gaps between six attempts are each held to the
    // 60 ms pause.
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(60)) << "attempt " << i + 1;
    }
    // The count is a pattern match, hence the escaped dot. The sixth failure is logged with an
    // empty queue, as the only file was already taken from it.
    EXPECT_EQ(log.count("Download Failed 6 times\\. QueSize:0 Re-Download: .*/assets/broken.txt"), 1u);

    // A new start begins with both flags down and can succeed.
    serveFile("broken.txt", "x");
    manager->startDownload();
    // Checked before another frame is pumped, so it is startDownload itself that lowers the flags
    // and not a later answer.
    EXPECT_FALSE(manager->isFailed());
    EXPECT_FALSE(manager->isCompleted());
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isCompleted());
}

TEST_F(QVDownloadManagerTest, GiveUpWhileOthersRunEndsFailedOnlyAfterThem) {
    std::vector<std::pair<std::string, std::string>> files = {{"bad.txt", "never"}};
    for (int i = 0; i < 4; ++i) files.push_back({"slow" + std::to_string(i) + ".txt", "slow"});
    serveManifest(manifestOf(files));
    serveStatus("bad.txt", 404);
    // The bad file and the four slow ones fill the five places. Six quick 404 answers with 20 ms
    // pauses are over well before the slow replies arrive after a second, which opens the gap that
    // the next checks look into.
    for (int i = 0; i < 4; ++i) serveFile("slow" + std::to_string(i) + ".txt", "slow", 1.0);
    QVDownloadManager* manager = start(server.url());
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return log.contains("Download Failed 6 times"); }, 10));
    // Raising the flag now would tell the caller that the work is over while files are still being
    // written.
    EXPECT_FALSE(manager->isFailed()) << "four downloads are still running";
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isFailed());
    EXPECT_FALSE(manager->isCompleted());
    EXPECT_EQ(arrivals.of("bad.txt").size(), 6u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(readFile(W + "assets/slow" + std::to_string(i) + ".txt"), "slow");
}

TEST_F(QVDownloadManagerTest, RefusedPathFailsWithoutWritingAnything) {
    for (const std::string bad : {"../x", "/abs", "a/../../x", "a//b"}) {
        SCOPED_TRACE(bad);
        writeFile(W + "assets/kept.txt", "kept");
        // The acceptable entry comes first on purpose: with no request made for it either, the
        // whole list must have been checked before anything was started.
        serveManifest("[\"ok.txt\",\"" + kivtest::md5Hex("ok") + "\",\"" + bad + "\",\"" + kivtest::md5Hex("evil") + "\"]");
        serveFile("ok.txt", "ok");
        QVDownloadManager* manager = start(server.url());
        ASSERT_TRUE(finish(manager, 5));
        EXPECT_TRUE(manager->isFailed());
        EXPECT_FALSE(manager->isCompleted());
        EXPECT_EQ(fileRequests(), 0u);
        EXPECT_FALSE(fs::exists(W + "x"));
        // W ends in a slash, so the first parent_path only strips that and the second goes one
        // directory up. A path that climbed two levels out of assets would land there.
        EXPECT_FALSE(fs::exists(fs::path(W).parent_path().parent_path() / "x"));
        EXPECT_FALSE(fs::exists("/abs"));
        // The installed tree was not moved aside either: a refused list leaves the files in use as
        // they were.
        EXPECT_EQ(readFile(W + "assets/kept.txt"), "kept");
        EXPECT_TRUE(log.contains("refused: path outside the asset tree"));
        QVDownloadManager::deleteInstance();
    }
}

TEST_F(QVDownloadManagerTest, MalformedOrMissingManifestLeavesBothFlagsDown) {
    constexpr std::size_t kMillion = 1000000;
    // The rows fail at different steps: text that is not JSON, JSON that is not an array of even
    // length, and a pair whose members are not both strings. The rows with a million brackets do
    // the same at great depth, where one level of recursion per bracket would need a million stack
    // frames.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "GetParseError"},
        {"", "GetParseError"},
        {"[\"a.txt\"]", "not a list of path and digest pairs"},
        {"{\"a.txt\":\"x\"}", "not a list of path and digest pairs"},
        {"[\"a.txt\",5]", "entry 0 is not text"},
        {std::string(kMillion, '['), "GetParseError"},
        {std::string(kMillion, '[') + std::string(kMillion, ']'), "not a list of path and digest pairs"},
        {"[" + std::string(kMillion, '[') + std::string(kMillion, ']') + ",\"x\"]", "entry 0 is not text"},
    };
    for (const auto& [manifest, line] : cases) {
        SCOPED_TRACE(manifest.substr(0, 40));
        serveManifest(manifest);
        // Several rows wait for the same line, so without clearing, the line of an earlier row
        // would end the wait at once.
        log.clear();
        QVDownloadManager* manager = start(server.url());
        ASSERT_TRUE(engine::testing::pumpUntil([&] { return log.contains(line); }, 5));
        // Gives the manager a few frames after the log line in which a flag could still be raised.
        engine::testing::runFrames(3);
        EXPECT_FALSE(manager->isFailed());
        EXPECT_FALSE(manager->isCompleted());
    }
    log.clear();
    QVDownloadManager* manager = start(server.url() + "/elsewhere");
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return log.contains("response 404 : asset list not found."); }, 5));
    EXPECT_FALSE(manager->isFailed());
    EXPECT_FALSE(manager->isCompleted());
}

// The content in the zlib format of a "deflate" answer, in stored (uncompressed) blocks.
std::string deflateStored(const std::string& content) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // The test comes at the end so that empty content still gets one final block of length 0,
    // without which the stream would have no end mark.
    do {
        const std::size_t length = std::min<std::size_t>(content.size() - at, 65535);
        const bool last = at + length == content.size();
        out += static_cast<char>(last ? 1 : 0);
        for (const std::size_t value : {length, ~length & 0xffff}) {
            out += static_cast<char>(value & 0xff);
            out += static_cast<char>((value >> 8) & 0xff);
        }
        out += content.substr(at, length);
        at += length;
    } while (at < content.size());
    // Adler-32 of the uncompressed content: a starts at 1 and adds the bytes, b adds up the values
    // of a, both modulo 65521. For the single byte 'a' (97) both end at 98, giving 0x00620062.
    std::uint32_t a = 1, b = 0;
    for (const unsigned char c : content) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = (b << 16) | a;
    // The checksum goes high byte first, unlike the block lengths.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((adler >> shift) & 0xff);
    return out;
}

TEST_F(QVDownloadManagerTest, AFileIsCheckedAndInstalledAsItDecodesWhateverPiecesItArrivesIn) {
    std::string content;
    // Byte values from 0 to 250 in a mixed order, zero bytes included, so text handling or a piece
    // written twice or out of place would change the digest. The largest product, 149999 * 7919,
    // still fits an int.
    for (int i = 0; i < 150000; ++i) content += static_cast<char>((i * 7919) % 251);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool chunked;
    };
    const std::vector<Case> cases = {
        {"plain", {}, content, false},
        {"chunked", {}, content, true},
        {"deflate", {{"Content-Encoding", "deflate"}}, deflateStored(content), false},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const Case& c : cases) {
        const std::string path = std::string(c.name) + ".bin";
        files.push_back({path, content});
        // The handler refers to the row itself, so cases has to stay alive until the manager has
        // finished.
        server.on("GET", "/assets/" + path, [&c](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Reply reply;
            reply.headers = c.headers;
            reply.body = c.body;
            reply.chunked = c.chunked;
            return reply;
        });
    }
    serveManifest(manifestOf(files));
    QVDownloadManager* manager = start(server.url());
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isCompleted());
    for (const Case& c : cases) EXPECT_EQ(readFile(W + "assets/" + c.name + ".bin"), content) << c.name;
    // A retry could hide a first attempt that was put together wrongly, so the log must show no
    // mismatch at all.
    EXPECT_EQ(log.count("digest mismatch"), 0u);
}

TEST_F(QVDownloadManagerTest, FileAnswering404IsRetriedAndFails) {
    // No handler is registered for the file, so the 404 is the server's own answer to an unknown
    // path.
    serveManifest(manifestOf({{"gone.txt", "x"}}));
    QVDownloadManager* manager = start(server.url());
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isFailed());
    EXPECT_EQ(log.count("Download Failed \\d times"), 6u);
}

// The files left in a directory beside the given ones: an attempt leaves no part behind.
std::vector<std::string> otherFilesIn(const std::string& directory, const std::vector<std::string>& expected) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
    }
    return others;
}

TEST_F(QVDownloadManagerTest, NoFailedOrWrongTransferIsInstalled) {
    constexpr long long kCap = 100;
    AssetDownloadSettings::setMaxFileBytes(kCap);
    const std::string good = "the good content";
    struct BadAnswer {
        const char* name;
        std::string raw;
    };
    // The cut body announces 16 bytes and sends 5. The wrong and the empty body are complete
    // answers that only the digest can reject, and the last body is one byte over the cap of 100.
    const std::vector<BadAnswer> badAnswers = {
        {"404 page", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found"},
        {"cut body", RawHttpServer::truncated(good.substr(0, 5), good.size())},
        {"wrong body", RawHttpServer::ok("the wrong content")},
        {"empty body", RawHttpServer::ok("")},
        {"oversize body", RawHttpServer::ok(std::string(kCap + 1, 'x'))},
    };
    RawHttpServer raw;
    // Each run fetches one file: the installed tree is moved aside first, or, when an earlier
    // backup is in the way, stays where it is.
    auto run = [&](const std::string& path, std::vector<std::string> replies, bool backupInTheWay) {
        fs::remove_all(W + "assets");
        fs::remove_all(W + "__old__");
        writeFile(W + "assets/" + path, "the previous content");
        if (backupInTheWay) writeFile(W + "__old__/assets/earlier.txt", "earlier");
        raw.script("/assets/assets.json", {RawHttpServer::ok(manifestOf({{path, good}}))});
        raw.script("/assets/" + path, std::move(replies));
        QVDownloadManager* manager = start(raw.url());
        EXPECT_TRUE(finish(manager));
        const bool completed = manager->isCompleted();
        QVDownloadManager::deleteInstance();
        EXPECT_EQ(otherFilesIn(W + "assets", {path}), std::vector<std::string>{});
        return completed;
    };
    for (std::size_t i = 0; i < badAnswers.size(); ++i) {
        SCOPED_TRACE(badAnswers[i].name);
        const std::string prefix = std::to_string(i);
        // The last scripted reply is repeated for further requests, so a script of one bad answer
        // fails all six attempts.
        EXPECT_FALSE(run(prefix + "-moved.txt", {badAnswers[i].raw}, false));
        EXPECT_EQ(raw.requestCount("/assets/" + prefix + "-moved.txt"), 6);
        EXPECT_FALSE(fs::exists(W + "assets/" + prefix + "-moved.txt"));
        // A failed download does not move the old file back: it stays in the backup tree and
        // assets has none.
        EXPECT_EQ(readFile(W + "__old__/assets/" + prefix + "-moved.txt"), "the previous content");

        EXPECT_FALSE(run(prefix + "-kept.txt", {badAnswers[i].raw}, true));
        EXPECT_EQ(raw.requestCount("/assets/" + prefix + "-kept.txt"), 6);
        // Here the old file was in place during all six attempts, so this shows that a bad body is
        // not written over it.
        EXPECT_EQ(readFile(W + "assets/" + prefix + "-kept.txt"), "the previous content");

        // The same bad answer followed by a good one: the second attempt must succeed and replace
        // the old file.
        EXPECT_TRUE(run(prefix + "-retried.txt", {badAnswers[i].raw, RawHttpServer::ok(good)}, true));
        EXPECT_EQ(raw.requestCount("/assets/" + prefix + "-retried.txt"), 2);
        EXPECT_EQ(readFile(W + "assets/" + prefix + "-retried.txt"), good);
    }
    EXPECT_EQ(log.count("digest mismatch: .*-moved\\.txt"), 12u) << "the wrong and empty bodies, six times each";
}

TEST_F(QVDownloadManagerTest, OnlyHttpAndHttpsAreFetched) {
    // Unrestricted, the file would be read from the local disk and the others would connect.
    writeFile(W + "source/assets/copy.txt", "local file");
    for (const std::string& base : std::vector<std::string>{"file://" + W + "source/", "ftp://127.0.0.1:1/", "dict://127.0.0.1:1/"}) {
        SCOPED_TRACE(base);
        log.clear();
        QVDownloadManager* manager = startWithManifest(base, manifestOf({{"copy.txt", "local file"}}));
        ASSERT_TRUE(finish(manager));
        EXPECT_TRUE(manager->isFailed());
        // The transfer library turns the protocol down on each of the six attempts, so the failure
        // takes the same path as any other failed transfer.
        EXPECT_EQ(log.count("transfer ended: Unsupported protocol"), 6u);
        EXPECT_FALSE(fs::exists(W + "assets/copy.txt"));
        QVDownloadManager::deleteInstance();
    }
}

TEST_F(QVDownloadManagerTest, ConnectionDroppedMidBodyIsAFailedAttemptAndTheRetryReplacesThePart) {
    RawHttpServer raw;
    const std::string content(4000, 'z');
    raw.script("/assets/assets.json", {RawHttpServer::ok(manifestOf({{"big.bin", content}}))});
    // The first answer announces 4000 bytes and ends after 1000; the second is whole.
    raw.script("/assets/big.bin", {RawHttpServer::truncated(content.substr(0, 1000), content.size()),
                                   RawHttpServer::ok(content)});
    QVDownloadManager* manager = start(raw.url());
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isCompleted());
    EXPECT_EQ(raw.requestCount("/assets/big.bin"), 2);
    EXPECT_EQ(log.count("Download Failed 1 times"), 1u);
    // Were the retry appended to the first part, the file would hold 5000 bytes.
    EXPECT_EQ(readFile(W + "assets/big.bin"), content);
}

TEST_F(QVDownloadManagerTest, FileLongerThanTheCapFailsEveryAttempt) {
    // Read before the cap is changed, so this is the default: 268435456 bytes.
    EXPECT_EQ(AssetDownloadSettings::getMaxFileBytes(), 256LL * 1024 * 1024);
    AssetDownloadSettings::setMaxFileBytes(1000);
    // The limit is inclusive: 1000 bytes pass and 1001 do not.
    const std::string atCap(1000, 'a');
    const std::string overCap(1001, 'o');
    serveFile("at.bin", atCap);
    // Without an announced length the cap is met while the body arrives.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "announced");
        const std::string path = chunked ? "over-chunked.bin" : "over-announced.bin";
        serveFile(path, overCap, 0, chunked);
        // Both files are in one manifest, so the run shows that the file at the limit is installed
        // even though the run as a whole fails.
        serveManifest(manifestOf({{"at.bin", atCap}, {path, overCap}}));
        QVDownloadManager* manager = start(server.url());
        ASSERT_TRUE(finish(manager));
        EXPECT_TRUE(manager->isFailed());
        EXPECT_EQ(arrivals.of(path).size(), 6u);
        EXPECT_EQ(readFile(W + "assets/at.bin"), atCap);
        QVDownloadManager::deleteInstance();
    }
}

TEST_F(QVDownloadManagerTest, StalledServerTimesOutAsAFailedAttempt) {
    AssetDownloadSettings::setLowSpeedTimeSeconds(1);
    serveManifest(manifestOf({{"stall.txt", "finally"}}));
    int calls = 0;
    server.on("GET", "/assets/stall.txt", [&calls](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Reply reply;
        reply.body = "finally";
        // Only the first request is held back for 30 seconds. The one-second low-speed limit has
        // to end it, and the second request is answered at once.
        reply.delaySeconds = calls++ == 0 ? 30 : 0;
        return reply;
    });
    const auto begin = Clock::now();
    QVDownloadManager* manager = start(server.url());
    ASSERT_TRUE(finish(manager));
    EXPECT_TRUE(manager->isCompleted());
    // Far less than the 30-second delay, so the result cannot have come from the first reply.
    EXPECT_LT(Clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(log.count("Download Failed 1 times"), 1u);
    EXPECT_EQ(readFile(W + "assets/stall.txt"), "finally");
}

TEST_F(QVDownloadManagerTest, DeletingTheManagerMidDownloadReleasesTheRunningFiles) {
    serve({{"a.txt", "a"}, {"b.txt", "b"}}, 0.3);
    start(server.url());
    // Both requests have reached the server, but their answers are 0.3 seconds away, so the
    // manager is deleted with two transfers running.
    ASSERT_TRUE(engine::testing::pumpUntil([&] { return arrivals.size() == 2; }, 5));
    QVDownloadManager::deleteInstance();
    // The answers still arrive; the abandoned downloads finish and release themselves (the leak
    // checker of the sanitizer build sees any that stays).
    engine::testing::pumpUntil([] { return false; }, 1.0);
    // The running downloads do not need the manager to check and install their files, so both are
    // complete after it has gone.
    EXPECT_EQ(readFile(W + "assets/a.txt"), "a");
    EXPECT_EQ(readFile(W + "assets/b.txt"), "b");
}

TEST_F(QVDownloadManagerTest, FilesComeOnlyFromServersWithATrustedCertificate) {
    using engine::testing::ServerIdentity;
    struct Case {
        const char* name;
        ServerIdentity identity;
        bool completes;
    };
    const std::vector<Case> cases = {
        {"trusted", ServerIdentity::Localhost, true},
        {"unknown authority", ServerIdentity::UnknownAuthority, false},
        {"wrong host", ServerIdentity::WrongHost, false},
    };
    engine::testing::TestCertificates::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer tls(true, c.identity);
        tls.on("GET", "/assets/secure.txt", [](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Reply reply;
            reply.body = "secure";
            return reply;
        });
        // The manifest is handed over directly, so that only the file transfers meet the certificate.
        QVDownloadManager* manager = startWithManifest(tls.url() + "/", manifestOf({{"secure.txt", "secure"}}));
        ASSERT_TRUE(finish(manager));
        EXPECT_EQ(manager->isCompleted(), c.completes);
        // A refused certificate ends the connection during the handshake, before any request is
        // sent, so the server counts none. With an accepted one, a single request is enough.
        EXPECT_EQ(tls.requests().size(), c.completes ? 1u : 0u);
        // For the refused cases the empty text stands for a file that was not created.
        EXPECT_EQ(readFile(W + "assets/secure.txt"), c.completes ? "secure" : "");
        QVDownloadManager::deleteInstance();
        // A file in place (or moved aside) would be reused without a transfer.
        fs::remove_all(W + "__old__");
        fs::remove_all(W + "assets");
    }
}

}  // namespace
