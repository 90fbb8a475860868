#include "search/TuqSearcher.h"

#include <algorithm>
#include <boost/random/mersenne_twister.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "board/Scoring.h"
#include "board/TacticalQueries.h"
#include "playout/Playout.h"

namespace {

constexpr std::memory_order relaxed = std::memory_order_relaxed;
// Simulations before the time rule may stop a search.
constexpr uint32_t TIME_RULE_MIN_SIMULATIONS = 100;
// Simulations of the pass check, and the margin of a half-point game.
constexpr int PASS_CHECK_SIMULATIONS = 200;
constexpr int HALF_POINT_MARGIN = 20;
// Playout count of a worker at which it pairs the capturing races of its root position.
constexpr int PAIRING_PLAYOUTS = 100;
// Fewer simulations than this give no settled score.
constexpr uint32_t SETTLED_MIN_SIMULATIONS = 10;

void WriteLogLine(const std::string& line)
{
    std::cerr << line << std::flush;
}

}  // namespace

int OwnershipMargin(uint32_t n, bool strict)
{
    const int m = static_cast<int>(std::min<uint32_t>(n, 1000));
    if (m < 20)
        return strict ? m : m - 1;
    if (m < 50)
        return strict ? m - 1 : m - 2;
    if (m < 100)
        return strict ? m - 2 : m - 4;
    return strict ? m * 8 / 10 : m * 5 / 10;
}

TuqSearcher::TuqSearcher(int nodeCount) : TuqTree(nodeCount, 1)
{
}

void TuqSearcher::SetNumberOfThreads(int n)
{
    if (n < 1)
        return;
    threads = n;
    TuqTree::SetNumberOfThreads(n);
    ClearCandidates();
}

void TuqSearcher::ClearCandidates()
{
    for (auto& candidate : candidates)
        candidate.store(nullptr, std::memory_order_release);
}

void TuqSearcher::ReleaseRoot()
{
    board.Clear();
    earlierPositions = EarlierPositions();
}

// ---- Running searches ----

void TuqSearcher::Search(const TuqBoard& b)
{
    board.AssignRoot(b);
    // Playouts record last good replies only for the tree moves beyond this length.
    board.position.searchRootHistoryLength = board.HistorySize();
    stop.store(0);
    finishedWorkers.store(0);
    ClearCandidates();
    std::memset(ownershipCounts, 0, sizeof ownershipCounts);
    StartWorkers();
    WaitForWorkers();
    std::lock_guard<std::mutex> lock(mutex);
    UpdateCandidates();
}

void TuqSearcher::StartWorkers()
{
    FinishFreeing();
    // The slices and the collector barrier must match the workers.
    if (threads >= 1 && threads != ThreadCount())
        TuqTree::SetNumberOfThreads(threads);
    const int n = Root() ? ThreadCount() : 0;  // nothing to search without a pool
    earlierPositions.Update(board.position);
    boost::random::mt11213b seeds(workerSeed);
    finishedWorkers.store(0);
    simulations.store(0);
    NewBarrier();
    // Counted before any thread starts, so that a waiter never sees 0 while workers are
    // still to come, and a stop reaches every worker of the search.
    runningWorkers.store(n);
    for (int j = 0; j < n; ++j) {
        const uint32_t seed = static_cast<uint32_t>(seeds());
        try {
            std::thread(&TuqSearcher::Worker, this, j, seed).detach();
        } catch (const std::exception&) {
            // Collections and the finish wait must not count a worker that never ran.
            DropWorker(j);
            runningWorkers.fetch_sub(1);
        }
    }
}

void TuqSearcher::WaitForWorkers()
{
    std::unique_lock<std::mutex> lock(finishMutex);
    workersFinished.wait(lock, [this] { return runningWorkers.load() == 0; });
}

