/*
 * Splits a form body into its decoded request and signature, and computes and compares the hex
 * digest that signs a text. parse sends each name and value through decode, and one refusal there
 * refuses the whole body. hmacSha1Hex reports a failure as an empty string, which sameDigest never
 * accepts, so a failed digest matches nothing.
 */
#include "sandbox/SignedForm.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <map>

#include "sandbox/HexText.h"

namespace sandbox {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> SignedForm::decode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign; the decoded byte is not looked at again,
            // so it does not turn into a space.
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::optional<SignedForm::Fields> SignedForm::parse(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // The bound is inclusive so that an empty body or a trailing "&" yields an empty pair, which
    // is refused for lacking "=".
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const auto name = decode(pair.substr(0, equals));
        const auto value = decode(pair.substr(equals + 1));
        // emplace fails on a repeated name, and names are compared decoded, so "%72equest" counts
        // as a second "request".
        if (!name || !value || !fields.emplace(*name, *value).second) return std::nullopt;
        start = end + 1;
    }
    if (fields.size() != 2 || !fields.count("request") || !fields.count("signature")) return std::nullopt;
    return Fields{fields["request"], fields["signature"]};
}

std::string SignedForm::hmacSha1Hex(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
             text.size(), digest, &length) == nullptr) {
        return "";
    }
    return HexText::of(digest, length);
}

bool SignedForm::sameDigest(const std::string& left, const std::string& right) {
    if (left.size() != right.size() || left.empty()) return false;
    return CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

}  // namespace sandbox
