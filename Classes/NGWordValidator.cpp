#include "Classes/NGWordValidator.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <regex>
#include <vector>

#include "Classes/GameSettings.h"
#include "Classes/QVLogger.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kWordListFile = "ngw.dat";
constexpr const char* kRegistryName = "NGWordValidator";
// The pattern compiler recurses once per nested group: a longer line is no word to forbid, and
// could exhaust the stack.
constexpr std::size_t kMaxPatternBytes = 1000;

using PatternList = std::vector<std::regex>;

std::unique_ptr<PatternList>& collection() {
    static std::unique_ptr<PatternList> patterns;
    return patterns;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The deciphered bytes, as long as the input and zero-filled where nothing was written. No
// padding is removed; a trailing partial block stays zero. False when the cipher fails.
bool decipher(const unsigned char* bytes, std::size_t size, std::vector<unsigned char>& plain) {
    plain.assign(size + GameSettings::kCipherBlockSize, 0);
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, GameSettings::wordListKey(),
                           GameSettings::wordListIv()) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        return false;
    }
    const std::size_t wholeBlocks = size - size % GameSettings::kCipherBlockSize;
    int written = 0;
    if (wholeBlocks > 0 &&
        EVP_DecryptUpdate(context.get(), plain.data(), &written, bytes, static_cast<int>(wholeBlocks)) != 1) {
        return false;
    }
    plain.resize(size);
    return true;
}

// The text up to the first zero byte.
std::string textOf(const std::vector<unsigned char>& plain) {
    const void* zero = std::memchr(plain.data(), 0, plain.size());
    const std::size_t length =
        zero == nullptr ? plain.size() : static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - plain.data());
    return std::string(reinterpret_cast<const char*>(plain.data()), length);
}

std::unique_ptr<PatternList> compileLines(const std::string& text) {
    auto patterns = std::make_unique<PatternList>();
    std::size_t start = 0;
    int lineNumber = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        const std::string line = text.substr(start, end - start);
        if (line.size() > kMaxPatternBytes) {
            QVLogger::log(QVLogger::Debug, "%s:%d line %d is not a valid pattern (longer than %zu bytes); skipped",
                          __PRETTY_FUNCTION__, __LINE__, lineNumber, kMaxPatternBytes);
        } else if (!line.empty()) {
            try {
                // Matched breadth-first: the default depth-first matcher recurses once per
                // character of the text and overflows the stack on a long one. A back-reference,
                // which only the depth-first matcher knows, is refused as an invalid pattern.
                patterns->emplace_back(".*" + line + ".*", std::regex::ECMAScript | std::regex_constants::__polynomial);
            } catch (const std::regex_error&) {
                // The line itself stays out of the log: the list is kept secret.
                QVLogger::log(QVLogger::Debug, "%s:%d line %d is not a valid pattern; skipped", __PRETTY_FUNCTION__,
                              __LINE__, lineNumber);
            }
        }
        start = end + 1;
    }
    return patterns;
}

}  // namespace

void NGWordValidator::initNGWordCollection() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kWordListFile);
    if (path.empty()) return;

    const engine::Data data = files->getDataFromFile(path);
    std::vector<unsigned char> plain;
    if (!decipher(data.getBytes(), data.getSize(), plain)) {
        QVLogger::log(QVLogger::Debug, "%s:%d the word list could not be deciphered", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    collection() = compileLines(textOf(plain));
    engine::SingletonRegistry::add(kRegistryName, &NGWordValidator::releaseCollection);
}

bool NGWordValidator::isValidWord(const std::string& text) {
    if (!collection()) initNGWordCollection();
    if (!collection()) return true;
    for (const std::regex& pattern : *collection()) {
        if (std::regex_match(text, pattern)) return false;
    }
    return true;
}

void NGWordValidator::releaseCollection() {
    collection().reset();
    engine::SingletonRegistry::remove(kRegistryName);
}
