#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class NodeLoader;

// The loaders a layout reader may use, by the class name written in the files. Each loader is
// retained while registered. Main thread only.
class LoaderLibrary : public Ref {
public:
    // The shared library, with the engine's own loaders registered when it is first made.
    static LoaderLibrary* getShared();
    static void destroyInstance();
    // An empty library, autoreleased.
    static LoaderLibrary* create();

    LoaderLibrary();
    ~LoaderLibrary() override;
    bool init() { return true; }

    // Node, Layer, LayerColor, Sprite, ScrollView, MenuItemImage, Label, Scale9Sprite,
    // ControlButton and Menu.
    void registerDefaultLoaders();
    // Replaces an earlier loader of the same name. A null loader is refused with a log line.
    void registerLoader(const std::string& className, NodeLoader* loader);
    // False when nothing was registered under the name.
    bool unregisterLoader(const std::string& className);
    // Null when nothing is registered under the name.
    NodeLoader* getLoader(const std::string& className) const;
    // A new library (autoreleased) with the same entries, each retained again.
    LoaderLibrary* copy() const;
    // Tells this library's entries as they are now from every other library's and from its own
    // at any other time: a new value whenever a loader is registered or unregistered.
    std::uint64_t getStamp() const { return stamp_; }

private:
    static std::uint64_t nextStamp();

    std::map<std::string, NodeLoader*> loaders_;
    std::uint64_t stamp_;
};

}  // namespace engine
