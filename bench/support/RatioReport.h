#pragma once

// Runs the program's benchmarks and prints one `ratio NAME VALUE` line: the time per iteration
// of one benchmark over another's, both measured in the same run.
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

inline int runAndPrintRatio(int argc, char** argv, const char* ratioName, const char* numerator,
                            const char* denominator) {
    benchmark::Initialize(&argc, argv);
    TimeKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double top = reporter.realTime[numerator];
    const double bottom = reporter.realTime[denominator];
    if (top > 0 && bottom > 0) std::printf("ratio %s %.3f\n", ratioName, top / bottom);
    benchmark::Shutdown();
    return top > 0 && bottom > 0 ? 0 : 1;
}

}  // namespace bench
