#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "board/TuqBoard.h"
#include "playout/PointStats.h"
#include "search/SearchNode.h"
#include "search/Stopwatch.h"
#include "search/TuqSelection.h"
#include "search/TuqTree.h"

class Playout;

// Number of candidate moves the searcher ranks.
constexpr int CANDIDATE_COUNT = 5;
// Simulations over which per-point ownership is counted; also the stop-test period.
constexpr uint32_t OWNERSHIP_SIMULATIONS = 1000;

// The count by which a point must lean to one colour to count as settled after n simulations.
int OwnershipMargin(uint32_t n, bool strict);

// One Monte-Carlo tree search on its own copy of a position, run by detached worker threads
// that share the tree (the searcher is the tree). Each worker plays on its own board copy
// with its own playout and generators.
//
// The player sets the limits and options below while no worker runs; workers only read them.
class TuqSearcher : public TuqTree {
public:
    uint32_t workerSeed = 0;      // seed of the generator that draws the workers' seeds
    TuqBoard board;               // root position of the current search, without its records but the last few
    // The root's earlier positions (its records' hashes) for the workers' superko tests, brought
    // up to the board as the workers start; read-only while they run.
    EarlierPositions earlierPositions;
    Stopwatch stopwatch;          // restarted by the player when a move generation begins
    int threads = 1;              // workers per search
    int maxDepth = 100;           // no node at this depth or deeper is expanded
    uint32_t expandThreshold = 4; // earlier visits before a node is expanded
    uint32_t refineThreshold = 24;// earlier visits before an expanded node's priors are refined
    int maxSimulations = 0;
    float maxTime = 0.0f;         // seconds
    bool expansion = true;        // false: every simulation is a playout from the root
    bool earlyStop = true;
    bool treeReuse = true;
    bool playoutLocalRules = true;  // test-only: Playout::localRules of every worker
    std::atomic<int> runningWorkers{0};
    std::atomic<int> finishedWorkers{0};
    std::atomic<uint32_t> simulations{0};
    std::atomic<int> background{0};  // pondering: no stop rule applies
    std::atomic<int> stop{0};
    // Per point: playouts that ended with it Black's minus those with it White's, over the
    // first 999 simulations of the search. Under the searcher mutex while workers run.
    int ownershipCounts[BOARD_CELLS] = {};
    // The best root children in rank order; read without a lock by the analysis exports.
    std::atomic<SearchNode*> candidates[CANDIDATE_COUNT] = {};
    // While set, the root's pass child is descended instead of a selected one (the pass check).
    bool rootPassOnly = false;
    PointStats pointStats[BOARD_CELLS] = {};  // worker 0's playout statistics of the last search
    std::mutex mutex;             // candidate ranking, stop test, ownership counts
    // The last decrement of runningWorkers, so that a waiter wakes at once instead of polling.
    std::mutex finishMutex;
    std::condition_variable workersFinished;

    explicit TuqSearcher(int nodeCount = DEFAULT_NODE_COUNT);
    TuqSearcher(const TuqSearcher&) = delete;
    TuqSearcher& operator=(const TuqSearcher&) = delete;

    // Workers per search and as many tree slices. Resets the tree, so the candidates go too.
    // Counts below 1 are ignored.
    void SetNumberOfThreads(int n);
    // Empties the candidate slots (the nodes they pointed to may be reused after a reset).
    void ClearCandidates();
    // Gives back the room of the last search's root and the index of its records, so that a new
    // game does not keep the last one's. No worker may run.
    void ReleaseRoot();

    // ---- Running searches ----
    // A full search of b; returns when it has stopped. b is taken as the root without a copy of its
    // records (TuqBoard::AssignRoot): they must stay as they are until the search has ended, and
    // until the workers have started for a pass check or a background search of it.
    void Search(const TuqBoard& b);
    // Starts the workers and returns at once.
    void StartWorkers();
    // Returns once no worker runs.
    void WaitForWorkers();
    void Worker(int t, uint32_t seed);
    // The stop rules; under the searcher mutex.
    void TestStop();
    // The early-stop rule; writes its reason to the engine log.
    bool CanStopEarly();
    // Estimate of the simulations still to come under the simulation and time limits.
    uint32_t RemainingSimulations() const;
    // Re-ranks the candidates: greatest wins + visits / 10, the first in child order on a tie.
    void UpdateCandidates();
    // Adds the playout's final position to the ownership counts.
    void AddOwnership(const Playout& playout);
    // Adds owners (per cell: 2 Black, 1 White, else nothing) to the ownership counts.
    void AddOwners(const int8_t* owners);

    // ---- End-of-game checks on the ownership counts ----
    // No empty point of b is undecided, seki points apart.
    bool IsAllSettled(TuqBoard& b) const;
    // The score of the searcher's board with the stones that the counts call dead removed,
    // when every point is decided and nothing is left to play.
    bool SettledScore(float& score);
    // After a search: a short search through the root's pass child changes no owner.
    bool CheckPass();

    // ---- Tree upkeep and background search ----
    // Reuses the subtree of b's last move, or resets the tree; logs the nodes in use.
    void Synchronize(const TuqBoard& b);
    // A background search of b, taken as Search takes it; returns at once, once the workers have
    // started. Nothing when one already runs.
    void Ponder(const TuqBoard& b);
    void StopPondering();
    void StopSearch();
    void RestartClock() { stopwatch.Restart(); }
    float ElapsedSeconds() const { return stopwatch.ElapsedSeconds(); }

    // ---- Selection and back-up (one simulation) ----
    // One descent below node on the playout's board; false when node was rejected for
    // positional superko.
    bool Descend(Playout& playout, SearchNode* node, int depth, int t);
    // A new node from slice t, or none when the slice is full.
    SearchNode* NewChild(int move, float prior, float value, int t);
    // Creates node's children (pass first) with quick priors; state 2.
    void Expand(TuqBoard& b, SearchNode* node, int t);
    // Recomputes the children's priors in the full mode; state 4. Listed points get prior 1.
    void RefinePriors(TuqBoard& b, SearchNode* node, const PointList* points);
    // Gives an unvisited pass child its first visit, valued as a settled pass when it is one.
    void SeedPassChild(Playout& playout, SearchNode* node);
};
