#pragma once

// Prints `ratio NAME VALUE` lines: the time per iteration of one benchmark over another's, both
// measured in the same run. The ratio lines come last, each alone on its line; the table before
// them is printed without colour codes, so that nothing stands before a ratio line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps the time per iteration of each benchmark for the ratio lines.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
public:
    TimeKeepingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) realTime[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realTime;
};

// One ratio line: the time of `numerator` over that of `denominator`.
struct Ratio {
    const char* name;
    std::string numerator;
    std::string denominator;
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
    std::printf("ratio %s %.3f\n", ratio.name, top->second / bottom->second);
    return true;
}

// Runs the benchmarks the command line selects, then prints the ratio lines; non-zero when one
// of them could not be computed.
inline int runAndPrintRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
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
                            const char* denominator) {
    return runAndPrintRatios(argc, argv, {Ratio{ratioName, numerator, denominator}});
}

}  // namespace bench
