/*
 * Wraps a board, its game info and a player searching on them. A mutex guards the thinking, resign
 * and generated-move fields that the thinking thread shares with callers. A process-wide pointer
 * holds the current engine, and helper functions convert between (x, y) and board point numbers.
 */
#include "api/TuqEngine.h"

#include <ctime>

#include "playout/PatternTables.h"

namespace {

// Set and replaced only through TuqExchangeEngine.
TuqEngine* g_engine = nullptr;

}  // namespace

TuqEngine::TuqEngine(int nodeCount) : player(&gameInfo, &game, nodeCount)
{
    // Each thinking draws its workers' seed from the calendar time.
    player.generator.seed(static_cast<uint32_t>(std::time(nullptr)));
    // The engine's game counts territory and prisoners.
    game.territoryScoring = true;
    // The pattern tables' instance is obtained before the player is initialised.
    PatternTables::Instance();
    player.Init();
}

void TuqEngine::SetThinking(bool value)
{
    // Notified under the lock: the thinking thread touches nothing of the engine once the
    // flag is false and the lock released.
    std::lock_guard<std::mutex> lock(mutex);
    thinking = value;
    if (!value)
        thinkingEnded.notify_all();
}

void TuqEngine::SetResign(bool value)
{
    std::lock_guard<std::mutex> lock(mutex);
    resign = value;
}

int TuqEngine::GetGeneratedMove()
{
    std::lock_guard<std::mutex> lock(mutex);
    return generatedMove;
}

void TuqEngine::SetBoardSize(int size)
{
    game.size = size;
    game.handicap = 0;
    game.Clear();
    gameInfo.Reset();
    ResetSearch();
}

void TuqEngine::ClearBoard()
{
    game.Clear();
    ResetSearch();
}

void TuqEngine::ResetGame()
{
    gameInfo.Reset();
    // The fresh board is default-constructed, so territory scoring has to be set again on the next
    // line.
    game = TuqBoard();
    game.territoryScoring = true;
    {
        std::lock_guard<std::mutex> lock(mutex);
        generatedMove = 0;
        thinking = false;
        resign = false;
    }
    // The search limits go back to 1000 simulations, 60 seconds and one thread.
    player.simulations = 1000;
    player.maxTime = 60.0f;
    player.ClearStopRequest();
    // SetNumberOfThreads is called only when the thread count is not already 1.
    if (player.searcher->threads != 1)
        player.SetNumberOfThreads(1);
    ResetSearch();
}

void TuqEngine::ResetSearch()
{
    player.Reset();
}

TuqEngine* TuqGetEngine()
{
    return g_engine;
}

// Returns the previous engine without destroying it, so the caller keeps ownership of both
// engines.
TuqEngine* TuqExchangeEngine(TuqEngine* engine)
{
    TuqEngine* previous = g_engine;
    g_engine = engine;
    return previous;
}

int PointFromXY(const TuqBoard& board, int x, int y)
{
    int n = board.size;
    if (x < 0 || x >= n || y < 0 || y >= n)
        return POINT_NONE;
    // (n − y) turns y, which counts from the top, into a row counted from the bottom, so a point
    // lower on the board gets a smaller number. Coordinates outside the board give POINT_NONE.
    return x + (n - y) * BOARD_STRIDE + 73;
}

void XYFromPoint(const TuqBoard& board, int p, int& x, int& y)
{
    // No range check is made, so p is taken to be a point on this board.
    x = p % BOARD_STRIDE - 4;
    y = board.size - p / BOARD_STRIDE + 3;
}
