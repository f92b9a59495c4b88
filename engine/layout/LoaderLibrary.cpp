/*
 * Maps class names to retained loaders and takes a new stamp at each change. The shared instance
 * is built on first use, filled with the default kinds and entered in the singleton registry;
 * destroyInstance undoes this. The map holds one reference per entry, taken in registerLoader and
 * given back on replacement, on unregistering or in the destructor.
 */
#include "engine/layout/LoaderLibrary.h"

#include <atomic>

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/MenuItemImageLoader.h"
#include "engine/layout/MenuLoader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/ScrollViewLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace engine {
namespace {

LoaderLibrary* sharedLibrary = nullptr;

}  // namespace

LoaderLibrary* LoaderLibrary::getShared() {
    if (sharedLibrary == nullptr) {
        // Made with new rather than create, so this pointer holds the reference that
        // destroyInstance releases.
        sharedLibrary = new LoaderLibrary();
        sharedLibrary->registerDefaultLoaders();
        SingletonRegistry::add("LoaderLibrary", &LoaderLibrary::destroyInstance);
    }
    return sharedLibrary;
}

void LoaderLibrary::destroyInstance() {
    if (sharedLibrary == nullptr) return;
    LoaderLibrary* library = sharedLibrary;
    // Cleared before the release, so a nested call returns at the null check and a later getShared
    // builds a new library.
    sharedLibrary = nullptr;
    SingletonRegistry::remove("LoaderLibrary");
    library->release();
}

LoaderLibrary* LoaderLibrary::create() { return engine::create<LoaderLibrary>(); }

LoaderLibrary::LoaderLibrary() : stamp_(nextStamp()) {}

std::uint64_t LoaderLibrary::nextStamp() {
    // One counter serves all libraries, so two of them never share a stamp. The first library gets
    // 1, and a registration in it then gives 2.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

LoaderLibrary::~LoaderLibrary() {
    for (const auto& entry : loaders_) entry.second->release();
}

void LoaderLibrary::registerDefaultLoaders() {
    registerLoader("Node", NodeLoader::create());
    registerLoader("Layer", LayerLoader::create());
    registerLoader("LayerColor", LayerColorLoader::create());
    registerLoader("Sprite", SpriteLoader::create());
    registerLoader("ScrollView", ScrollViewLoader::create());
    registerLoader("MenuItemImage", MenuItemImageLoader::create());
    registerLoader("Label", LabelLoader::create());
    registerLoader("Scale9Sprite", Scale9SpriteLoader::create());
    registerLoader("ControlButton", ControlButtonLoader::create());
    registerLoader("Menu", MenuLoader::create());
}

void LoaderLibrary::registerLoader(const std::string& className, NodeLoader* loader) {
    if (loader == nullptr) {
        log::warn("layout: no loader given for class '%s'; not registered", className.c_str());
        return;
    }
    // Retained before the old entry is released: registering the same loader again could otherwise
    // destroy it when the map is its only owner.
    loader->retain();
    // An existing entry is left alone by emplace, so a taken name is switched to the new loader
    // below.
    auto [entry, inserted] = loaders_.emplace(className, loader);
    if (!inserted) {
        entry->second->release();
        entry->second = loader;
    }
    stamp_ = nextStamp();
}

bool LoaderLibrary::unregisterLoader(const std::string& className) {
    const auto entry = loaders_.find(className);
    if (entry == loaders_.end()) return false;
    NodeLoader* loader = entry->second;
    loaders_.erase(entry);
    // Released after the erase, since this may destroy the loader.
    loader->release();
    stamp_ = nextStamp();
    return true;
}

NodeLoader* LoaderLibrary::getLoader(const std::string& className) const {
    const auto entry = loaders_.find(className);
    return entry == loaders_.end() ? nullptr : entry->second;
}

LoaderLibrary* LoaderLibrary::copy() const {
    LoaderLibrary* library = create();
    if (library == nullptr) return nullptr;
    // The loaders themselves are shared, not cloned; only the map is separate.
    for (const auto& [className, loader] : loaders_) library->registerLoader(className, loader);
    return library;
}

}  // namespace engine
