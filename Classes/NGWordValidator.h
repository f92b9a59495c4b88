#pragma once

#include <string>

// Checks texts that players write for others against the forbidden-word list "ngw.dat", an
// AES-128-CBC enciphered asset of one pattern per line. Each line forbids every text containing
// it, as an ECMAScript regular expression matched case-sensitively over the UTF-8 bytes. The list
// is deciphered and compiled once, on the first check. Static members only; main thread only.
class NGWordValidator {
public:
    // Loads the list through the file search paths. Without the file the previous list, if any,
    // stays. A line that is not a valid pattern is skipped with a log line.
    static void initNGWordCollection();

    // True when the text may be used: always when no list could be loaded.
    static bool isValidWord(const std::string& text);

private:
    static void releaseCollection();
};
