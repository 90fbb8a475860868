#include "search/TuqTree.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "board/TuqBoard.h"
#include "search/Stopwatch.h"

namespace {

// Nodes in use per thread that frees the rest of the tree after a move; a walk over this
// many takes about as long as starting a thread.
constexpr int NODES_PER_COLLECTOR = 65536;

}  // namespace

TuqTree::TuqTree(int nodeCount, int threadCount)
    : nodeCount(nodeCount), nodesPerThread(nodeCount / threadCount), collectorBarrier(threadCount),
      threadCount(threadCount)
{
    usedMap = std::make_unique<uint8_t[]>(nodeCount);
    subtreeQueue = std::make_unique<SearchNode*[]>(nodeCount);
    slices = std::make_unique<Slice[]>(threadCount);
    markCounts = std::make_unique<int[]>(static_cast<size_t>(threadCount) * MarkCountStride());
}

TuqTree::~TuqTree() = default;

void TuqTree::AllocatePool()
{
    pool = std::make_unique<SearchNode[]>(nodeCount);
    Reset();
}

void TuqTree::SetNumberOfThreads(int n)
{
    if (n < 1)
        return;
    threadCount = n;
    slices = std::make_unique<Slice[]>(n);
    markCounts = std::make_unique<int[]>(static_cast<size_t>(n) * MarkCountStride());
    collectorBarrier.Reset(n);
    Reset();
}

void TuqTree::SetNodeCount(int n)
{
    if (n < 1)
        return;
    root = nullptr;
    nodeCount = n;
    usedMap = std::make_unique<uint8_t[]>(n);
    subtreeQueue = std::make_unique<SearchNode*[]>(n);
    if (pool)
        pool = std::make_unique<SearchNode[]>(n);
    Reset();
}

void TuqTree::Reset()
{
    nodesPerThread = nodeCount / threadCount;
    for (int t = 0; t < threadCount; ++t) {
        slices[t].cursor = 0;
        slices[t].used.store(0);
    }
    std::memset(usedMap.get(), 0, nodeCount);
    root = pool ? AllocateNode(0) : nullptr;
    visitLimit = INITIAL_VISIT_LIMIT;
    queueHead = queueTail = 0;
    freeingPending = false;
    UnlockQueue();
}

void TuqTree::SyncTree(bool hasLastMove, int lastPoint, int lastColor, uint64_t lastHashBefore, int colorToMove,
                       uint64_t hash)
{
    if (!ReuseSubtree(hasLastMove, lastPoint, lastColor, lastHashBefore, colorToMove))
        Reset();
    rootColor = colorToMove;
    rootHash = hash;
}

void TuqTree::SyncTree(const TuqBoard& board)
{
    const int records = board.HistorySize();
    if (records == 0) {
        SyncTree(false, 0, 0, 0, board.ColorToMove(), board.Hash());
    } else {
        const TuqMoveRecord& last = board.position.Record(records - 1);
        SyncTree(true, last.point, last.color, last.hashBefore, board.ColorToMove(), board.Hash());
    }
}

bool TuqTree::ReuseSubtree(const TuqBoard& board)
{
    const int records = board.HistorySize();
    if (records == 0)
        return false;
    const TuqMoveRecord& last = board.position.Record(records - 1);
    return ReuseSubtree(true, last.point, last.color, last.hashBefore, board.ColorToMove());
}

bool TuqTree::ReuseSubtree(bool hasLastMove, int lastPoint, int lastColor, uint64_t lastHashBefore,
                           int colorToMove)
{
    if (!hasLastMove || !root)
        return false;
    if (lastColor != rootColor || lastColor == colorToMove || lastHashBefore != rootHash)
        return false;
    SearchNode* child = root->FindChild(lastPoint);
    if (!child)
        return false;

    FinishFreeing();
    ClearQueue();
    for (SearchNode* other = root->FirstChild(); other; other = other->nextSibling)
        if (other != child && other->HasChildren())
            subtreeQueue[queueTail++] = other;

    // Large subtrees are split at nodes with more than a hundredth of the root's visits.
    const uint32_t threshold = root->visits.load() / 100;
    root = child;
    if (deferFreeing) {
        freeingPending = true;
        pendingThreshold = threshold;
    } else {
        FreeQueued(threshold);
    }
    return true;
}

