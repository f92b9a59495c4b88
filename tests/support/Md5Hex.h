#pragma once

#include <openssl/evp.h>

#include <string>

// The MD5 digest of a text as 32 lower-case hexadecimal digits, computed here independently of
// the game's own digest code, so tests and benchmarks can state the digests a manifest carries.
namespace kivtest {

inline std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* const hex = "0123456789abcdef";
    std::string result;
    for (unsigned int i = 0; i < length; ++i) {
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 0x0f];
    }
    return result;
}

}  // namespace kivtest
