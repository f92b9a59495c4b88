#pragma once

namespace sandbox {

class EndpointTable;

// The account and boot paths: the version check with the master data, registration, login with
// its bonuses and session, the account-transfer token, the push token, tutorial progress,
// notification settings, the name and comment and the stone balance.
class AccountEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}  // namespace sandbox
