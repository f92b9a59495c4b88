#pragma once

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}  // namespace engine

namespace sandbox {

// Small pieces that the endpoint handlers share.
class EndpointSupport {
public:
    // {"status": status}, autoreleased.
    static engine::Dictionary* status(int status);
    // The numbers of the request's array under the key, in order; others skipped.
    static std::vector<int> numbers(const engine::Dictionary* request, const char* key);
    // The request's integer under the key, also when it was sent as decimal text.
    static int integer(const engine::Dictionary* request, const char* key, int defaultValue = 0);
};

}  // namespace sandbox
