#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Array;
class Dictionary;
class Ref;
}  // namespace engine

namespace sandbox {

// Short hands for the engine's value objects that the server's answers are built from; every
// object is autoreleased. Main thread only, like the value objects themselves.
class Values {
public:
    static engine::Ref* number(double value);
    static engine::Ref* text(const std::string& value);
    static engine::Ref* boolean(bool value);
    static engine::Dictionary* dictionary();
    static engine::Array* array();
    static engine::Array* numbers(const std::vector<int>& values);
    // Sets each pair on the dictionary in order; returns it.
    static engine::Dictionary* fill(engine::Dictionary* dictionary,
                                    std::initializer_list<std::pair<const char*, engine::Ref*>> members);
};

}  // namespace sandbox
