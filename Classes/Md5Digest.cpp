/*
 * Wraps an OpenSSL digest context, with usable_ carrying any failure forward so that one failed
 * step makes finish() return "".
 */
#include "Classes/Md5Digest.h"

Md5Digest::Md5Digest() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    usable_ = context_ && EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) == 1;
}

bool Md5Digest::update(const void* data, std::size_t size) {
    // The short circuit keeps OpenSSL from being called again after a failure.
    usable_ = usable_ && EVP_DigestUpdate(context_.get(), data, size) == 1;
    return usable_;
}

std::string Md5Digest::finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!usable_ || EVP_DigestFinal_ex(context_.get(), digest, &length) != 1) {
        usable_ = false;
        return "";
    }
    // A finalised context takes no more data, so later calls fail.
    usable_ = false;
    static const char* const hex = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: 0x3f becomes "3f".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0f];
    }
    return text;
}
