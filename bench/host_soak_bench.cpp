// The desktop host over many screen moves, as a person plays it at scripts/play: kiv_sandbox
// alone, and the real kiv_host of the same build against the servers it names, driven by its
// commands on its standard input. From home, 1,000 moves go round the units menu, its deck and
// unit list, and the notices with one notice opened, ten moves a round that ends on home. The
// host's resident memory (from /proc) is read on home every 100 moves; after the last move the
// host stays idle on home and its CPU time is read over a span. Prints the resident memory
// after each hundred moves, then `ratio host_rss_1000_vs_100_moves VALUE` (the memory after
// 1,000 moves over that after 100) and `ratio host_idle_cpu VALUE` (CPU seconds per second).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/support/HostProcess.h"
#include "tests/support/SandboxProcess.h"

namespace {

using testsupport::HostProcess;

constexpr int kFewMoves = 100;
constexpr int kManyMoves = 1000;
constexpr double kMoveSeconds = 30;
constexpr double kReachHomeSeconds = 120;
// Lets the screen that was left go before memory is read.
constexpr auto kSettle = std::chrono::milliseconds(500);
constexpr auto kIdleSpan = std::chrono::seconds(10);

struct Move {
    const char* command;
    const char* screen;
};

// One round from home back to home.
const Move kRound[] = {
    {"tap monsterMenuItem", "MonsterMenuLayer"}, {"tap deckLabel", "MonsterDeckLayer"},
    {"tap backButton", "MonsterMenuLayer"},      {"tap boxLabel", "MonsterBoxLayer"},
    {"tap backButton", "MonsterMenuLayer"},      {"back", "HomeLayer"},
    {"tap infoButton", "InfoListLayer"},         {"tap detailButton", "InfoDetailLayer"},
    {"back", "InfoListLayer"},                   {"tap closeButton", "HomeLayer"},
};
constexpr int kRoundMoves = static_cast<int>(std::size(kRound));
static_assert(kFewMoves % kRoundMoves == 0 && kManyMoves % kRoundMoves == 0, "memory is read on home");

// Sends the commands and waits for the host's report of the screen after them.
bool reach(HostProcess& host, const std::string& commands, const std::string& screen, double seconds) {
    const std::size_t from = host.outputSoFar().size();
    return host.send(commands) && host.awaitOutput("screen: " + screen + "\n", seconds, from);
}

// The way home from a fresh data directory: the host's own command, which takes the servers'
// returning player over on a new device and closes the login bonuses on the way.
bool reachHome(HostProcess& host) { return reach(host, "home", "HomeLayer", kReachHomeSeconds); }

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// User and system CPU seconds of every thread of the process.
double cpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the name in parentheses, from the third (state) on; utime and stime are
    // the 14th and 15th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int index = 3; index < 14; ++index) fields >> field;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double idleCpuShare(pid_t pid) {
    std::this_thread::sleep_for(kSettle);
    const auto start = std::chrono::steady_clock::now();
    const double cpuAtStart = cpuSeconds(pid);
    std::this_thread::sleep_for(kIdleSpan);
    const double cpu = cpuSeconds(pid) - cpuAtStart;
    return cpu / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Plays the moves; the resident memory on home after each hundred, or empty when a move failed.
std::vector<long> playMoves(HostProcess& host) {
    std::vector<long> resident;
    for (int move = 1; move <= kManyMoves; ++move) {
        const Move& next = kRound[(move - 1) % kRoundMoves];
        if (!reach(host, std::string(next.command) + "\nwait " + next.screen, next.screen, kMoveSeconds)) {
            std::fprintf(stderr, "move %d (%s) did not reach %s\n", move, next.command, next.screen);
            return {};
        }
        if (move % kFewMoves != 0) continue;
        std::this_thread::sleep_for(kSettle);
        resident.push_back(residentKilobytes(host.pid()));
        std::printf("moves %4d  rss %ld KB\n", move, resident.back());
        std::fflush(stdout);
    }
    return resident;
}

}  // namespace

int main() {
    e2etest::TemporaryDirectory directory;
    testsupport::SandboxProcess sandbox(e2etest::buildProgram("sandbox", "kiv_sandbox").string(), directory.path());
    if (!sandbox.started()) {
        std::fprintf(stderr, "kiv_sandbox did not start: %s\n", sandbox.errorsSoFar().c_str());
        return 1;
    }
    HostProcess host(e2etest::buildProgram("host", "kiv_host").string(), directory.path(),
                     {"--servers", sandbox.serversFile().string()});
    if (!host.started() || !reachHome(host)) {
        std::fprintf(stderr, "the host did not reach home:\n%s\n%s\n", host.outputSoFar().c_str(),
                     host.errorsSoFar().c_str());
        return 1;
    }
    const std::vector<long> resident = playMoves(host);
    if (resident.empty()) return 1;
    const double idleCpu = idleCpuShare(host.pid());
    std::printf("idle on home: %.4f CPU seconds a second\n", idleCpu);
    std::printf("ratio host_rss_1000_vs_100_moves %.3f\n",
                static_cast<double>(resident.back()) / static_cast<double>(resident.front()));
    std::printf("ratio host_idle_cpu %.3f\n", idleCpu);
    std::fflush(stdout);
    host.finish();
    return 0;
}
