#pragma once

#include <string>
#include <vector>

namespace HomeApi {

// A campaign login bonus: the last element of a login answer's "special_login_bonus". Absent
// keys leave 0 or the empty text. Copied by value.
struct SpecialLoginBonusData {
    bool present = false;
    int vc = 0;
    // "start_at ~ end_at"
    std::string period;
    std::string title;
    int material = 0;
    int coin = 0;
    int friendPoint = 0;
    // Master ids of the units granted.
    std::vector<int> kivIds;
    std::string titleImagePath;
    std::string smallBaseImagePath;
    std::string largeBaseImagePath;
};

}  // namespace HomeApi
