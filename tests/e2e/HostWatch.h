#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/DumpedTree.h"
#include "tests/support/HostProcess.h"

// Watching a host talked to through pipes: its screen reports, its log and its dumped tree.
namespace e2etest {

constexpr double kScreenReportSeconds = 30;

// Waits for the host to report the screen after the offset, then moves the offset past that
// report, so that the next wait finds only a later one.
inline bool reachScreen(testsupport::HostProcess& host, std::size_t& searchedFrom, const std::string& screen,
                        double seconds = kScreenReportSeconds) {
    const std::string line = "screen: " + screen + "\n";
    if (!host.awaitOutput(line, seconds, searchedFrom)) return false;
    searchedFrom = host.outputSoFar().find(line, searchedFrom) + 1;
    return true;
}

// How often the part occurs in the text, overlapping occurrences included.
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Dumps the host's tree again every 0.2 s until the condition holds of it; false after the time.
inline bool lookUntil(testsupport::HostProcess& host, const std::function<bool(const testsupport::DumpedTree&)>& condition,
                      double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition(testsupport::DumpedTree::parse(host.dump()))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

}  // namespace e2etest
