#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
class NodeLoader;
}

namespace kiv {

// Makes a new loader of one class (autoreleased), or null when out of memory.
using LoaderFactory = std::function<engine::NodeLoader*()>;

// The factory of a loader class that offers a static loader().
template <class Loader>
LoaderFactory loaderFactoryOf() {
    return [] { return static_cast<engine::NodeLoader*>(Loader::loader()); };
}

// Every class name that layouts use, in byte-wise key order, with the factory of its loader. A
// class that is not part of the game yet has an empty factory: its name is kept so that the
// table stays whole and the class only has to switch its entry on.
const std::map<std::string, LoaderFactory>& loaderRegistry();

// Registers the loader of every built class with the engine's shared loader library, in key
// order. Called once by the launch, before the first layout is read. Main thread only.
void loadCCBs();

}  // namespace kiv