void TuqSearcher::Worker(int t, uint32_t seed)
{
    {
        // The worker's board holds none of the root's records but its last few, the most that a
        // simulation reads; the superko test finds the others in the index. It has no way to the
        // game's records, which a background search may outlive. Made with room for the tree's
        // moves and a playout's.
        auto copy = std::make_unique<TuqBoard>();
        copy->AssignRoot(board);
        copy->position.earlierRecords = nullptr;
        copy->position.history.reserve(copy->position.history.size() + maxDepth + Playout::HistoryRoom(board.size));
        copy->LinkEarlierPositions(&earlierPositions);
        auto playout = std::make_unique<Playout>(copy.get(), seed);
        playout->localRules = playoutLocalRules;
        const int rootColor = copy->ColorToMove();
        // A simulation only adds records to the root's, so the root's position is kept without
        // them and each simulation cuts the history back to them.
        const int rootRecords = copy->HistorySize();
        auto rootPosition = std::make_unique<TuqPosition>();
        rootPosition->CopyWithoutHistory(copy->position);
        const int reserve = copy->size * copy->size + 1;
        const uint32_t cap = static_cast<uint32_t>(std::max(maxSimulations, 0));

        // A reused tree may leave a slice nearly full: the first expansion needs room too.
        if (NeedsCollection(t, reserve))
            Collect(t);
        while (!stop.load()) {
            copy->position.CopyWithoutHistory(*rootPosition);
            copy->position.CutHistory(rootRecords);
            if (playout->playouts == PAIRING_PLAYOUTS) {
                // The partner chains then hold in every later simulation of this worker.
                PairCapturingRaces(*copy, *playout);
                rootPosition->CopyWithoutHistory(copy->position);
            }
            SearchNode* root = Root();
            // The mean final score through the root so far, from Black's side.
            const uint32_t rootVisits = root->visits.load(relaxed);
            double offset = rootVisits > 0 ? double(root->scoreSum.Load()) / VALUE_SCALE / rootVisits : 0.0;
            playout->scoreOffset = rootColor == COLOR_BLACK ? -offset : offset;

            Descend(*playout, root, 0, t);
            // No parent updates the root: its sample count alone keeps the selection's log.
            root->valueSamples.fetch_add(1, relaxed);

            const uint32_t n = simulations.fetch_add(1) + 1;
            if (n % OWNERSHIP_SIMULATIONS == 0 || n >= cap) {
                std::lock_guard<std::mutex> lock(mutex);
                UpdateCandidates();
                TestStop();
            }
            if (n < OWNERSHIP_SIMULATIONS)
                AddOwnership(*playout);
            // Holds no node across the call: a collection may move everything but the root.
            if (NeedsCollection(t, reserve))
                Collect(t);
        }

        finishedWorkers.fetch_add(1);
        // Out of every later collection of this search at once: waiting here for the slowest
        // worker would hold up the end of the search. A collection sweeps the slice of a
        // worker that left, as it does one of a worker that never started.
        DropWorker(t);
        // Before the count drops: a waiter may read the statistics as soon as it is 0.
        if (t == 0)
            playout->CopyPointStats(pointStats);
    }
    // Last touch of the searcher: a waiter holds the lock to see the count, and the searcher
    // may be gone once it is released after the count reached 0.
    std::lock_guard<std::mutex> lock(finishMutex);
    runningWorkers.fetch_sub(1);
    workersFinished.notify_all();
}

void TuqSearcher::TestStop()
{
    if (background.load())
        return;
    const uint32_t done = simulations.load();
    const uint32_t cap = static_cast<uint32_t>(std::max(maxSimulations, 0));
    bool stopNow = done >= cap;
    // The time rule first: the early-stop rule writes a log line when it fires.
    if (!stopNow)
        stopNow = (ElapsedSeconds() >= maxTime && done >= TIME_RULE_MIN_SIMULATIONS) || CanStopEarly();
    if (stopNow)
        stop.exchange(1);
}

uint32_t TuqSearcher::RemainingSimulations() const
{
    const uint32_t done = simulations.load();
    const uint32_t cap = static_cast<uint32_t>(std::max(maxSimulations, 0));
    const uint32_t bySimulations = cap > done ? cap - done - 1 : 0;
    uint32_t byTime = std::numeric_limits<uint32_t>::max();
    const double e = ElapsedSeconds();
    if (e > 0.0) {
        const double r = (double(maxTime) - e) * double(done) / e;
        if (r <= 0.0)
            byTime = 0;
        else if (r < double(std::numeric_limits<uint32_t>::max()))
            byTime = static_cast<uint32_t>(r);
    }
    return std::min(bySimulations, byTime);
}

bool TuqSearcher::CanStopEarly()
{
    const uint32_t done = simulations.load();
    SearchNode* first = candidates[0].load(std::memory_order_acquire);
    SearchNode* second = candidates[1].load(std::memory_order_acquire);
    if (!earlyStop || done < OWNERSHIP_SIMULATIONS || !first || !second)
        return false;
    // 64-bit, so that a large estimate cannot wrap the sums below.
    const uint64_t R = RemainingSimulations();
    if (done < R / 3)
        return false;
    const uint64_t wins0 = first->wins.load(relaxed);
    const uint64_t wins1 = second->wins.load(relaxed);
    const char* reason;
    if (wins0 > wins1 + R) {
        reason = "cannot change anymore";
    } else {
        if (done < R)
            return false;
        if (wins0 > 2 * R)
            reason = "considered enough";
        else if (board.StoneCount(COLOR_WHITE) == 0)
            reason = "first move";
        else
            return false;
    }
    WriteLogLine(std::string("   Cutoff:     ") + reason + "\n");
    return true;
}

void TuqSearcher::UpdateCandidates()
{
    SearchNode* ranked[CANDIDATE_COUNT] = {};
    SearchNode* root = Root();
    for (int i = 0; root && i < CANDIDATE_COUNT; ++i) {
        SearchNode* best = nullptr;
        uint64_t bestKey = 0;
        for (SearchNode* child = root->FirstChild(); child; child = child->nextSibling) {
            if (std::find(ranked, ranked + i, child) != ranked + i)
                continue;
            const uint64_t key =
                uint64_t(child->wins.load(relaxed)) + child->visits.load(relaxed) / 10;
            if (!best || key > bestKey) {
                best = child;
                bestKey = key;
            }
        }
        ranked[i] = best;
        if (!best)
            break;
    }
    for (int i = 0; i < CANDIDATE_COUNT; ++i)
        candidates[i].store(ranked[i], std::memory_order_release);
}

