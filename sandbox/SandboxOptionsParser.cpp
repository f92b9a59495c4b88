/*
 * Turns the command line into options in one pass from left to right, stopping at the first
 * argument it cannot use and leaving the reason in the result's error text. Nothing is opened
 * while parsing: file names are just stored, and the secret is loaded by a separate call that
 * checks its form.
 */
#include "sandbox/SandboxOptionsParser.h"

#include <charconv>
#include <fstream>
#include <string_view>

namespace sandbox {

namespace {

// Accepts the text only if the whole of it is a number that fits the type. "12" passes; "12x"
// stops at the x, so the end check fails; an empty text, a leading space or a plus sign fails too.
// For the unsigned seed, "-1" is refused rather than wrapped around.
template <class Number>
bool parseNumber(std::string_view text, Number& value) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size();
}

}  // namespace

SandboxCommandLine SandboxOptionsParser::parse(int argc, char** argv, const std::string& defaultResources) {
    SandboxCommandLine line;
    line.options.resourcesDirectory = defaultResources;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option that needs a value but stands last matches no branch below and ends as an
        // unknown argument. Otherwise the next argument is taken as the value whatever it looks
        // like, so "--world --seed" names a file "--seed".
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            // Help does not end the loop, so a bad argument after it still sets the error, and
            // both can be set on return.
            line.help = true;
        } else if (argument == "--plain-http") {
            line.options.secure = false;
        } else if (argument == "--port-file" && hasValue) {
            line.portFile = argv[++i];
        } else if (argument == "--secret-file" && hasValue) {
            line.secretFile = argv[++i];
        } else if (argument == "--world" && hasValue) {
            line.options.worldFile = argv[++i];
        } else if (argument == "--resources" && hasValue) {
            line.options.resourcesDirectory = argv[++i];
        } else if (argument == "--root" && hasValue) {
            line.options.rootPath = argv[++i];
        } else if (argument == "--asset-version" && hasValue) {
            if (!parseNumber(argv[++i], line.options.assetVersion)) line.error = "--asset-version needs a number";
        } else if (argument == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], line.options.seed)) line.error = "--seed needs a number";
        } else {
            line.error = "unknown argument: " + std::string(argument);
        }
        // The options read before the error stay in the result, so a caller has to look at the
        // error before using them.
        if (!line.error.empty()) return line;
    }
    return line;
}

const char* SandboxOptionsParser::usage() {
    return "usage: kiv_sandbox [--port-file FILE] [--secret-file FILE] [--world FILE] [--resources DIR]\n"
           "                   [--root PATH] [--asset-version N] [--seed N] [--plain-http]\n"
           "  --secret-file FILE  the game server's signing secret (default: the build's setting,\n"
           "                      the one the client signs with)\n"
           "  --port-file FILE    write where the servers listen (kiv_host --servers FILE reads it)\n"
           "  --world FILE        keep the world (players, guilds, rooms) in this SQLite file, every\n"
           "                      change written before it is answered; a new file is seeded (default:\n"
           "                      the world lives in memory and is gone when the program ends)\n"
           "  --resources DIR     the tree served under assets/ (default: the packaged resources)\n"
           "  --root PATH         the game server's root path (default /v2.0)\n"
           "  --asset-version N   the latest asset version the version check names (default 1)\n"
           "  --seed N            the seed of the gacha draws of a new world (default 1)\n"
           "  --plain-http        serve the game and asset servers without TLS\n"
           "standard input takes \"switch PATH STATUS|drop|slow S|broken|body N|needs_login|off\" lines, which make\n"
           "a path of the game or asset server fail; the end of the input does not stop the servers\n";
}

// A missing file, an empty one and a malformed secret all give the same empty string, so the
// caller cannot tell them apart.
std::string SandboxOptionsParser::readSecret(const std::string& path) {
    std::ifstream file(path);
    std::string secret;
    if (!file || !std::getline(file, secret)) return "";
    // The line break is already stripped by getline, but a carriage return before it would count
    // as a 41st character and be refused.
    if (secret.size() != 40) return "";
    for (char c : secret) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return "";
    }
    return secret;
}

}  // namespace sandbox
