#pragma once

#include <string>

namespace engine {
class Ref;
}  // namespace engine

namespace engine::json {

// Writes value objects as compact JSON, walking nested containers without recursion. An
// integral Number below 2^53 in magnitude is written without a fraction, any other number in
// the shortest form that reads back to the same double.
class JsonWriter {
public:
    static std::string write(const Ref* value);
};

}  // namespace engine::json
