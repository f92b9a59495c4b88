/*
 * Runs FileUtils against real files and directories supplied by PlatformFixture: a resource root,
 * a writable path and a place outside both. The tests build their starting state with the standard
 * library rather than with FileUtils, call the singleton, then check its return values as well as
 * what is on disk. Lookup and reading come first, then writing, removal and the refusal of changes
 * beyond the writable path. The refusal test also reads the shared LogCapture, so it has to clear
 * that log before each counted group of calls. Data, the byte buffer that FileUtils reads into and
 * writes from, has a test without the fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <android/log.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/tests/PlatformFixture.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Parent directories are made first because ofstream does not create them. Binary mode keeps every
// byte as given, and an existing file is truncated. Errors are not reported here, so a failed
// setup shows up only in the expectations that follow.
void makeFile(const std::string& path, const std::string& content = "x") {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// lstat describes a link itself instead of its target. The 0777 mask drops the file type bits, so
// the result can be compared directly with a mode such as 0600. The struct starts zeroed, so after
// a failed lstat the recorded failure comes with a mode of 0 instead of stack garbage.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Counts lines, not occurrences: a line that holds the text twice adds one. All lines captured
// since the last clear() are searched, so a caller that wants an exact number must clear the log
// first.
std::size_t engineErrorsMentioning(const std::string& text) {
    std::size_t found = 0;
    for (const LogLine& line : LogCapture::getInstance().lines()) {
        if (line.tag == "engine" && line.priority == ANDROID_LOG_ERROR && line.text.find(text) != std::string::npos) ++found;
    }
    return found;
}

class FileUtilsTest : public testing::PlatformFixture {
protected:
    FileUtils* files() { return FileUtils::getInstance(); }
};

TEST_F(FileUtilsTest, WritablePathAndSearchPathsAreNormalised) {
    files()->setWritablePath(outside() + "w");
    EXPECT_EQ(files()->getWritablePath(), outside() + "w/");
    // No search path has been set yet, so this is the default list: the resource root alone.
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{resources()});
    EXPECT_EQ(files()->getSearchResolutionsOrder(), std::vector<std::string>{""});

    // Relative entries are placed under the resource root, absolute ones stay where they are, and
    // a trailing slash is added only where it is missing, so "c/" does not become "c//". Passing
    // true to addSearchPath puts the entry ahead of the existing ones; without it the entry goes
    // last.
    files()->setSearchPaths({"a", "/abs/b", "c/", ""});
    files()->addSearchPath("front", true);
    files()->addSearchPath("/back");
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{resources() + "front/", resources() + "a/", "/abs/b/", resources() + "c/",
                                        resources(), "/back/"}));

    // Setting the list replaces all of it, including entries that came from addSearchPath, and the
    // resource root is not appended by itself.
    files()->setSearchPaths({"only"});
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{resources() + "only/"});
}

// For each search path in turn, every resolution is tried before moving on. For img.png the
// candidates are one/hd/img.png, which is absent, then one/img.png, which wins before
// two/hd/img.png is considered.
TEST_F(FileUtilsTest, FullPathSearchesPathsOuterAndResolutionsInner) {
    makeFile(resources() + "one/img.png");
    makeFile(resources() + "two/hd/img.png");
    makeFile(resources() + "two/hd/hdonly.png");
    makeFile(resources() + "two/plain.png");
    makeFile(resources() + "one/hd/both.png");
    makeFile(resources() + "one/both.png");
    // This directory occupies the first candidate for dir.png. The lookup has to pass over it and
    // go on to two/dir.png, the fourth candidate.
    fs::create_directories(resources() + "one/hd/dir.png");
    makeFile(resources() + "two/dir.png");
    files()->setSearchPaths({"one", "two"});
    files()->setSearchResolutionsOrder({"hd", ""});

    struct Case {
        std::string name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"img.png", resources() + "one/img.png"},        // an earlier search path beats a resolution
        {"hdonly.png", resources() + "two/hd/hdonly.png"},
        {"plain.png", resources() + "two/plain.png"},
        {"both.png", resources() + "one/hd/both.png"},   // resolution order inside one search path
        {"dir.png", resources() + "two/dir.png"},        // a directory is not a file
        {"missing.png", ""},
        {"", ""},
        {"/not/there.png", "/not/there.png"},            // absolute names unchanged
    };
    // An absolute name comes back even when nothing exists there, so a non-empty result does not
    // prove that the file exists. A relative name found nowhere gives an empty string.
    for (const Case& c : cases) EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;
}

TEST_F(FileUtilsTest, LookUpsAreNotCached) {
    // These misses have to come before the file is made: if a miss were remembered, the same name
    // would still fail once the file exists.
    EXPECT_EQ(files()->fullPathForFilename("late.txt"), "");
    EXPECT_FALSE(files()->isFileExist("late.txt"));
    makeFile(resources() + "late.txt", "now");
    EXPECT_EQ(files()->fullPathForFilename("late.txt"), resources() + "late.txt");
    EXPECT_EQ(files()->getStringFromFile("late.txt"), "now");
}

TEST_F(FileUtilsTest, ReadsFilesAndReportsUnreadableOnes) {
    // The length is needed because building a string from the literal alone would stop at the
    // embedded NUL and keep only "a".
    const std::string bytes("a\0b\nc", 5);
    makeFile(resources() + "sub/blob.bin", bytes);
    EXPECT_TRUE(files()->isFileExist("sub/blob.bin"));
    EXPECT_TRUE(files()->isFileExist(resources() + "sub/blob.bin"));
    EXPECT_TRUE(files()->isDirectoryExist("sub"));
    EXPECT_TRUE(files()->isDirectoryExist(resources() + "sub"));
    // The two checks exclude each other: a directory is not reported as a file, nor a file as a
    // directory.
    EXPECT_FALSE(files()->isFileExist("sub"));
    EXPECT_FALSE(files()->isDirectoryExist("sub/blob.bin"));
    EXPECT_EQ(files()->getFileSize("sub/blob.bin"), 5);
    EXPECT_EQ(files()->getStringFromFile("sub/blob.bin"), bytes);
    Data data = files()->getDataFromFile("sub/blob.bin");
    ASSERT_EQ(data.getSize(), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()), bytes);

    // A size of -1 tells a missing file from an empty one, whose size is 0. The string reader has
    // no such distinction, since both cases give an empty string.
    EXPECT_EQ(files()->getFileSize("nope"), -1);
    EXPECT_EQ(files()->getStringFromFile("nope"), "");
    EXPECT_TRUE(files()->getDataFromFile("nope").isNull());
    EXPECT_EQ(files()->getStringFromFile("sub"), "");
    EXPECT_EQ(files()->getStringFromFile(resources() + "sub"), "");

    // A pipe under an absolute name is refused at once rather than waited on.
    const std::string pipe = resources() + "sub/pipe";
    // Nothing opens the write end of this pipe, so an ordinary blocking open for reading would
    // hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(files()->getStringFromFile(pipe), "");
    EXPECT_TRUE(files()->getDataFromFile(pipe).isNull());

    std::string large(300000, 'x');
    // A reader that treated the content as a C string would return only the first 123456 of the
    // 300000 bytes.
    large[123456] = '\0';
    makeFile(resources() + "sub/large.bin", large);
    EXPECT_EQ(files()->getStringFromFile("sub/large.bin"), large);
}

TEST(DataTest, CopiesOwnTheirBytesAndMovesEmptyTheSource) {
    const unsigned char bytes[] = {'a', 0, 'b'};
    Data original(bytes, sizeof bytes);
    Data copied = original;
    // Writing through the copy must not show in the original, which fails if the two share one
    // buffer.
    copied.getBytes()[0] = 'z';
    EXPECT_EQ(original.getBytes()[0], 'a');

    Data moved = std::move(original);
    EXPECT_TRUE(original.isNull());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_EQ(original.getBytes(), nullptr);
    ASSERT_EQ(moved.getSize(), 3u);
    EXPECT_EQ(moved.getBytes()[2], 'b');
    // The target already holds bytes starting with 'z'. Reading 'a' afterwards shows that the move
    // assignment replaced them with the buffer of the source.
    copied = std::move(moved);
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(copied.getBytes()[0], 'a');
    // A null source empties the object whatever length is passed, and the bytes held before are
    // dropped.
    copied.copy(nullptr, 5);
    EXPECT_TRUE(copied.isNull());
}

TEST_F(FileUtilsTest, WritesReplaceAtomicallyWithPrivateModesAndLeaveTheUmaskAlone) {
    // The umask can be read only by setting a new one, so the old value is put back at once. The
    // same pair of calls at the end shows whether any write or directory creation changed it.
    const mode_t umaskBefore = ::umask(0022);
    ::umask(umaskBefore);

    ASSERT_TRUE(files()->createDirectory(writable() + "a/b/c"));
    // Each level created on the way gets mode 0700, not just the last one.
    for (const char* dir : {"a", "a/b", "a/b/c"}) EXPECT_EQ(modeOf(writable() + dir), 0700u) << dir;
    EXPECT_TRUE(files()->createDirectory(writable() + "a/b/c"));  // already there

    const std::string path = writable() + "a/b/c/save.json";
    ASSERT_TRUE(files()->writeStringToFile("first", path));
    EXPECT_EQ(modeOf(path), 0600u);
    const unsigned char bytes[] = {0, 1, 2, 255};
    // This write goes over the existing save.json. The bytes start with a zero, so the expected
    // string needs its explicit length of 4.
    ASSERT_TRUE(files()->writeDataToFile(Data(bytes, sizeof bytes), path));
    EXPECT_EQ(files()->getStringFromFile(path), std::string("\0\1\2\xff", 4));
    EXPECT_TRUE(files()->writeStringToFile("", writable() + "empty.txt"));
    EXPECT_EQ(files()->getFileSize(writable() + "empty.txt"), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(writable() + "a/b/c"), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // Writing does not create missing parent directories; createDirectory has to be called first.
    EXPECT_FALSE(files()->writeStringToFile("x", writable() + "no/such/dir/file"));
    EXPECT_FALSE(files()->writeStringToFile("x", writable() + "a"));  // a directory is in the way

    const mode_t umaskAfter = ::umask(0022);
    ::umask(umaskAfter);
    EXPECT_EQ(umaskAfter, umaskBefore);
}

TEST_F(FileUtilsTest, RemovesFilesAndDirectoriesWithoutFollowingLinks) {
    makeFile(outside() + "keep/precious.txt", "keep");
    makeFile(writable() + "tree/a/file.txt");
    // Both links lead to the same outside directory. One lies inside a tree that is removed, the
    // other is itself the path being removed, so both ways of reaching the target are covered.
    fs::create_directory_symlink(outside() + "keep", writable() + "tree/a/link");
    fs::create_directory_symlink(outside() + "keep", writable() + "toplink");

    EXPECT_TRUE(files()->removeDirectory(writable() + "toplink"));
    // symlink_status looks at the link itself. A plain exists() would follow it and also report
    // false for a link left dangling after its target was deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(writable() + "toplink")));
    EXPECT_TRUE(files()->removeDirectory(writable() + "tree/"));
    EXPECT_FALSE(fs::exists(writable() + "tree"));
    EXPECT_EQ(files()->getStringFromFile(outside() + "keep/precious.txt"), "keep");

    makeFile(writable() + "gone.txt");
    EXPECT_TRUE(files()->removeFile(writable() + "gone.txt"));
    EXPECT_FALSE(fs::exists(writable() + "gone.txt"));
    // Removing something that is already gone counts as a failure, for files and directories
    // alike.
    EXPECT_FALSE(files()->removeFile(writable() + "gone.txt"));
    EXPECT_FALSE(files()->removeDirectory(writable() + "gone"));
}

TEST_F(FileUtilsTest, RefusesWritesAndRemovalsOutsideTheWritablePath) {
    makeFile(outside() + "victim.txt", "intact");
    fs::create_directories(outside() + "elsewhere");
    fs::create_directory_symlink(outside() + "elsewhere", writable() + "escape");
    const std::string w = writable();

    struct Case {
        const char* what;
        std::string path;
    };
    // In the deeper case, "sub" cancels the first ".." and the second one climbs out of the
    // writable path, so counting only the first step would miss it.
    const std::vector<Case> cases = {
        {"dot-dot", w + "../victim.txt"},
        {"dot-dot deeper", w + "sub/../../victim.txt"},
        {"absolute elsewhere", outside() + "victim.txt"},
        {"prefix look-alike", outside() + "writable-other/x"},
        {"through a link out", w + "escape/victim.txt"},
        {"relative to the working directory", "victim.txt"},
    };
    for (const Case& c : cases) {
        // Clearing here limits the count below to this case. Each case makes five calls, and they
        // must add up to exactly five error lines.
        LogCapture::getInstance().clear();
        EXPECT_FALSE(files()->writeStringToFile("overwritten", c.path)) << c.what;
        EXPECT_FALSE(files()->writeDataToFile(Data(), c.path)) << c.what;
        EXPECT_FALSE(files()->removeFile(c.path)) << c.what;
        EXPECT_FALSE(files()->removeDirectory(c.path)) << c.what;
        EXPECT_FALSE(files()->createDirectory(c.path + "-dir")) << c.what;
        EXPECT_EQ(engineErrorsMentioning("refused"), 5u) << c.what;
    }
    EXPECT_EQ(files()->getStringFromFile(outside() + "victim.txt"), "intact");
    EXPECT_TRUE(fs::is_empty(outside() + "elsewhere"));

    EXPECT_FALSE(files()->removeDirectory(w));  // the writable path itself stays
    // "sub/.." reduces to the writable path itself, so it is refused just like the line above.
    EXPECT_FALSE(files()->removeDirectory(w + "sub/.."));
    EXPECT_TRUE(fs::is_directory(w));
    // Dots are acceptable as long as the result stays inside. This test never creates "sub", so
    // the write works only if the path is reduced to inside.txt before the file is opened.
    EXPECT_TRUE(files()->writeStringToFile("ok", w + "sub/../inside.txt"));
    EXPECT_EQ(files()->getStringFromFile(w + "inside.txt"), "ok");
}

}  // namespace
}  // namespace engine
