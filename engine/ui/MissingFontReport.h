#pragma once

#include <string>

namespace engine {

// Reports a font file that is not there once per file for the engine's life: screens make the
// same labels over and over, and one line says all there is to say. A reset engine (a test's
// harness) reports anew. Main thread only.
class MissingFontReport {
public:
    // Logs that `path` was not found, unless it was already.
    static void report(const std::string& path);
};

}  // namespace engine
