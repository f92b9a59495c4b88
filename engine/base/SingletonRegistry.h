#pragma once

#include <functional>
#include <string>

namespace engine {

// Remembers how to destroy each engine singleton once it exists, so that a test harness can give
// every test a fresh engine. A singleton registers itself when it is first created; destroyAll()
// destroys them in reverse order of creation. Main thread only.
class SingletonRegistry {
public:
    static void add(const std::string& name, std::function<void()> destroy);
    static void remove(const std::string& name);
    static void destroyAll();
};

}  // namespace engine
