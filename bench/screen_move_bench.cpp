// A screen move from home, for every screen a layout name reaches today (bench/support/
// PackagedScreens.h finds them: each packaged layout whose class the loader registry switches on,
// read as a whole-window layer, that no other layout includes). On the manual clock, with the
// packaged layouts and images, the downloaded assets where the game keeps them and the game's
// own search paths, the whole sandbox in-process on loopback and its returning player signed in.
// One move, timed: `kiv::transitionTo(layout)` (the layout and its includes read, the nodes built,
// the caches purged), the frame whose scene change enters the screen while home leaves and is
// released, and the screen's first frame of timers, actions and timelines.
//
// The server's answers: what the client keeps (the masters, the player, the box, the decks) is
// fetched before anything is timed, by the sign-in and a first untimed visit to every screen
// (which prints how often each screen asked the game server). A request a screen still sends on
// entering (home, the notices, the tips, the power-up base, the login and the version check do)
// is built, signed and handed to a transfer thread inside the timed move and answered by the
// in-process sandbox as fast as it can; its answer is handled after the timed frames (untimed,
// until no activity indicator shows and nothing more arrives), before the untimed move back
// home, which settles the same way.
//
// Each screen moves several times a turn, turns in a random order (see RatioReport.h); a screen's
// figure is the median of its turns' mean move. `ratio screen_move_worst_vs_frame`: the slowest
// screen's figure against a frame of 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/PackagedScreens.h"
#include "bench/support/RatioReport.h"
#include "bench/support/ScreenMoveWorld.h"

namespace {

constexpr int kTurns = 7;
// Each move is followed by untimed settling and a move home (about 0.1 s together), so the
// number of moves bounds the run: 53 screens at 7 turns of 5 moves stay well inside 5 minutes.
constexpr int kMovesPerTurn = 5;
constexpr double kFrameMilliseconds = 16.7;

void moveFromHome(benchmark::State& state, bench::ScreenMoveWorld* world, const std::string& layoutName) {
    for (auto _ : state) {
        bench::ScreenMoveWorld::moveTo(layoutName);
        state.PauseTiming();
        bench::ScreenMoveWorld::settle();
        world->goHome();
        state.ResumeTiming();
    }
}

// Each screen's median over the turns, in milliseconds, printed with its turns; the slowest.
double printScreenFigures(const bench::TimeKeepingReporter& reporter, const std::vector<std::string>& screens) {
    double worst = 0;
    std::string worstName;
    for (const std::string& screen : screens) {
        std::vector<double> turns;
        for (const auto& turn : reporter.turns) {
            const auto time = turn.find(screen + "/iterations:" + std::to_string(kMovesPerTurn));
            if (time != turn.end()) turns.push_back(time->second);
        }
        if (turns.empty()) continue;
        const double median = bench::median(turns);
        std::printf("screen %s move %.3f ms, turns:", screen.c_str(), median);
        for (const double time : turns) std::printf(" %.3f", time);
        std::printf("\n");
        if (median > worst) {
            worst = median;
            worstName = screen;
        }
    }
    std::printf("slowest screen move: %s %.3f ms\n", worstName.c_str(), worst);
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    auto world = std::make_unique<bench::ScreenMoveWorld>();
    if (!world->ready()) {
        std::fprintf(stderr, "the returning player could not sign in and reach home\n");
        return 1;
    }
    const std::vector<std::string> screens = bench::packagedScreenNames();
    for (const std::string& screen : screens) {
        // The first visit fetches what the client keeps, and fills the caches a move finds.
        world->world().dropKeptRequests();
        bench::ScreenMoveWorld::moveTo(screen);
        bench::ScreenMoveWorld::settle();
        const std::size_t asked = world->world().sandbox().game().requests().size();
        std::printf("screen %s asked the game server %zu times in its first visit\n", screen.c_str(), asked);
        world->goHome();
        benchmark::RegisterBenchmark(screen.c_str(), moveFromHome, world.get(), screen)
            ->Iterations(kMovesPerTurn)
            ->Unit(benchmark::kMillisecond);
    }
    bench::TimeKeepingReporter reporter;
    bench::runTurns(argc, argv, reporter, kTurns);
    std::fflush(stdout);
    const double worst = printScreenFigures(reporter, screens);
    benchmark::Shutdown();
    world.reset();
    if (worst <= 0) return 1;
    std::printf("ratio screen_move_worst_vs_frame %.3f\n", worst / kFrameMilliseconds);
    return 0;
}
