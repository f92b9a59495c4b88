#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <openssl/evp.h>

// An MD5 digest computed over bytes given piece by piece, as they are read or received.
class Md5Digest {
public:
    Md5Digest();

    // False once the digest cannot go on (it then has no text).
    bool update(const void* data, std::size_t size);
    // The digest of everything given so far as 32 lower-case hexadecimal digits, or "" when
    // OpenSSL failed on the way. Ends the digest: nothing more may be given.
    std::string finish();

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_;
    bool usable_ = false;
};
