#pragma once

#include <vector>

namespace engine {
class Dictionary;
}

class Info;

// The process-wide cache of the server's notices, in the order the server sent them; each record
// retained. Main thread only.
class InfoDataManager {
public:
    static const std::vector<Info*>& getInfos();
    // Releases every record and forgets the list.
    static void deleteInfos();
    // Replaces the cache with the notices of the answer's "informations" array, in order, up to the
    // first element that is not a notice object; without such an array the cache stays empty.
    static void updateInfosFromDictionary(const engine::Dictionary* response);
};