void TuqSearcher::AddOwnership(const Playout& playout)
{
    // The owners are read off the worker's own board first, so the lock is held only for
    // the additions.
    TuqBoard& final = *playout.board;
    int8_t owners[BOARD_CELLS];
    for (int p = 0; p < BOARD_CELLS; ++p)
        owners[p] = TuqMove::IsInBox(p) && final.Cell(p) != COLOR_BORDER ? static_cast<int8_t>(PointOwner(final, p)) : 0;
    std::lock_guard<std::mutex> lock(mutex);
    for (int p = 0; p < BOARD_CELLS; ++p) {
        if (owners[p] == COLOR_BLACK)
            ++ownershipCounts[p];
        else if (owners[p] == COLOR_WHITE)
            --ownershipCounts[p];
    }
}

// ---- End-of-game checks ----

bool TuqSearcher::IsAllSettled(TuqBoard& b) const
{
    const int m = OwnershipMargin(simulations.load(), false);
    const TuqPosition& pos = b.position;
    for (int i = 0; i < pos.emptyCount; ++i) {
        const int p = pos.emptyPoints[i];
        const int count = ownershipCounts[p];
        if (-m < count && count < m && !IsSekiPoint(b, p))
            return false;
    }
    return true;
}

bool TuqSearcher::SettledScore(float& score)
{
    const uint32_t done = simulations.load();
    if (done < SETTLED_MIN_SIMULATIONS)
        return false;
    const int m = OwnershipMargin(done, false);
    PointList dead;
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        if (!board.IsOnBoard(p))
            continue;
        const int count = ownershipCounts[p];
        if (-m < count && count < m) {
            if (!IsSekiPoint(board, p))
                return false;
        } else if ((board.Cell(p) == COLOR_BLACK && count < 0) || (board.Cell(p) == COLOR_WHITE && count > 0)) {
            dead.Add(p);
        }
    }
    if (!IsScoreSettled(board, dead))
        return false;
    score = static_cast<float>(ScoreWithDeadStonesRemoved(board, dead));
    return true;
}

bool TuqSearcher::CheckPass()
{
    const bool territory = board.territoryScoring;
    float score = 0.0f;
    if (!SettledScore(score))
        return false;
    const uint32_t savedSimulations = simulations.load();
    const int a = OwnershipMargin(savedSimulations, false);
    const int savedMaxSimulations = maxSimulations;
    auto savedCounts = std::make_unique<int[]>(BOARD_CELLS);
    std::memcpy(savedCounts.get(), ownershipCounts, sizeof ownershipCounts);

    rootPassOnly = true;
    maxSimulations = PASS_CHECK_SIMULATIONS;
    stop.store(0);
    std::memset(ownershipCounts, 0, sizeof ownershipCounts);
    StartWorkers();
    WaitForWorkers();

    int b = OwnershipMargin(simulations.load(), true);
    const int toMove = board.ColorToMove();
    if (territory && ((toMove == COLOR_BLACK && score > 0.0f && score < 1.0f) ||
                      (toMove == COLOR_WHITE && score > -1.0f && score < 0.0f))) {
        WriteLogLine("   It seems a half-point game.\n");
        b = HALF_POINT_MARGIN;
    }
    bool unchanged = true;
    for (int p = FIRST_POINT; p <= LAST_POINT && unchanged; ++p) {
        if (!board.IsOnBoard(p))
            continue;
        const int c = savedCounts[p];
        const int d = ownershipCounts[p];
        if ((-a < c && c < a && (d <= -b || d >= b)) || (c >= a && d < b) || (c <= -a && d > -b))
            unchanged = false;
    }

    rootPassOnly = false;
    simulations.store(savedSimulations);
    maxSimulations = savedMaxSimulations;
    std::memcpy(ownershipCounts, savedCounts.get(), sizeof ownershipCounts);
    return unchanged;
}

// ---- Tree upkeep and background search ----

void TuqSearcher::Synchronize(const TuqBoard& b)
{
    Stopwatch watch;
    if (!treeReuse)
        Reset();
    SyncTree(b);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, " (%.3fs)", double(watch.ElapsedSeconds()));
    WriteLogLine("   Synchronize -> " + std::to_string(TotalUsed()) + seconds + "\n");
}

void TuqSearcher::Ponder(const TuqBoard& b)
{
    if (background.exchange(1) != 0)
        return;
    stop.store(0);
    board.AssignRoot(b);
    StartWorkers();
}

void TuqSearcher::StopPondering()
{
    if (background.exchange(0) == 0)
        return;
    stop.exchange(1);
    WaitForWorkers();
    stop.store(0);
}

void TuqSearcher::StopSearch()
{
    background.exchange(0);
    stop.exchange(1);
    WaitForWorkers();
    stop.store(0);
}