void TuqTree::FinishFreeing()
{
    if (!freeingPending)
        return;
    freeingPending = false;
    FreeQueued(pendingThreshold);
}

void TuqTree::FreeQueued(uint32_t threshold)
{
    // The caller waits for every collector; one that cannot be started leaves its share to
    // the others, and without any the caller frees the tree itself. A small tree is freed
    // by the caller alone: starting threads would take longer than the walk, and each one
    // has to wait for a processor on a busy machine. Which nodes are freed does not depend
    // on how many threads free them.
    const int wanted = std::min(threadCount, TotalUsed() / NODES_PER_COLLECTOR);
    std::vector<std::thread> collectors;
    collectors.reserve(threadCount);
    for (int i = 0; i < wanted; ++i) {
        try {
            collectors.emplace_back(&TuqTree::CollectorThread, this, threshold);
        } catch (const std::system_error&) {
        }
    }
    if (collectors.empty())
        CollectorThread(threshold);
    for (std::thread& collector : collectors)
        collector.join();
}

void TuqTree::CollectorThread(uint32_t threshold)
{
    // Frees are counted per slice here and added once at the end, for the same reason
    // as the marks of a collection.
    std::vector<int> counts(threadCount, 0);
    while (SearchNode* node = PopQueue()) {
        if (node->visits.load(std::memory_order_relaxed) > threshold) {
            PushChildren(node);
        } else {
            for (SearchNode* child = node->FirstChild(); child; child = child->nextSibling)
                if (child->HasChildren())
                    FreeSubtree(child, counts.data());
        }
    }
    AddUsedCounts(counts.data());
}

SearchNode* TuqTree::AllocateNode(int t)
{
    if (!pool)
        return nullptr;
    int n = nodesPerThread;
    int c = slices[t].cursor;
    uint8_t* slice = usedMap.get() + static_cast<size_t>(t) * n;
    const void* found = nullptr;
    if (c < n)
        found = std::memchr(slice + c, 0, n - c);
    if (!found)
        found = std::memchr(slice, 0, c < n ? c : n);
    if (!found)
        return nullptr;
    int i = static_cast<int>(static_cast<const uint8_t*>(found) - slice);
    slice[i] = 1;
    slices[t].cursor = i + 1;
    slices[t].used.fetch_add(1, std::memory_order_relaxed);
    SearchNode* node = &pool[static_cast<size_t>(t) * n + i];
    node->Clear();
    return node;
}

int TuqTree::SliceOf(const SearchNode* node) const
{
    int slice = NodeIndex(node) / nodesPerThread;
    return slice < threadCount ? slice : threadCount - 1;
}

int TuqTree::TotalUsed() const
{
    int total = 0;
    for (int t = 0; t < threadCount; ++t)
        total += slices[t].used.load();
    return total;
}

void TuqTree::FreeSubtree(SearchNode* node)
{
    std::vector<int> counts(threadCount, 0);
    FreeSubtree(node, counts.data());
    AddUsedCounts(counts.data());
}

void TuqTree::FreeSubtree(SearchNode* node, int* counts)
{
    SearchNode* child = node->FirstChild();
    node->DropChildren();
    for (; child; child = child->nextSibling) {
        usedMap[NodeIndex(child)] = 0;
        --counts[SliceOf(child)];
        if (child->HasChildren())
            FreeSubtree(child, counts);
    }
}

void TuqTree::MarkSubtree(SearchNode* node, uint32_t limit)
{
    std::vector<int> counts(threadCount, 0);
    MarkSubtree(node, limit, counts.data());
    AddUsedCounts(counts.data());
}

void TuqTree::MarkSubtree(SearchNode* node, uint32_t limit, int* counts)
{
    usedMap[NodeIndex(node)] = 1;
    ++counts[SliceOf(node)];
    SearchNode* child = node->FirstChild();
    if (!child)
        return;
    if (node->visits.load(std::memory_order_relaxed) < limit) {
        // Its descendants become garbage; the node is a leaf again.
        node->DropChildren();
        return;
    }
    for (; child; child = child->nextSibling)
        MarkSubtree(child, limit, counts);
}

