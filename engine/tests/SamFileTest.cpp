/*
 * Tests SamFile::parse, which turns JSON text into a size, a frame rate, image names and named
 * sections with timed events. One test reads valid files and looks at the parsed values. The other
 * runs a table of malformed files, each of which must be refused with a logged reason and must
 * leave the object as empty as a new one, even when a valid file was parsed before. Both rely on
 * one SamFile being parsed repeatedly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sam/SamFile.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Harness.h"

namespace {

using engine::SamFile;
namespace testing = engine::testing;

TEST(SamFileTest, ReadsSizeFpsImagesAndSectionsWithTheirEventsInTimeOrder) {
    testing::Harness harness;
    SamFile file;
    // Besides the plain values this covers the edges of what is accepted: an unknown key ("extra")
    // is ignored, an event may lie exactly at the section's end (t 1.5 of 1.5), an id may be
    // negative, a duration may be 0, and "events" may be left out.
    ASSERT_TRUE(file.parse(R"({
      "format": 1, "size": [320.5, 240], "fps": 24, "images": ["body.png", "shadow.png"], "extra": true,
      "sections": [
        { "name": "start", "duration": 1.5,
          "events": [ { "t": 1.5, "id": 9 }, { "t": 0.5, "id": 3 }, { "t": 0, "id": -1 }, { "t": 0.5, "id": 2 } ] },
        { "name": "idle", "duration": 0 }
      ] })"));
    EXPECT_EQ(file.getSize(), engine::Size(320.5f, 240));
    EXPECT_EQ(file.getFps(), 24);
    EXPECT_EQ(file.getImages(), (std::vector<std::string>{"body.png", "shadow.png"}));
    EXPECT_TRUE(file.hasImage("shadow.png"));
    EXPECT_FALSE(file.hasImage("hat.png"));
    ASSERT_EQ(file.getSections().size(), 2u);

    const SamFile::Section* start = file.findSection("start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->duration, 1.5);
    std::vector<int> ids;
    for (const SamFile::TimeEvent& event : start->events) ids.push_back(event.id);
    EXPECT_EQ(ids, (std::vector<int>{-1, 3, 2, 9}));  // equal times keep their file order

    const SamFile::Section* idle = file.findSection("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->events.empty());
    // Section names are matched case-sensitively.
    EXPECT_EQ(file.findSection("Start"), nullptr);

    // A second successful parse replaces the first result instead of adding to it. "images" is
    // absent here, so it is optional and the old names must be gone.
    ASSERT_TRUE(file.parse(R"({"format": 1, "size": [0, 0], "fps": 30, "sections": []})"));
    EXPECT_TRUE(file.getImages().empty());
    EXPECT_TRUE(file.getSections().empty());
}

TEST(SamFileTest, RejectsMalformedFilesAndKeepsNothingOfThem) {
    testing::Harness harness;
    // logged is the part of the message that follows the "sam: " prefix; it shows that the file
    // was refused for the intended reason and not for some other one.
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Holds the valid members without braces, so that a case can append its own members before
    // closing the object.
    const std::string head = R"("format": 1, "size": [10, 10], "fps": 30)";
    auto withSections = [&](const std::string& sections) { return "{" + head + R"(, "sections": )" + sections + "}"; };
    // Most rows break one rule of an otherwise valid file. Two test number ranges: 1e300 is a
    // valid double but exceeds the largest float, about 3.4e38, and 3e9 exceeds the largest 32-bit
    // int, 2147483647. The million nested arrays are balanced, so the text is well-formed JSON;
    // reading it must not use up the call stack, and it then fails because the first section is an
    // array.
    const std::vector<Case> cases = {
        {"not JSON", "{\"format\": 1,", "not a JSON object"},
        {"array root", "[1]", "not a JSON object"},
        {"format 2", R"({"format": 2, "size": [1, 1], "fps": 30, "sections": []})", "unsupported format"},
        {"format missing", R"({"size": [1, 1], "fps": 30, "sections": []})", "unsupported format"},
        {"format as text", R"({"format": "1", "size": [1, 1], "fps": 30, "sections": []})", "unsupported format"},
        {"size of three", R"({"format": 1, "size": [1, 1, 1], "fps": 30, "sections": []})", "size is missing"},
        {"negative size", R"({"format": 1, "size": [-1, 1], "fps": 30, "sections": []})", "size is missing"},
        {"size beyond float", R"({"format": 1, "size": [1e300, 1], "fps": 30, "sections": []})", "size is missing"},
        {"fps 0", R"({"format": 1, "size": [1, 1], "fps": 0, "sections": []})", "fps is missing"},
        {"fps missing", R"({"format": 1, "size": [1, 1], "sections": []})", "fps is missing"},
        {"image not a name", "{" + head + R"(, "images": ["a.png", 3], "sections": []})", "images is not"},
        {"sections missing", "{" + head + "}", "sections is missing"},
        {"section not an object", withSections("[1]"), "a section is not an object"},
        {"a million nested arrays", withSections(std::string(1000000, '[') + std::string(1000000, ']')),
         "a section is not an object"},
        {"section without name", withSections(R"([{"duration": 1}])"), "a section has no name"},
        {"section with empty name", withSections(R"([{"name": "", "duration": 1}])"), "a section has no name"},
        {"duplicate names",
         withSections(R"([{"name": "a", "duration": 1}, {"name": "a", "duration": 2}])"), "two sections have the same name"},
        {"negative duration", withSections(R"([{"name": "a", "duration": -0.5}])"), "a section duration is missing"},
        {"duration missing", withSections(R"([{"name": "a"}])"), "a section duration is missing"},
        {"events not an array", withSections(R"([{"name": "a", "duration": 1, "events": {}}])"), "events is not"},
        {"event after the end",
         withSections(R"([{"name": "a", "duration": 1, "events": [{"t": 1.5, "id": 1}]}])"), "an event time is missing"},
        {"event before the start",
         withSections(R"([{"name": "a", "duration": 1, "events": [{"t": -0.1, "id": 1}]}])"), "an event time is missing"},
        {"fractional event id",
         withSections(R"([{"name": "a", "duration": 1, "events": [{"t": 0.5, "id": 1.5}]}])"), "an event id is missing"},
        {"event id beyond int",
         withSections(R"([{"name": "a", "duration": 1, "events": [{"t": 0.5, "id": 3e9}]}])"), "an event id is missing"},
        {"event not an object", withSections(R"([{"name": "a", "duration": 1, "events": [null]}])"), "an event is not"},
    };
    const std::string valid =
        R"({"format": 1, "size": [5, 6], "fps": 30, "images": ["x.png"], "sections": [{"name": "s", "duration": 1}]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SamFile file;
        // Fills the object first; on a new SamFile the emptiness checks below would pass even if a
        // failed parse left old data in place.
        ASSERT_TRUE(file.parse(valid));
        // Drops earlier messages, so the one found below comes from the parse that fails.
        testing::logs().clear();
        EXPECT_FALSE(file.parse(c.text));
        EXPECT_TRUE(testing::logs().contains(std::string("sam: ") + c.logged));
        EXPECT_TRUE(file.getSections().empty());
        EXPECT_TRUE(file.getImages().empty());
        EXPECT_EQ(file.getSize(), engine::Size(0, 0));
        EXPECT_EQ(file.getFps(), 0);
    }
}

}  // namespace
