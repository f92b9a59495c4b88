/*
 * Keeps one texture per resolved file path and owns one reference to it. addImage resolves the
 * path, looks in the map, and on a miss reads the image's dimensions through the FileUtils lookup
 * memo before it builds the texture. Lookups hand out the pointer without adding a reference, so a
 * caller that keeps one must retain it, or a purge may free it.
 */
#include "engine/ui/TextureCache.h"

#include <memory>
#include <new>
#include <optional>

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/PngHeader.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

constexpr std::string_view kMemoKind = "png head";

// An image purged and added again while its folder is unchanged reads no file.
std::optional<PngHeader::Dimensions> dimensionsOf(const std::string& fullPath) {
    const auto read = FileUtils::getInstance()->getLookupMemo().findOrParse<PngHeader::Dimensions>(
        kMemoKind, fullPath, [&]() -> std::shared_ptr<const PngHeader::Dimensions> {
            const std::optional<PngHeader::Dimensions> dimensions = PngHeader::readFile(fullPath);
            return dimensions ? std::make_shared<const PngHeader::Dimensions>(*dimensions) : nullptr;
        });
    // A null entry stands for a file whose header could not be read as PNG.
    if (read == nullptr) return std::nullopt;
    return *read;
}

}  // namespace

TextureCache* TextureCache::instance_ = nullptr;

TextureCache* TextureCache::getInstance() {
    if (instance_ == nullptr) {
        instance_ = new TextureCache();
        // Registered at each creation and removed in destroyInstance, so a cache made again after
        // destruction is registered again.
        SingletonRegistry::add("TextureCache", &TextureCache::destroyInstance);
    }
    return instance_;
}

void TextureCache::destroyInstance() {
    if (instance_ == nullptr) return;
    delete instance_;
    instance_ = nullptr;
    SingletonRegistry::remove("TextureCache");
}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) texture->release();
}

Texture* TextureCache::addImage(const std::string& path) {
    // Most callers have found the full path already.
    FileUtils* files = FileUtils::getInstance();
    const bool absolute = files->isAbsolutePath(path);
    const std::string searched = absolute ? std::string() : files->fullPathForFilename(path);
    const std::string& fullPath = absolute ? path : searched;
    if (fullPath.empty()) {
        log::warn("TextureCache: image not found: %s", path.c_str());
        return nullptr;
    }
    // The key is the resolved path, so different names for one file share a texture.
    if (auto found = textures_.find(fullPath); found != textures_.end()) return found->second;
    const std::optional<PngHeader::Dimensions> dimensions = dimensionsOf(fullPath);
    if (!dimensions) {
        log::warn("TextureCache: not a PNG image: %s", path.c_str());
        return nullptr;
    }
    // Owned by the cache alone (not autoreleased), so that a purge sees only real holders.
    auto* texture = new (std::nothrow) Texture();
    if (texture == nullptr) return nullptr;
    if (!texture->init(dimensions->width, dimensions->height, fullPath)) {
        delete texture;
        return nullptr;
    }
    // The reference the texture was created with becomes the cache's own, so there is no retain
    // here.
    textures_.emplace(fullPath, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    // A key that is already a resolved path is found without a file search.
    if (auto found = textures_.find(key); found != textures_.end()) return found->second;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
    if (fullPath.empty()) return nullptr;
    auto found = textures_.find(fullPath);
    return found != textures_.end() ? found->second : nullptr;
}

void TextureCache::removeTexture(Texture* texture) {
    if (texture == nullptr) return;
    // The map is keyed by path, so a texture is found by walking the values. One that is not in
    // the cache is left alone and not released.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference; 2 or more means that someone else holds the
        // texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase gives the next entry, so the loop steps forward itself only when it keeps one.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
