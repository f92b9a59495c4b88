#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Texture;

// Textures by resolved file path, each retained by the cache. Main thread only.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // Resolves the path through FileUtils and reads the PNG header for the size. The same file
    // gives the same texture. Null, with an engine log line, when the file is missing or not a
    // PNG.
    Texture* addImage(const std::string& path);
    // The cached texture for a path as given to addImage (or its resolved form), or null.
    Texture* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture* texture);
    // Removes the textures that only the cache holds.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    static TextureCache* instance_;
    std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
