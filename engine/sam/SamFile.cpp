/*
 * Turns the JSON text of a timeline into checked data, or into an empty file and a log line. parse
 * takes the root's members in a fixed order and stops at the first fault; readSections,
 * readSection and readEvents nest the same way and pass a fault text upwards. The readers may
 * leave half-filled results behind, and parse wipes those. load puts the path look-up and a memo
 * in front of parse and hands the result out as const, since several holders may share it.
 */
#include "engine/sam/SamFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/json/Json.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The one format number that is accepted; with any other, parse stops before it reads further
// members.
constexpr int kFormat = 1;
constexpr const char* kMemoKind = "sam";

// The number held under `key` when it is finite and at least `minimum`.
bool readFinite(const Dictionary& object, const char* key, double minimum, double& out) {
    const Number* number = object.getNumber(key);
    if (number == nullptr) return false;
    const double value = number->doubleValue();
    if (!std::isfinite(value) || value < minimum) return false;
    out = value;
    return true;
}

bool readInt(const Dictionary& object, const char* key, int& out) {
    const Number* number = object.getNumber(key);
    if (number == nullptr) return false;
    const double value = number->doubleValue();
    // Whole values only: 3.0 is read as 3, while 2.5 is refused. NaN fails the first test because
    // it is unequal to itself, and an infinity fails the range tests, so the cast below stays
    // within int.
    if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool readSize(const Dictionary& root, Size& out) {
    const Array* pair = root.getArray("size");
    if (pair == nullptr || pair->count() != 2) return false;
    const Number* width = pair->getNumber(0);
    const Number* height = pair->getNumber(1);
    if (width == nullptr || height == nullptr) return false;
    const float w = width->floatValue();
    const float h = height->floatValue();
    // Tests the floats that get stored, not the doubles behind them.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0) return false;
    out = Size(w, h);
    return true;
}

// A missing member is no fault and leaves the list empty. One entry that is not a string fails the
// whole file, with the earlier names already in `out`.
bool readImages(const Dictionary& root, std::vector<std::string>& out) {
    if (!root.has("images")) return true;
    const Array* images = root.getArray("images");
    if (images == nullptr) return false;
    for (std::size_t i = 0; i < images->count(); ++i) {
        const String* name = images->getString(i);
        if (name == nullptr) return false;
        out.push_back(name->getString());
    }
    return true;
}

// Null on success, else what is wrong with the section (for the log line).
const char* readEvents(const Dictionary& object, SamFile::Section& section) {
    if (!object.has("events")) return nullptr;
    const Array* events = object.getArray("events");
    if (events == nullptr) return "events is not an array";
    for (std::size_t i = 0; i < events->count(); ++i) {
        const Dictionary* event = events->getDictionary(i);
        if (event == nullptr) return "an event is not an object";
        SamFile::TimeEvent timeEvent;
        // Relies on section.duration being set already. With a duration of 1.5 an event at 1.5 is
        // accepted and one at 1.6 refused; there is no tolerance here.
        if (!readFinite(*event, "t", 0, timeEvent.time) || timeEvent.time > section.duration) {
            return "an event time is missing or outside the section";
        }
        if (!readInt(*event, "id", timeEvent.id)) return "an event id is missing or not an integer";
        section.events.push_back(timeEvent);
    }
    // SamNode::fireDueEvents walks this list with one index and stops at the first event that is
    // not due, so an unsorted list would hold back events whose time has come.
    std::stable_sort(section.events.begin(), section.events.end(),
                     [](const SamFile::TimeEvent& a, const SamFile::TimeEvent& b) { return a.time < b.time; });
    return nullptr;
}

const char* readSection(const Dictionary& object, SamFile::Section& section) {
    const String* name = object.getString("name");
    if (name == nullptr || name->getString().empty()) return "a section has no name";
    section.name = name->getString();
    // Has to come before readEvents, which checks event times against the duration.
    if (!readFinite(object, "duration", 0, section.duration)) return "a section duration is missing or invalid";
    return readEvents(object, section);
}

// An empty array is valid and gives a file without sections.
const char* readSections(const Dictionary& root, std::vector<SamFile::Section>& out) {
    const Array* sections = root.getArray("sections");
    if (sections == nullptr) return "sections is missing or not an array";
    std::set<std::string> names;
    for (std::size_t i = 0; i < sections->count(); ++i) {
        const Dictionary* object = sections->getDictionary(i);
        if (object == nullptr) return "a section is not an object";
        SamFile::Section section;
        if (const char* fault = readSection(*object, section)) return fault;
        // findSection returns the first match, so a second section of the same name could never be
        // reached.
        if (!names.insert(section.name).second) return "two sections have the same name";
        out.push_back(std::move(section));
    }
    return nullptr;
}

}  // namespace

bool SamFile::parse(std::string_view text) {
    clear();
    const Dictionary* root = json::parseDictionary(text);
    if (root == nullptr) {
        log::warn("sam: not a JSON object");
        return false;
    }
    const char* fault = nullptr;
    int format = 0;
    if (!readInt(*root, "format", format) || format != kFormat) {
        fault = "unsupported format";
    } else if (!readSize(*root, size_)) {
        fault = "size is missing or invalid";
    } else if (!readFinite(*root, "fps", 0, fps_) || fps_ <= 0) {
        // readFinite's minimum is inclusive, so a zero gets past it and is caught by the second
        // test.
        fault = "fps is missing or not positive";
    } else if (!readImages(*root, images_)) {
        fault = "images is not an array of names";
    } else {
        fault = readSections(*root, sections_);
    }
    if (fault != nullptr) {
        log::warn("sam: %s", fault);
        // Members read before the fault are already stored: with a bad section, size_ and fps_
        // hold real values by now.
        clear();
        return false;
    }
    return true;
}

std::shared_ptr<const SamFile> SamFile::load(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        log::warn("sam: file not found: %s", path.c_str());
        return nullptr;
    }
    // The key uses the resolved path, so different spellings that resolve to one full path share
    // an entry.
    return files->getLookupMemo().findOrParse<SamFile>(kMemoKind, fullPath, [&]() -> std::shared_ptr<const SamFile> {
        auto file = std::make_shared<SamFile>();
        if (!file->parse(files->getStringFromFile(fullPath))) return nullptr;
        return file;
    });
}

bool SamFile::hasImage(const std::string& name) const {
    return std::find(images_.begin(), images_.end(), name) != images_.end();
}

// The result points into sections_: it holds only while this file lives and is not parsed again.
const SamFile::Section* SamFile::findSection(const std::string& name) const {
    for (const Section& section : sections_) {
        if (section.name == name) return &section;
    }
    return nullptr;
}

void SamFile::clear() {
    size_ = Size();
    fps_ = 0;
    images_.clear();
    sections_.clear();
}

}  // namespace engine
