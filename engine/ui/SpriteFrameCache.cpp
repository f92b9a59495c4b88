/*
 * Turns atlas property lists into named sprite frames and tracks which atlas added which name.
 * Loading resolves the path, gets the parsed dictionary, checks its format, finds the texture and
 * hands the entries to addFrames. Two tables work together: frames_ holds one retain per name,
 * while namesByFile_ records name and frame pointer per atlas without a retain. Removal by name,
 * by file or for lack of use ends in removeFrames, which updates both tables before it releases a
 * frame.
 */
#include "engine/ui/SpriteFrameCache.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_set>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/PropertyList.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TextureCache.h"

namespace engine {
namespace {

constexpr std::string_view kMemoKind = "atlas";

// An atlas named again and again (a button's backgrounds swapped) is parsed once while the file
// look-ups vouch for its file.
std::shared_ptr<const Dictionary> atlasAt(const std::string& plistPath) {
    return FileUtils::getInstance()->getLookupMemo().findOrParse<Dictionary>(
        kMemoKind, plistPath, [&]() -> std::shared_ptr<const Dictionary> {
            Dictionary* atlas = PropertyList::readDictionaryFile(plistPath);
            if (atlas == nullptr) return nullptr;
            // The shared pointer owns this one retain and its deleter gives it back, so the
            // dictionary lives as long as some copy of the pointer does.
            atlas->retain();
            return {atlas, [](const Dictionary* held) { const_cast<Dictionary*>(held)->release(); }};
        });
}

// The numbers of a "{{x,y},{w,h}}" or "{x,y}" text, in order; missing ones are 0.
template <std::size_t N>
std::array<float, N> numbersIn(const std::string& text) {
    // With "{{2,4},{30,20}}" the loop skips braces and commas and collects 2, 4, 30 and 20.
    std::array<float, N> numbers{};
    const char* cursor = text.c_str();
    for (std::size_t i = 0; i < N && *cursor != '\0';) {
        if (*cursor == '{' || *cursor == '}' || *cursor == ',' || *cursor == ' ') {
            ++cursor;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(cursor, &end);
        // strtof leaves end at cursor when it finds no number; without the break the loop would
        // stay on that character forever.
        if (end == cursor) break;
        numbers[i++] = value;
        cursor = end;
    }
    return numbers;
}

// Divides by the scale to get from pixels to points: "{{2,4},{30,20}}" at scale 2 becomes origin
// (1,2) and size 15x10.
Rect rectFrom(const std::string& text, float scale) {
    const auto n = numbersIn<4>(text);
    return Rect(n[0] / scale, n[1] / scale, n[2] / scale, n[3] / scale);
}

Vec2 vec2From(const std::string& text, float scale) {
    const auto n = numbersIn<2>(text);
    return Vec2(n[0] / scale, n[1] / scale);
}

Size sizeFrom(const std::string& text, float scale) {
    const auto n = numbersIn<2>(text);
    return Size(n[0] / scale, n[1] / scale);
}

// The names under which one family of formats stores a frame's values, so that addFrames can read
// both families with the same code.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};

constexpr FrameKeys kClassicKeys{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

// Keeps the slash, so a file name can be appended directly: "ui/a.plist" gives "ui/", and
// "a.plist" gives an empty text.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "v1.2/atlas" becomes "v1.2/atlas.png",
    // whereas "ui/a.plist" becomes "ui/a.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::instance_ = nullptr;

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (instance_ == nullptr) {
        instance_ = new SpriteFrameCache();
        SingletonRegistry::add("SpriteFrameCache", &SpriteFrameCache::destroyInstance);
    }
    return instance_;
}

void SpriteFrameCache::destroyInstance() {
    if (instance_ == nullptr) return;
    delete instance_;
    // With the pointer cleared, a second call returns early and a later getInstance builds an
    // empty cache and registers it again.
    instance_ = nullptr;
    SingletonRegistry::remove("SpriteFrameCache");
}

SpriteFrameCache::~SpriteFrameCache() {
    // One release per name matches the one retain per name, also for a frame listed under several
    // aliases.
    for (auto& [name, frame] : frames_) frame->release();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { addSpriteFramesWithFile(plist, ""); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // The resolved path is also the key in namesByFile_, so different spellings that resolve to
    // the same file share one record.
    const std::string plistPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (plistPath.empty()) {
        log::warn("SpriteFrameCache: atlas not found: %s", plist.c_str());
        return;
    }
    // Held to the end of the call, because frames and metadata below are plain pointers into this
    // dictionary.
    const std::shared_ptr<const Dictionary> atlas = atlasAt(plistPath);
    if (atlas == nullptr) return;
    const Dictionary* frames = atlas->getDictionary("frames");
    const Dictionary* metadata = atlas->getDictionary("metadata");
    // An atlas without metadata counts as format 0 and is turned down by the range check.
    const int format = metadata != nullptr ? metadata->intValue("format", 0) : 0;
    if (frames == nullptr || format < 1 || format > 3) {
        log::warn("SpriteFrameCache: unsupported atlas format %d: %s", format, plist.c_str());
        return;
    }
    Texture* texture = loadAtlasTexture(plistPath, metadata, textureFile);
    if (texture == nullptr) {
        log::warn("SpriteFrameCache: no texture for atlas: %s", plist.c_str());
        return;
    }
    addFrames(plistPath, frames, format, texture);
}

Texture* SpriteFrameCache::loadAtlasTexture(const std::string& plistPath, const Dictionary* metadata,
                                            const std::string& textureFile) const {
    TextureCache* textures = TextureCache::getInstance();
    if (!textureFile.empty()) return textures->addImage(textureFile);
    const std::string named = metadata != nullptr ? metadata->stringValue("textureFileName") : std::string();
    if (named.empty()) return textures->addImage(withPngExtension(plistPath));
    // For "ui/a.plist" naming "a.png", "ui/a.png" is tried first; if it does not exist, "a.png"
    // goes to the texture cache as it stands.
    const std::string besideAtlas = directoryOf(plistPath) + named;
    return textures->addImage(FileUtils::getInstance()->isFileExist(besideAtlas) ? besideAtlas : named);
}

void SpriteFrameCache::addFrames(const std::string& plistPath, const Dictionary* frames, int format,
                                 Texture* texture) {
    const FrameKeys& keys = format == 3 ? kFormat3Keys : kClassicKeys;
    // A factor of zero or less is replaced by 1, since the coordinates are divided by it.
    const float scale = Director::getInstance()->getContentScaleFactor() > 0
                            ? Director::getInstance()->getContentScaleFactor()
                            : 1.0f;
    for (const auto& [name, value] : *frames) {
        const auto* entry = dynamic_cast<const Dictionary*>(value);
        if (entry == nullptr) continue;
        // A cached name keeps its frame, so loading an atlas again builds objects only for names
        // that have gone missing.
        if (frames_.count(name) == 0) {
            const Rect rect = rectFrom(entry->stringValue(keys.rect), scale);
            // Without a source size the frame counts as untrimmed.
            const Size sourceSize = entry->has(keys.sourceSize) ? sizeFrom(entry->stringValue(keys.sourceSize), scale)
                                                                : rect.size;
            // Owned by the cache alone (not autoreleased), so that a purge sees only real holders.
            auto* frame = new (std::nothrow) SpriteFrame();
            if (frame == nullptr) continue;
            if (!frame->init(texture, rect, entry->boolValue(keys.rotated),
                             vec2From(entry->stringValue(keys.offset), scale), sourceSize)) {
                delete frame;
                continue;
            }
            addMissing(plistPath, frame, name);
            // Gives up the reference from new; the one addMissing took for the name remains.
            frame->release();
        }
        if (format != 3) continue;
        // The name is in the map by now, either from before or just added, as failed entries have
        // already been skipped. Missing aliases are thus restored even when the main name was
        // still cached, and they share its present frame.
        SpriteFrame* frame = frames_.at(name);
        if (const Array* aliases = entry->getArray("aliases")) {
            for (std::size_t i = 0; i < aliases->count(); ++i) {
                const std::string alias = aliases->stringValue(i);
                if (!alias.empty()) addMissing(plistPath, frame, alias);
            }
        }
    }
}

bool SpriteFrameCache::addMissing(const std::string& plistPath, SpriteFrame* frame, const std::string& name) {
    if (frames_.count(name) != 0) return false;
    frame->retain();
    frames_.emplace(name, frame);
    namesByFile_[plistPath].push_back({name, frame});
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) return;
    // Retained before the old entry is released, so that adding a frame again under its own name
    // cannot destroy it in between.
    frame->retain();
    if (auto found = frames_.find(name); found != frames_.end()) {
        found->second->release();
        // An atlas record for this name keeps the old pointer, which is how
        // removeSpriteFramesFromFile later sees that the entry was replaced.
        found->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found != frames_.end() ? found->second : nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { removeFrames({name}); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string plistPath = FileUtils::getInstance()->fullPathForFilename(plist);
    // A file that no longer resolves is looked up by the given text, which matches if that text is
    // the path it was recorded under.
    auto added = namesByFile_.find(plistPath.empty() ? plist : plistPath);
    if (added == namesByFile_.end()) return;
    std::vector<std::string> names;
    for (const AddedName& entry : added->second) {
        auto found = frames_.find(entry.name);
        // Names that now hold another frame than the atlas added are left in the cache.
        if (found != frames_.end() && found->second == entry.frame) names.push_back(entry.name);
    }
    namesByFile_.erase(added);
    removeFrames(names);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame listed under several names (aliases) is retained once per name.
    std::unordered_map<const SpriteFrame*, unsigned> cacheHolds;
    for (const auto& [name, frame] : frames_) ++cacheHolds[frame];
    std::vector<std::string> unused;
    for (const auto& [name, frame] : frames_) {
        // A frame with one name and two aliases has 3 cache holds: a count of 3 means nobody else
        // has it, and 4 means someone does.
        if (frame->getReferenceCount() <= cacheHolds[frame]) unused.push_back(name);
    }
    // Names are gathered first because removal changes the map being walked and the counts being
    // compared.
    removeFrames(unused);
}

void SpriteFrameCache::removeFrames(const std::vector<std::string>& names) {
    std::unordered_set<std::string> removed;
    std::vector<SpriteFrame*> frames;
    for (const std::string& name : names) {
        auto found = frames_.find(name);
        // A name that is absent, or given twice, is skipped, so each cached name leads to one
        // release.
        if (found == frames_.end()) continue;
        frames.push_back(found->second);
        removed.insert(name);
        frames_.erase(found);
    }
    if (removed.empty()) return;
    // The atlases' records forget the names too, or every purge and reload would add to them.
    for (auto file = namesByFile_.begin(); file != namesByFile_.end();) {
        std::erase_if(file->second, [&removed](const AddedName& entry) { return removed.count(entry.name) != 0; });
        file = file->second.empty() ? namesByFile_.erase(file) : std::next(file);
    }
    // Released last, when neither table lists the names any more; a frame removed under three
    // names is released three times.
    for (SpriteFrame* frame : frames) frame->release();
}

std::size_t SpriteFrameCache::getAtlasNameCount() const {
    std::size_t count = 0;
    for (const auto& [file, names] : namesByFile_) count += names.size();
    return count;
}

}  // namespace engine
