#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// One notice of the server, from an element of the "informations" list. An absent key (or one of
// another kind) leaves its field 0 or empty. Main thread only.
class Info : public engine::Ref {
public:
    enum Type : int { Normal = 0, Important = 1 };

    static Info* create();
    static Info* createFromDictionary(const engine::Dictionary* dictionary);
    bool init() { return true; }

    // The banner resolved through the search paths; empty when it is not found there.
    std::string getBannerPath() const;
    // A banner is named and its file exists.
    bool hasBannerFile() const;

    int id = 0;
    int type = Normal;
    int startAt = 0;   // seconds since the epoch
    int expireAt = 0;  // seconds since the epoch
    std::string title;
    std::string body;
    // An image path, without one leading "/".
    std::string banner;
};
