#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture;

// Sprite frames by name, each retained by the cache, filled from atlas property lists.
// Main thread only.
//
// Atlas formats: 1 and 2 describe a frame with `frame`, `offset`, `rotated` and `sourceSize`;
// 3 with `textureRect`, `spriteOffset`, `textureRotated`, `spriteSourceSize` and `aliases`
// (further names of the same frame). Rectangles are in pixels and become points through the
// content scale factor. The texture is the given file, else `metadata.textureFileName` (next
// to the atlas), else the atlas's own name with ".png".
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads the file anew on every call and adds only the names not yet cached. A missing or
    // unreadable file, an unknown format or a missing texture is logged and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Replaces an entry of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent, without a log line.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the names that this file added and that still hold the frames it added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes the frames that only the cache holds.
    void removeUnusedSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }
    // The names the atlases' records hold, for the tests: one per cached name an atlas added.
    std::size_t getAtlasNameCount() const;

private:
    struct AddedName {
        std::string name;
        SpriteFrame* frame;  // identity only; never dereferenced
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    Texture* loadAtlasTexture(const std::string& plistPath, const Dictionary* metadata,
                              const std::string& textureFile) const;
    void addFrames(const std::string& plistPath, const Dictionary* frames, int format, Texture* texture);
    // Takes the names out of the cache and out of the atlases' records, then releases their frames.
    void removeFrames(const std::vector<std::string>& names);
    // False when the name was already cached.
    bool addMissing(const std::string& plistPath, SpriteFrame* frame, const std::string& name);

    static SpriteFrameCache* instance_;
    std::unordered_map<std::string, SpriteFrame*> frames_;
    // By resolved atlas path.
    std::unordered_map<std::string, std::vector<AddedName>> namesByFile_;
};

}  // namespace engine
