#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "board/TuqBoard.h"
#include "board/TuqGameInfo.h"
#include "search/TuqPlayer.h"

// The one engine object behind the exported functions: the live game, its information,
// the player with its searcher, and the results of the last search under the engine mutex.
class TuqEngine {
public:
    TuqGameInfo gameInfo;
    TuqBoard game;
    TuqPlayer player;
    // The engine mutex guards the generated move and the two flags, nothing else.
    std::mutex mutex;
    std::condition_variable thinkingEnded;   // the thinking flag turned false
    int generatedMove = 0;   // 0 none yet, 1 pass, else a board point
    // Set under the lock; also read without it by the exports that change the game: only the
    // caller sets it true, and the thread's last reads of the game come before it turns false,
    // so that a false read lets the game change and a true one stops the thinking first.
    std::atomic<bool> thinking{false};
    bool resign = false;

    // nodeCount: the node pool of the search (smaller in tests).
    explicit TuqEngine(int nodeCount = TuqTree::DEFAULT_NODE_COUNT);
    TuqEngine(const TuqEngine&) = delete;
    TuqEngine& operator=(const TuqEngine&) = delete;

    void SetThinking(bool value);
    void SetResign(bool value);
    int GetGeneratedMove();

    // New board size: handicap 0, a cleared board, fresh game information and search.
    void SetBoardSize(int size);
    // Empties the board (size, komi and handicap count stay) and starts a fresh search.
    void ClearBoard();

    // Test support: puts the game, its information and the search results back into the
    // state of a freshly constructed engine without freeing the engine.
    void ResetGame();

private:
    // Drops the search tree and the reply tables of earlier searches.
    void ResetSearch();
};

// The global engine: null until TuqInitialize.
TuqEngine* TuqGetEngine();

// Test support: installs another engine (or null) as the global one and returns the previous.
TuqEngine* TuqExchangeEngine(TuqEngine* engine);

// Export point mapping: (x, y) from the top left to a point, 0 when off the board.
int PointFromXY(const TuqBoard& board, int x, int y);
// The inverse; a pass reads as (-3, size + 3) and point 0 as (-4, size + 3).
void XYFromPoint(const TuqBoard& board, int p, int& x, int& y);
