#pragma once

namespace HomeApi {

// The daily login bonus of a login answer. Copied by value.
struct LoginBonusData {
    bool present = false;
    int coin = 0;
    int friendPoint = 0;
};

}  // namespace HomeApi
