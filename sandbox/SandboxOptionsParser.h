#pragma once

#include <string>

#include "sandbox/Sandbox.h"

namespace sandbox {

// The command line of kiv_sandbox.
struct SandboxCommandLine {
    Sandbox::Options options;
    std::string portFile;
    std::string secretFile;
    bool help = false;
    std::string error;  // set when the command line cannot be understood
};

class SandboxOptionsParser {
public:
    static SandboxCommandLine parse(int argc, char** argv, const std::string& defaultResources);
    static const char* usage();
    // The secret is the file's first line; empty when it cannot be read or is not 40 lower-case
    // hex digits.
    static std::string readSecret(const std::string& path);
};

}  // namespace sandbox
