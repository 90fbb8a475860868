// One move decision on the empty 19x19 board, with one worker and with as many workers as
// the machine has hardware threads: prints the simulations per second of each.
//   tuq_genmove_bench [seconds per move, default 5]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "Tuq.h"
#include "api/TuqEngine.h"

int main(int argc, char** argv)
{
    const float seconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 5.0f;
    const int hardware = std::max(1u, std::thread::hardware_concurrency());

    // The engine's log lines go to a buffer; this program prints its own summary.
    std::ostringstream log;
    std::streambuf* saved = std::cerr.rdbuf(log.rdbuf());
    TuqInitialize(nullptr);
    TuqEngine* engine = TuqGetEngine();
    // Only the time limit ends the search.
    engine->player.searcher->earlyStop = false;

    std::vector<int> counts = {1};
    if (hardware > 1)
        counts.push_back(hardware);
    std::vector<float> rates;
    for (int threads : counts) {
        TuqSetBoardSize(19);
        TuqClearBoard();
        TuqSetNumberOfThreads(threads);
        TuqSetNumberOfSimulations(2000000000);
        TuqSetMaxTime(seconds);
        int move = 0;
        bool resign = false;
        float gamesPerSecond = 0.0f;
        engine->player.GenMove(move, 2, 12345, &resign, &gamesPerSecond);
        rates.push_back(gamesPerSecond);
    }
    std::cerr.rdbuf(saved);

    std::printf("genmove on the empty 19x19 board, %.1f s per move\n", seconds);
    for (size_t i = 0; i < counts.size(); ++i)
        std::printf("  %2d thread%s: %10.0f simulations/s\n", counts[i], counts[i] == 1 ? " " : "s", rates[i]);
    return 0;
}
