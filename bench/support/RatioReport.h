#pragma once

// Prints `ratio NAME VALUE` lines: the time per iteration of one benchmark over another's, both
// measured in the same run. The ratio lines come last, each alone on its line; the table before
// them is printed without colour codes, so that nothing stands before a ratio line.
//
// On a machine shared with other work the speed of the whole machine swings for seconds at a
// time, and a burst of load can fall on one side of a ratio alone. A benchmark that asks for
// turns runs every selected benchmark once a turn, in a random order within the turn, so that
// the two sides of a ratio run back to back under the same conditions; each turn gives its own
// ratio, and the median turn's is printed. `--benchmark_repetitions=N` on the command line
// overrides the number of turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps the time per iteration of each benchmark in each turn, and each one's least time.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
public:
    TimeKeepingReporter() : ConsoleReporter(OO_Tabular) {}

    bool ReportContext(const Context& context) override {
        if (contextShown_) return true;
        contextShown_ = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double time = run.GetAdjustedRealTime();
            turn_[run.benchmark_name()] = time;
            const auto [kept, first] = realTime.emplace(run.benchmark_name(), time);
            if (!first) kept->second = std::min(kept->second, time);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void endTurn() {
        if (!turn_.empty()) turns.push_back(std::move(turn_));
        turn_.clear();
    }

    std::map<std::string, double> realTime;           // least time of each benchmark
    std::vector<std::map<std::string, double>> turns;  // each turn's time of each benchmark

private:
    bool contextShown_ = false;
    std::map<std::string, double> turn_;
};

// One ratio line: the time of `numerator` over that of `denominator`, or over the floor when the
// denominator's time is below it (a bound that no run can beat, in the benchmarks' time unit).
struct Ratio {
    const char* name;
    std::string numerator;
    std::string denominator;
    double denominatorFloor = 0;
};

// The ratio of each turn in which both sides ran.
inline std::vector<double> turnRatios(const TimeKeepingReporter& reporter, const Ratio& ratio) {
    std::vector<double> ratios;
    for (const auto& turn : reporter.turns) {
        const auto top = turn.find(ratio.numerator);
        const auto bottom = turn.find(ratio.denominator);
        if (top == turn.end() || bottom == turn.end() || top->second <= 0 || bottom->second <= 0) continue;
        ratios.push_back(top->second / std::max(bottom->second, ratio.denominatorFloor));
    }
    return ratios;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Prints each ratio's turns on a line of its own, then the ratio lines; false when a side of one
// of them did not run.
inline bool printRatios(const TimeKeepingReporter& reporter, std::initializer_list<Ratio> ratios) {
    std::vector<std::vector<double>> perRatio;
    bool printed = true;
    for (const Ratio& ratio : ratios) {
        perRatio.push_back(turnRatios(reporter, ratio));
        if (perRatio.back().empty()) {
            std::fprintf(stderr, "no ratio %s: %s or %s did not run\n", ratio.name, ratio.numerator.c_str(),
                         ratio.denominator.c_str());
            printed = false;
            continue;
        }
        std::printf("%s by turn:", ratio.name);
        for (const double value : perRatio.back()) std::printf(" %.3f", value);
        std::printf("\n");
    }
    auto values = perRatio.begin();
    for (const Ratio& ratio : ratios) {
        if (!values->empty()) std::printf("ratio %s %.3f\n", ratio.name, median(*values));
        ++values;
    }
    std::fflush(stdout);
    return printed;
}

inline bool printRatio(const TimeKeepingReporter& reporter, const Ratio& ratio) {
    return printRatios(reporter, {ratio});
}

// The number of turns: `turns`, or the one `--benchmark_repetitions=N` names, which is taken off
// the command line (each turn runs every benchmark once).
inline int takeTurnsFromCommandLine(std::vector<char*>& args, int turns) {
    const std::string flag = "--benchmark_repetitions=";
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (std::string(*arg).rfind(flag, 0) != 0) continue;
        turns = std::max(1, std::atoi(*arg + flag.size()));
        args.erase(arg);
        break;
    }
    return turns;
}

// Initializes the benchmark library with the command line and runs the benchmarks it selects,
// `turns` times (see above), into `reporter`.
inline void runTurns(int argc, char** argv, TimeKeepingReporter& reporter, int turns) {
    static std::vector<char*> args;
    static std::string interleaving = "--benchmark_enable_random_interleaving=true";
    args.assign(argv, argv + argc);
    turns = takeTurnsFromCommandLine(args, turns);
    if (turns > 1) args.push_back(interleaving.data());
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    for (int turn = 0; turn < turns; ++turn) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.endTurn();
    }
    std::cout.flush();
}

// Runs the benchmarks the command line selects, then prints the ratio lines; non-zero when one
// of them could not be computed. With turns above 1 the sides take turns (see above).
inline int runAndPrintRatios(int argc, char** argv, std::initializer_list<Ratio> ratios, int turns = 1) {
    TimeKeepingReporter reporter;
    runTurns(argc, argv, reporter, turns);
    const bool printed = printRatios(reporter, ratios);
    benchmark::Shutdown();
    return printed ? 0 : 1;
}

inline int runAndPrintRatio(int argc, char** argv, const char* ratioName, const char* numerator,
                            const char* denominator, int turns = 1) {
    return runAndPrintRatios(argc, argv, {Ratio{ratioName, numerator, denominator}}, turns);
}

}  // namespace bench
