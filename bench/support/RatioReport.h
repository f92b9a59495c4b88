#pragma once

// Prints `ratio NAME VALUE` lines: the time per iteration of one benchmark over another's, both
// measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps the time per iteration of each benchmark for the ratio line.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) realTime[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realTime;
};

// Prints `ratio NAME VALUE` for the time of `numerator` over that of `denominator`; false when
// either did not run.
inline bool printRatio(const TimeKeepingReporter& reporter, const char* ratioName, const std::string& numerator,
                       const std::string& denominator) {
    const auto top = reporter.realTime.find(numerator);
    const auto bottom = reporter.realTime.find(denominator);
    if (top == reporter.realTime.end() || bottom == reporter.realTime.end() || top->second <= 0 ||
        bottom->second <= 0) {
        return false;
    }
    std::printf("ratio %s %.3f\n", ratioName, top->second / bottom->second);
    return true;
}

inline int runAndPrintRatio(int argc, char** argv, const char* ratioName, const char* numerator,
                            const char* denominator) {
    benchmark::Initialize(&argc, argv);
    TimeKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool printed = printRatio(reporter, ratioName, numerator, denominator);
    benchmark::Shutdown();
    return printed ? 0 : 1;
}

}  // namespace bench
