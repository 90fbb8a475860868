#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "board/PointList.h"
#include "board/TuqBoard.h"
#include "search/TuqSearcher.h"

struct TuqGameInfo;

// One candidate of the last search as the analysis exports show it.
struct TopMoveInfo {
    int move = 0;                       // point code; 0 none, 1 pass
    uint32_t visits = 0;
    float winRate = 0.0f;               // wins / visits; 0 without visits
    std::string principalVariation;     // up to 10 moves, separated by blanks
};

// Turns a search into a move: sets the limits from its settings or the game clock, decides
// whether to pass without searching, runs the search, reports it to the engine log, and
// chooses between the best candidate, resignation and an end-of-game pass. It also answers
// the candidate and ownership questions of the analysis exports.
//
// Runs on one thread at a time: the thinking thread, or the caller of the warm-up or of the
// territory export. Only StopSearch, InterruptSearch, RequestStop, IsSearching and TopMove
// may be called from another thread while it searches.
class TuqPlayer {
public:
    // Most workers a search may have: a slice of the node pool must stay far above the
    // children of one expansion.
    static constexpr int MAX_THREADS = 64;

    std::shared_ptr<TuqSearcher> searcher;
    TuqGameInfo* gameInfo;              // the owner's game information: the clock fields
    TuqBoard* game;                     // the live game
    bool useTimeSettings = true;        // with time control on, limits come from the clock
    bool honourByoYomi = true;          // a move may use the byo-yomi period less the margin
    bool ponder = false;                // search in the background after the engine's move
    int resignLevel = 1;                // 0 never; 1 on a low win rate when also far behind; 2 on the rate alone
    bool writeDump = false;             // the tree to "Dump.sgf" after each search
    // The two settings the exports change; atomics, so that a setter racing a running
    // decision is harmless (it takes effect at the next one).
    std::atomic<int> simulations{1000}; // simulation cap without time control
    std::atomic<float> maxTime{60.0f};  // seconds per move without time control
    float minimumTime = 0.0f;           // a move is not returned sooner
    int maxDepth = 100;
    float byoYomiMargin = 2.5f;         // seconds kept back from a byo-yomi period
    std::mt19937 generator;             // the random value of each thinking

    TuqPlayer(TuqGameInfo* gameInfo, TuqBoard* game, int nodeCount = TuqTree::DEFAULT_NODE_COUNT);
    ~TuqPlayer();
    TuqPlayer(const TuqPlayer&) = delete;
    TuqPlayer& operator=(const TuqPlayer&) = delete;

    // Allocates the node pool and starts a fresh tree.
    void Init();
    // A fresh tree and empty reply tables.
    void Reset();
    // Workers of every later search (1 to MAX_THREADS; counts below 1 are ignored); resets the tree.
    void SetNumberOfThreads(int n);

    // One move decision for colour: a point, or 1 for a pass. The live game is never changed;
    // the caller plays the move itself. position, when given, is the game to decide on in its
    // place: a root taken by the caller (TuqBoard::AssignRoot), so that the decision shares no
    // board with anyone; it reads the game's records where the game keeps them.
    int& GenMove(int& move, int color, unsigned random, bool* resign, float* gamesPerSecond,
                 TuqBoard* position = nullptr);
    // The searcher's simulation and time caps from the settings or the game clock.
    void AllocateTime();
    // Takes the time used off colour's clock.
    void ChargeTime(int color, float seconds);
    // Passing without a search, after the opponent's pass.
    bool ShouldPass(int color);
    // Every undecided point (|balance| < a) is a dame point or a seki point.
    bool IsSettledPosition(int a);
    bool IsDamePoint(int point, const std::vector<int>& balances, int a);
    // Stones that the ownership search gives to the other side.
    PointList DeadStones();
    bool ShouldResign(int color);
    float ResignThreshold(int color);
    bool IsEarlyGame();
    // Writes the search report to the engine log; returns the simulations per second.
    float Report(int color);
    // The i-th candidate of the current or last search. May be called from another thread
    // while a search runs.
    void TopMove(TopMoveInfo& out, unsigned i);
    // Empties the candidate slots. Called before the nodes they point at can be reused, and
    // ordered with TopMove by the candidate lock, so that a reader never walks a node that a
    // later search is rebuilding.
    void ClearCandidates();
    // A one-worker search with seed 0 on a fresh tree; out gets the balance (mode 0) or the
    // criticality (mode 1) of every cell. The search limits and seed are kept.
    void OwnershipStatistics(std::vector<int>& out, int mode, bool expand);
    void TerritoryStatistics(std::vector<int>& out) { OwnershipStatistics(out, 0, true); }
    void StopSearch() { searcher->StopSearch(); }
    // Sets the stop flag of the running search and returns at once; a search that starts
    // later clears it again.
    void InterruptSearch() { searcher->stop.exchange(1); }
    bool IsSearching() const { return searcher->runningWorkers.load() != 0; }

    // A stop for the whole of the current decision: every search of it that starts from now
    // on ends at its first simulation (the running one is cut short by InterruptSearch).
    void RequestStop() { stopRequested.store(true); }
    void ClearStopRequest() { stopRequested.store(false); }
    bool IsStopRequested() const { return stopRequested.load(); }

private:
    // The game the current decision reads in place of the live game.
    TuqBoard& Current() { return current != nullptr ? *current : *game; }
    // Puts back slots that ClearCandidates emptied while their nodes were at risk.
    void RestoreCandidates(SearchNode* const* kept);
    // A search of b, cut to its first simulation once a stop was requested.
    void RunSearch(const TuqBoard& b);
    // Writes one line to the engine log and flushes it.
    static void Log(const std::string& line);

    int nodeCount;
    TuqBoard* current = nullptr;
    std::mutex candidateMutex;          // between TopMove's walk and ClearCandidates
    std::atomic<bool> stopRequested{false};
};

// The win rate of a candidate: 0 without visits.
float WinRate(const SearchNode& node);
