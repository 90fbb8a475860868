// Runs a fixed number of seeded playouts from the benchmark's start positions and prints the
// rate: a small deterministic load for instruction counters and profilers.
//   tuq_playout_driver SIZE OPENING RUNS
// OPENING 0 runs from the empty board; otherwise from 8 positions after SIZE*SIZE/3 random moves.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "TestPositions.h"
#include "board/TuqBoard.h"
#include "playout/LastGoodReply.h"
#include "playout/Playout.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SIZE OPENING RUNS\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[1]);
    const bool midgame = std::atoi(argv[2]) != 0;
    const int runs = std::atoi(argv[3]);
    std::vector<TuqBoard> roots;
    if (midgame) {
        for (unsigned seed = 0; seed < 8; ++seed)
            roots.push_back(MidgamePosition(size, size * size / 3, 100 + seed));
    } else {
        roots.push_back(EmptyBoard(size));
        roots.back().territoryScoring = true;
    }
    ClearLastGoodReply();
    TuqBoard board(roots[0]);
    Playout playout(&board, 12345);
    long moves = 0;
    uint64_t check = 0;
    // Processor time: the machine may be shared.
    const std::clock_t start = std::clock();
    for (int run = 0; run < runs; ++run) {
        board.position = roots[run % roots.size()].position;
        playout.Run();
        moves += playout.steps;
        check = check * 31 + board.position.hash + static_cast<uint64_t>(playout.score * 2);
    }
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("%d runs, %.1f moves/run, %.0f playouts/s, check %016llx\n", runs,
                static_cast<double>(moves) / runs, runs / seconds, static_cast<unsigned long long>(check));
    return 0;
}
