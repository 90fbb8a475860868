// Complete games of the engine against itself, driven through the exported functions only,
// as the program drives them: start the thinking, poll it, read the move and play it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "TreeTestHelpers.h"
#include "Tuq.h"

namespace {

using namespace std::chrono_literals;

struct GameResult {
    int moves = 0;
    int passes = 0;
    bool resigned = false;
    bool ended = false;
};

// A candidate of the last search as the analysis export shows it; x is -3 for the pass and
// -4 for an empty slot.
struct Candidate {
    int x = 0, y = 0;
};

Candidate TopMove(int i)
{
    Candidate c;
    int visits;
    float rate;
    TuqGetTopMoveInfo(i, c.x, c.y, visits, rate, nullptr, 0);
    return c;
}

// One game on an empty board of the given size; every move the engine chooses must be legal.
// With few simulations the game's length is chance: two workers share each search, so even
// a fixed seed would not fix their order, and a search whose playouts all lose ranks the pass
// first. What holds for every game is checked instead: the move read is the one the search
// chose, and in the opening (where the engine never judges the game over) a pass is the
// search's own top candidate and there is no resignation.
GameResult PlayGame(int size, int simulations, int threads)
{
    TuqStopThinking();
    TuqSetBoardSize(size);
    TuqSetKomi(7.5f);
    TuqClearBoard();
    TuqSetNumberOfThreads(threads);
    TuqSetNumberOfSimulations(simulations);
    TuqSetMaxTime(60.0f);

    GameResult result;
    int consecutivePasses = 0;
    // A bound far above any real game: reaching it means the engine never ends its games.
    const int maxMoves = 3 * size * size;
    const int openingLength = size * size / 5 + 10;
    while (result.moves < maxMoves) {
        const int color = TuqGetNextColor();
        const bool opening = TuqGetHistorySize() < openingLength;
        TuqStartThinking(color);
        while (TuqIsThinking()) {
            int x, y, visits;
            float rate;
            char pv[64];
            TuqGetTopMoveInfo(0, x, y, visits, rate, pv, sizeof pv);
            std::this_thread::sleep_for(1ms);
        }
        int x = 0, y = 0;
        bool pass = false, resign = false;
        TuqReadGeneratedMove(x, y, pass, resign);
        TuqGetBestMoveRate();
        ++result.moves;
        const Candidate first = TopMove(0);
        const Candidate second = TopMove(1);
        if (resign) {
            EXPECT_FALSE(opening) << "resigned at move " << result.moves;
            result.resigned = true;
            result.ended = true;
            break;
        }
        if (pass) {
            EXPECT_LT(x, 0);
            if (opening) {
                EXPECT_EQ(first.x, -3) << "pass at move " << result.moves << " that the search did not rank first";
            }
            TuqPass(color);
            ++result.passes;
            if (++consecutivePasses == 2) {
                result.ended = true;
                break;
            }
            continue;
        }
        consecutivePasses = 0;
        // The best candidate, or the second one in place of a pass that the score does not justify.
        const Candidate& chosen = first.x == -3 ? second : first;
        EXPECT_TRUE(x == chosen.x && y == chosen.y)
            << "move " << result.moves << " at " << x << "," << y << " is not the search's choice " << chosen.x
            << "," << chosen.y;
        EXPECT_TRUE(TuqIsLegal(x, y, color)) << "move " << result.moves << " at " << x << "," << y;
        if (!TuqPlay(x, y, color)) {
            ADD_FAILURE() << "refused move " << result.moves << " at " << x << "," << y;
            break;
        }
    }
    TuqStopThinking();
    EXPECT_FALSE(TuqIsThinking());
    return result;
}

class SelfPlay : public ::testing::Test {
protected:
    void SetUp() override { TuqInitialize(nullptr); }
};

TEST_F(SelfPlay, NineByNineGamesEndByPassesOrResignation)
{
    Watchdog watchdog(600s);
#ifdef TUQ_SANITIZED
    const int games = 1;
    const int simulations = 16;
#else
    const int games = 2;
    const int simulations = 60;
#endif
    for (int game = 0; game < games; ++game) {
        const GameResult result = PlayGame(9, simulations, game % 2 == 0 ? 2 : 1);
        EXPECT_TRUE(result.ended) << "game " << game << " still running after " << result.moves << " moves";
    }
}

// Only in release builds: a game of some hundred moves or more, each with its own search. Most
// of its time is spent waiting for the workers of those searches to report their end.
#ifndef TUQ_SANITIZED
TEST_F(SelfPlay, NineteenByNineteenGameEndsByPassesOrResignation)
{
    Watchdog watchdog(600s);
    const GameResult result = PlayGame(19, 12, 2);
    EXPECT_TRUE(result.ended) << "still running after " << result.moves << " moves";
}
#endif

}  // namespace