void TuqTree::AddUsedCounts(const int* counts)
{
    for (int t = 0; t < threadCount; ++t)
        if (counts[t] != 0)
            slices[t].used.fetch_add(counts[t], std::memory_order_relaxed);
}

void TuqTree::NewBarrier()
{
    for (int t = 0; t < threadCount; ++t)
        slices[t].dropped.store(false);
    collectorBarrier.Reset(threadCount);
}

void TuqTree::DropWorker(int t)
{
    // Set before the barrier shrinks: no collection can get past a wait until then.
    slices[t].dropped.store(true);
    collectorBarrier.Drop();
}

void TuqTree::SweepSlice(int t)
{
    std::memset(usedMap.get() + static_cast<size_t>(t) * nodesPerThread, 0, nodesPerThread);
    slices[t].used.exchange(0);
    slices[t].cursor = 0;
}

void TuqTree::Collect(int t)
{
    collecting.store(true);
    Stopwatch stopwatch;
    if (collectorBarrier.Wait()) {
        ClearQueue();
        if (root)
            subtreeQueue[queueTail++] = root;
    }
    int before = TotalUsed();
    bool sweepsDropped = collectorBarrier.Wait();

    uint32_t limit = visitLimit;
    uint32_t threshold = root ? root->visits.load() / 100 : 0;
    // The sweep: each worker frees its own slice, and one of them the slices of workers
    // that never started (the root may be in one); marking below restores what stays.
    SweepSlice(t);
    if (sweepsDropped)
        for (int s = 0; s < threadCount; ++s)
            if (slices[s].dropped.load())
                SweepSlice(s);
    collectorBarrier.Wait();

    // Marks are counted per slice here and added once: the counts are read only after
    // the next wait, and one shared counter per node marked would bounce between threads.
    int* counts = markCounts.get() + static_cast<size_t>(t) * MarkCountStride();
    std::fill(counts, counts + threadCount, 0);
    while (SearchNode* node = PopQueue()) {
        if (node->visits.load(std::memory_order_relaxed) > threshold) {
            usedMap[NodeIndex(node)] = 1;
            ++counts[SliceOf(node)];
            PushChildren(node);
        } else {
            MarkSubtree(node, limit, counts);
        }
    }
    AddUsedCounts(counts);

    if (collectorBarrier.Wait())
        WriteCollectionReport(before, limit, stopwatch.ElapsedSeconds());
    // Cleared before the last wait, so that no worker leaving the collection rejoins it.
    collecting.store(false);
    collectorBarrier.Wait();
}

void TuqTree::WriteCollectionReport(int before, uint32_t limit, float seconds)
{
    int after = TotalUsed();
    SearchNode* best = root ? root->BestChild() : nullptr;
    std::ostringstream line;
    line << "   Best:" << TuqMove(best ? best->move : POINT_NONE) << "..." << "   Nodes collected {" << limit
         << "}: " << before << " -> " << after << " (" << seconds << "s)\n";
    std::cerr << line.str() << std::flush;
    if (after > before / 4) {
        uint32_t doubled = 2 * limit;
        visitLimit = doubled > visitLimit ? doubled : UINT32_MAX;
    }
}

void TuqTree::JoinCollectionsUntilFinished(int t, const std::atomic<int>& finishedWorkers)
{
    while (finishedWorkers.load() < ActiveWorkers()) {
        if (IsCollecting())
            Collect(t);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TuqTree::LockQueue()
{
    while (queueLock.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void TuqTree::ClearQueue()
{
    LockQueue();
    queueHead = queueTail = 0;
    UnlockQueue();
}

void TuqTree::PushChildren(const SearchNode* node)
{
    LockQueue();
    for (SearchNode* child = node->FirstChild(); child; child = child->nextSibling)
        subtreeQueue[queueTail++] = child;
    UnlockQueue();
}

SearchNode* TuqTree::PopQueue()
{
    LockQueue();
    SearchNode* node = queueHead < queueTail ? subtreeQueue[queueHead++] : nullptr;
    UnlockQueue();
    return node;
}
