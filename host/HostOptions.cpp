/*
 * Reads the arguments from left to right into a HostOptions and holds the help text. Parsing
 * prints nothing and ends no process: a mistake is put into error and help is just a flag, so the
 * caller decides what follows from them. The first mistake stops the pass, and the options read
 * before it keep their values.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <string_view>

HostOptions HostOptions::parse(int argc, char** argv) {
    HostOptions options;
    // Starts at 1 because argv[0] is the program's name. An option with a value moves i on itself,
    // so the value is not read again as an argument.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            // The pass goes on after this, so "--help --other" sets both help and error.
            options.help = true;
        } else if (argument == "--frames" && i + 1 < argc) {
            // The condition above has checked that a value follows, so ++i stays within argv. A
            // "--frames" at the very end fails that condition and is reported by the last branch
            // as an unknown argument.
            const std::string_view count = argv[++i];
            long frames = 0;
            // from_chars skips no leading spaces, takes no plus sign and stops at the first
            // character that is not part of the number. For "12x" it reports success with end at
            // the x.
            const auto [end, status] = std::from_chars(count.data(), count.data() + count.size(), frames);
            // All three tests are needed: the status catches empty text, text without a number and
            // a count too large for a long; the end catches "12x"; and the sign catches "-1",
            // which parses well.
            if (status != std::errc() || end != count.data() + count.size() || frames < 0) {
                options.error = "--frames needs a count of zero or more";
                return options;
            }
            // Zero is a set value here and differs from no value at all. When the option is
            // repeated, the last count stands.
            options.frames = frames;
        } else if (argument == "--servers" && i + 1 < argc) {
            // Any text is taken as the file's name, even one that looks like an option: "--servers
            // --frames 5" stores "--frames" and then stops at "5" as unknown. The file is not
            // opened here.
            options.serversFile = argv[++i];
        } else {
            options.error = "unknown argument: " + std::string(argument);
            return options;
        }
    }
    return options;
}

// The adjacent literals join into one string, so every printed line needs its own \n. The pointer
// stays valid for the whole run and the caller must not free it.
const char* HostOptions::usage() {
    return "usage: kiv_host [--frames N] [--servers FILE]\n"
           "  --frames N       run N frames, then exit, whatever standard input does\n"
           "  --servers FILE   play against the servers the file names (kiv_sandbox --port-file);\n"
           "                   without it, against a sandbox started in the host\n"
           "commands on standard input, one a line, in order (blank lines and lines led by # are\n"
           "skipped); a command that waits holds the next, and one that gives up exits with status 3:\n"
           "  tap X Y          touch the screen at X, Y (design points, origin bottom left); tap,\n"
           "                   type and back hold while a timeline of the screen plays (looping\n"
           "                   ones aside)\n"
           "  tap NAME [I]     touch the front-most visible node of that member or layout name (or\n"
           "                   the I-th from 0, top to bottom, then left to right) once it takes the\n"
           "                   touch; after 30 seconds \"tap: NAME not found\" (or \"not accepted\");\n"
           "                   a NAME a/b is a node b held by a node a\n"
           "  drag NAME DX DY [S]\n"
           "                   put a finger down on NAME's centre (held as tap NAME is), move it by\n"
           "                   DX, DY design points over S seconds (0.3 by default, at most 60) and\n"
           "                   lift it; drag NAME 0 0 1 holds the finger still for a second\n"
           "  type NAME TEXT   type TEXT into the edit box under NAME in place of its text, then press\n"
           "                   return; on a node without one, tap it and answer the text input it\n"
           "                   opens with TEXT\n"
           "  pick N           choose the N-th entry (from 0) of the list picker shown, once one shows;\n"
           "                   after 30 seconds \"pick: no picker shown\"\n"
           "  time HH MM       answer the time picker shown with that time, once one shows;\n"
           "                   after 30 seconds \"time: no time picker shown\"\n"
           "  wait NAME [S]    hold until the screen or popup NAME is shown with input on; after S\n"
           "                   seconds (default 30) \"wait: NAME not reached\"\n"
           "  expect TEXT [S]  hold until a visible label contains TEXT and print \"shown: TEXT\";\n"
           "                   after S seconds (default 30) \"expect: TEXT not shown\"\n"
           "  sleep S          run S seconds of frames\n"
           "  home             sign in (the saved account, or the servers' returning player through\n"
           "                   the take-over) and hold until the home screen stands\n"
           "  stage STAGE      sign in when this run has not and walk the adventure screens to its entry\n"
           "  battle STAGE     stage STAGE, then enter the battle with the current deck\n"
           "  guild NAME       sign in when this run has not and found a guild led by the player\n"
           "  back             press the back key, once no activity indicator swallows it\n"
           "  debug enemy|layouts|materials|bridge\n"
           "                   open a developer screen (a build with KIV_DEVELOPER_SCREENS only)\n"
           "  bg, fg           send the game to the background, bring it back\n"
           "  dump             print the node tree of the screen\n"
           "  switch PATH STATUS|drop|slow SECONDS|broken|body N|needs_login|off\n"
           "                   make the host's sandbox fail a path (\"*\" for every game-server path)\n"
           "  switch battle drop|silent|broken|refuse S|die|off\n"
           "                   make the host's sandbox's battle server fail for the host's player\n"
           "  switch room drop|silent|broken|refuse S|go S|dissolve|off\n"
           "                   make the host's sandbox's party-room server fail for the host's player\n"
           "  switch chat drop|down S|off\n"
           "                   cut the host's sandbox's chat connections, or refuse new ones for S seconds\n";
}
