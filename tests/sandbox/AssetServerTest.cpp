/*
 * Fetches files, the manifest and the maintenance documents from a sandbox::AssetServer with the
 * engine's own HTTP client. The fixture writes a small folder tree, and each test then starts a
 * server on it. The server is given the fixture's StatusSwitch, so a failure set there while the
 * server runs changes its next answers. get() pumps frames until the answer arrives, which also
 * drains the autorelease pool between fetches.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/json/Json.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TestCertificates.h"
#include "sandbox/AssetServer.h"
#include "tests/support/Md5Hex.h"

namespace {

namespace fs = std::filesystem;

// status stays 0 when no answer came in time; a dropped connection reads as -1.
struct Fetched {
    long status = 0;
    std::string body;
};

// One GET through the engine's HTTP client.
Fetched get(const std::string& url) {
    Fetched fetched;
    bool done = false;
    auto* request = new engine::network::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setResponseCallback([&](engine::network::HttpClient*, engine::network::HttpResponse* response) {
        fetched.status = response->getResponseCode();
        fetched.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        done = true;
    });
    engine::network::HttpClient::getInstance()->sendImmediate(request);
    // Gives back the reference that new brought; the request is not touched here afterwards.
    request->release();
    // The callback runs while frames are pumped. A timeout is recorded as a failure but does not
    // stop the caller, which then sees status 0.
    EXPECT_TRUE(engine::testing::pumpUntil([&] { return done; }, 10));
    return fetched;
}

// The folders come first because ofstream creates none; binary mode writes the bytes as given.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class AssetServerTest : public ::testing::Test {
protected:
    AssetServerTest() : root(fs::path(harness.resourcePath()) / "served") {
        writeFile(root / "ccb" / "Title.layout", "{\"format\":1}");
        writeFile(root / "images" / "icon.png", std::string("\x89PNG\r\n\x1a\n", 8));
        writeFile(root / "a.txt", "first");
        writeFile(fs::path(harness.resourcePath()) / "outside.txt", "not served");
        // A link inside the served root to a file beside it: neither the link nor a "../" path may
        // reach that file.
        fs::create_symlink(fs::path(harness.resourcePath()) / "outside.txt", root / "link.txt");
        engine::testing::TestCertificates::get();
    }

    // Declared before root, whose initializer asks the harness for its resource path; members are
    // built in declaration order.
    engine::testing::Harness harness;
    fs::path root;
    sandbox::StatusSwitch failures;
};

TEST_F(AssetServerTest, TheManifestListsEveryRegularFileWithItsDigestAndEachIsServed) {
    sandbox::AssetServer server(root.string(), true, failures);
    const Fetched manifest = get(server.baseUrl() + "assets/assets.json");
    ASSERT_EQ(manifest.status, 200);
    // The order the manifest must have, sorted by path. link.txt is missing because a link is not
    // a regular file.
    const std::vector<std::string> paths = {"a.txt", "ccb/Title.layout", "images/icon.png"};
    engine::Array* entries = engine::json::parseArray(manifest.body);
    ASSERT_NE(entries, nullptr);
    entries->retain();  // the fetches below run frames, which drain the autorelease pool
    // The array is flat, path and digest in turn: three files give 6 entries, with file 1 at index
    // 2 and its digest at 3.
    ASSERT_EQ(entries->count(), 2 * paths.size()) << manifest.body;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(entries->stringValue(2 * i), paths[i]);
        // The content is read back from the disk, so the digest and the served body are both held
        // against the actual file.
        std::ifstream source(root / paths[i], std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
        EXPECT_EQ(entries->stringValue(2 * i + 1), kivtest::md5Hex(content));
        const Fetched file = get(server.baseUrl() + "assets/" + paths[i]);
        EXPECT_EQ(file.status, 200);
        EXPECT_EQ(file.body, content);
    }
    entries->release();
    EXPECT_EQ(get(server.baseUrl() + "assets/link.txt").status, 404);
    EXPECT_EQ(get(server.baseUrl() + "assets/../outside.txt").status, 404);
    EXPECT_EQ(get(server.baseUrl() + "assets/missing.png").status, 404);
}

TEST_F(AssetServerTest, TheMaintenanceDocumentSaysWhatWasSetInBothFolders) {
    sandbox::AssetServer server(root.string(), true, failures);
    server.setMaintenance({"emergency", "12:00 ~ 13:00", "Servers are being repaired."});
    // Compared as text, so the order of the keys and the absence of blanks count too.
    const std::string expected =
        "{\"title_type\":\"emergency\",\"range\":\"12:00 ~ 13:00\",\"content\":\"Servers are being repaired.\"}";
    for (const char* folder : {"production", "development"}) {
        SCOPED_TRACE(folder);
        const Fetched document = get(server.baseUrl() + folder + "/503.json");
        EXPECT_EQ(document.status, 200);
        EXPECT_EQ(document.body, expected);
    }
}

TEST_F(AssetServerTest, APathSwitchedByItselfFailsAsToldWhileTheOneForEveryPathIsLeftToTheGameServer) {
    sandbox::AssetServer server(root.string(), true, failures);
    // The switch for every path must not touch the assets; only a path set by its own name fails
    // here.
    failures.set(sandbox::StatusSwitch::kEveryPath, sandbox::StatusSwitch::status(503));
    EXPECT_EQ(get(server.baseUrl() + "assets/a.txt").status, 200);

    struct Case {
        sandbox::StatusSwitch::Failure failure;
        long status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {sandbox::StatusSwitch::status(404), 404, "switched"},
        {sandbox::StatusSwitch::drop(), -1, ""},
        {sandbox::StatusSwitch::brokenBody(), 200, "{\"status\":1,"},
        {sandbox::StatusSwitch::statusBody(-3), 200, "{\"status\":-3}"},
        {sandbox::StatusSwitch::slow(0.1), 200, "first"},
    };
    // Each set replaces the failure before it, with no clear in between. The slow case still
    // brings the real file, only later.
    for (const Case& c : cases) {
        failures.set("/assets/a.txt", c.failure);
        const Fetched file = get(server.baseUrl() + "assets/a.txt");
        EXPECT_EQ(file.status, c.status) << c.body;
        EXPECT_EQ(file.body, c.body);
    }
    // A switched path is matched in full: the document of the same name in the other folder still
    // answers.
    failures.set("/production/503.json", sandbox::StatusSwitch::status(500));
    EXPECT_EQ(get(server.baseUrl() + "production/503.json").status, 500);
    EXPECT_EQ(get(server.baseUrl() + "development/503.json").status, 200);
    // Once its own switch is cleared the file is served again, although the one for every path is
    // still set.
    failures.clear("/assets/a.txt");
    EXPECT_EQ(get(server.baseUrl() + "assets/a.txt").body, "first");
}

}  // namespace
