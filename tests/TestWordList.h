#pragma once

#include <openssl/evp.h>

#include <memory>
#include <string>

#include "Classes/GameSettings.h"
#include "tests/TestResourceFiles.h"

// A forbidden-word list for the game's tests, enciphered with the build's key and vector.
namespace kivtest {

// The text zero-filled to whole blocks and enciphered with AES-128-CBC, no padding block.
inline std::string encipherWordList(const std::string& text) {
    std::string plain = text;
    const std::size_t block = GameSettings::kCipherBlockSize;
    plain.resize((plain.size() + block - 1) / block * block, '\0');
    std::string cipher(plain.size() + block, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                             &EVP_CIPHER_CTX_free);
    int written = 0;
    EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, GameSettings::wordListKey(),
                       GameSettings::wordListIv());
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(cipher.data()), &written,
                      reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    cipher.resize(static_cast<std::size_t>(written));
    return cipher;
}

// Writes "ngw.dat" at the root of the resource tree.
inline void writeWordList(const std::string& resourceRoot, const std::string& text) {
    writeFile(resourceRoot, "ngw.dat", encipherWordList(text));
}

}  // namespace kivtest
