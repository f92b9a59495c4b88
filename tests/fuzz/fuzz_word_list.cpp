// Loads the input, up to its first NUL byte, as the forbidden-word list (enciphered as the asset
// is) and checks the rest of the input against it; without a NUL, the whole input is both.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/NGWordValidator.h"
#include "engine/platform/FileUtils.h"
#include "tests/TestWordList.h"
#include "tests/fuzz/FuzzSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string list = split == std::string::npos ? input : input.substr(0, split);
    const std::string text = split == std::string::npos ? input : input.substr(split + 1);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(kivfuzz::writableDirectory());
    kivtest::writeWordList(kivfuzz::writableDirectory(), list);
    (void)NGWordValidator::isValidWord(text);
    kivfuzz::endInput();  // forgets the list, so that the next input loads its own
    return 0;
}
