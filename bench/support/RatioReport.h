#pragma once

// Prints `ratio NAME VALUE` lines: the time per iteration of one benchmark over another's, both
// measured in the same run. The ratio lines come last, each alone on its line; the table before
// them is printed without colour codes, so that nothing stands before a ratio line.
//
// On a machine shared with other work a burst of load can fall on one side of a ratio alone. A
// benchmark that asks for turns runs each side that many times, the sides taking turns in a
// random order, and keeps each side's least time: the run the rest of the machine disturbed
// least. `--benchmark_repetitions=N` on the command line overrides the number of turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps the least time per iteration of each benchmark over its repetitions for the ratio lines.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
public:
    TimeKeepingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto [kept, first] = realTime.emplace(run.benchmark_name(), run.GetAdjustedRealTime());
            if (!first) kept->second = std::min(kept->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realTime;
};

// One ratio line: the time of `numerator` over that of `denominator`, or over the floor when the
// denominator's time is below it (a bound that no run can beat, in the benchmarks' time unit).
struct Ratio {
    const char* name;
    std::string numerator;
    std::string denominator;
    double denominatorFloor = 0;
};

// Prints the line; false when either benchmark did not run.
inline bool printRatio(const TimeKeepingReporter& reporter, const Ratio& ratio) {
    const auto top = reporter.realTime.find(ratio.numerator);
    const auto bottom = reporter.realTime.find(ratio.denominator);
    if (top == reporter.realTime.end() || bottom == reporter.realTime.end() || top->second <= 0 ||
        bottom->second <= 0) {
        std::fprintf(stderr, "no ratio %s: %s or %s did not run\n", ratio.name, ratio.numerator.c_str(),
                     ratio.denominator.c_str());
        return false;
    }
    std::printf("ratio %s %.3f\n", ratio.name, top->second / std::max(bottom->second, ratio.denominatorFloor));
    return true;
}

// The command line with `turns` interleaved repetitions added, unless it names its own.
inline std::vector<char*> withTurns(int argc, char** argv, int turns) {
    static std::string repetitions;
    static std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    const bool named = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::string(arg).rfind("--benchmark_repetitions", 0) == 0;
    });
    if (turns > 1 && !named) {
        repetitions = "--benchmark_repetitions=" + std::to_string(turns);
        args.push_back(repetitions.data());
        args.push_back(interleaving.data());
    }
    args.push_back(nullptr);
    return args;
}

// Runs the benchmarks the command line selects, then prints the ratio lines; non-zero when one
// of them could not be computed. With turns above 1 the sides take turns (see above).
inline int runAndPrintRatios(int argc, char** argv, std::initializer_list<Ratio> ratios, int turns = 1) {
    std::vector<char*> args = withTurns(argc, argv, turns);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    TimeKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.flush();
    bool printed = true;
    for (const Ratio& ratio : ratios) printed = printRatio(reporter, ratio) && printed;
    std::fflush(stdout);
    benchmark::Shutdown();
    return printed ? 0 : 1;
}

inline int runAndPrintRatio(int argc, char** argv, const char* ratioName, const char* numerator,
                            const char* denominator, int turns = 1) {
    return runAndPrintRatios(argc, argv, {Ratio{ratioName, numerator, denominator}}, turns);
}

}  // namespace bench
