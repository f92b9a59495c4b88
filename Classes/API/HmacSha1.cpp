#include "Classes/API/HmacSha1.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace kiv {
namespace {

constexpr std::size_t kBlockBytes = 64;  // SHA-1's block
constexpr std::size_t kDigestBytes = 20;
constexpr unsigned char kInnerPad = 0x36;
constexpr unsigned char kOuterPad = 0x5c;

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

struct DigestDeleter {
    void operator()(EVP_MD* digest) const { EVP_MD_free(digest); }
};

EVP_MD_CTX* threadContext() {
    thread_local std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
    return context.get();
}

// The block of the last key this thread signed with: the key itself, or its digest when it is
// longer than a block. A request's key changes only with the account and the session, and
// digesting a long key again for every request costs as much as the signature's own hashing.
struct KeyBlock {
    std::string key;
    std::array<unsigned char, kBlockBytes> block{};
    bool made = false;
};

// False when the key's digest could not be made.
bool blockOf(const std::string& key, const EVP_MD* sha1, std::array<unsigned char, kBlockBytes>& block) {
    thread_local KeyBlock last;
    if (!last.made || last.key != key) {
        last.made = false;
        last.block.fill(0);
        if (key.size() > kBlockBytes) {
            unsigned int length = 0;
            if (EVP_Digest(key.data(), key.size(), last.block.data(), &length, sha1, nullptr) != 1) return false;
        } else {
            std::copy(key.begin(), key.end(), last.block.begin());
        }
        last.key = key;
        last.made = true;
    }
    block = last.block;
    return true;
}

bool digestOf(EVP_MD_CTX* context, const EVP_MD* sha1, const unsigned char* pad, const unsigned char* text,
              std::size_t length, unsigned char* digest) {
    unsigned int digestLength = 0;
    return EVP_DigestInit_ex2(context, sha1, nullptr) == 1 && EVP_DigestUpdate(context, pad, kBlockBytes) == 1 &&
           EVP_DigestUpdate(context, text, length) == 1 && EVP_DigestFinal_ex(context, digest, &digestLength) == 1;
}

// HMAC as RFC 2104 builds it, on one digest context per thread: OpenSSL's one-shot HMAC sets up
// a MAC context from scratch on every call, which costs more than the hashing itself. The digest
// is looked up on every call, in the library's default context of the moment.
bool hmacSha1(const std::string& key, const std::string& text, unsigned char* digest) {
    EVP_MD_CTX* context = threadContext();
    const std::unique_ptr<EVP_MD, DigestDeleter> sha1(EVP_MD_fetch(nullptr, "SHA1", nullptr));
    if (context == nullptr || sha1 == nullptr) return false;
    std::array<unsigned char, kBlockBytes> block{};
    if (!blockOf(key, sha1.get(), block)) return false;
    std::array<unsigned char, kBlockBytes> pad{};
    for (std::size_t i = 0; i < kBlockBytes; ++i) pad[i] = block[i] ^ kInnerPad;
    unsigned char inner[EVP_MAX_MD_SIZE];
    const auto* textBytes = reinterpret_cast<const unsigned char*>(text.data());
    if (!digestOf(context, sha1.get(), pad.data(), textBytes, text.size(), inner)) return false;
    for (std::size_t i = 0; i < kBlockBytes; ++i) pad[i] = block[i] ^ kOuterPad;
    return digestOf(context, sha1.get(), pad.data(), inner, kDigestBytes, digest);
}

}  // namespace

std::string hmacSha1Hex(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    if (!hmacSha1(key, text, digest)) return "";
    return lowerHex(digest, kDigestBytes);
}

std::string lowerHex(const unsigned char* bytes, std::size_t length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace kiv
