#pragma once

namespace sandbox {

// How a request to a path is signed: the key is the secret, then the account id, then the
// session id, as far as the mode reaches.
enum class Signing { SecretOnly, AccountOnly, AccountAndSession };

}  // namespace sandbox
