#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "search/CollectorBarrier.h"
#include "search/SearchNode.h"

class TuqBoard;

// The search tree and its node pool.
//
// The pool is allocated once and never returned to the heap. It is split into one slice
// per worker thread (slice t holds nodes t * NodesPerThread() up to the next slice), and
// only worker t allocates from slice t, so allocation takes no lock. Nodes are reclaimed
// by a parallel mark phase that all workers of a search run together (Collect), and after
// a move by collector threads that keep the subtree of that move (ReuseSubtree).
//
// How the workers of a search drive collection:
//
//   Before starting the workers, the search calls NewBarrier(). Each worker thread is
//   counted before it is started; when worker t cannot be started, the search calls
//   DropWorker(t) once for it, so that collections never wait for it (and its slice is
//   swept by the others).
//
//   Worker t, after each simulation (it must hold no node pointer across the call):
//       if (tree.NeedsCollection(t, size * size + 1))
//           tree.Collect(t);
//   NeedsCollection is true when another worker has started a collection or when slice t
//   is about to run out; every running worker must then enter Collect.
//
//   Worker t, once it has seen the stop flag and left its loop, either leaves collections
//   for good with DropWorker(t) (its slice is then swept by the others, as above), or:
//       finishedWorkers.fetch_add(1);
//       tree.JoinCollectionsUntilFinished(t, finishedWorkers);
//   which keeps joining collections started by workers still running until every started
//   worker has finished. A worker that left early without either would make the others
//   wait forever. finishedWorkers counts started workers only, so that it meets ActiveWorkers().
//
//   An expansion by worker t takes its children from AllocateNode(t), links them through
//   nextSibling and then publishes the whole list with one PublishChildren call.
//
// Set-up, Reset, SyncTree and ReuseSubtree run only while no worker runs.
class TuqTree {
public:
    static constexpr int DEFAULT_NODE_COUNT = 1000000;
    static constexpr uint32_t INITIAL_VISIT_LIMIT = 8;

    explicit TuqTree(int nodeCount = DEFAULT_NODE_COUNT, int threadCount = 1);
    ~TuqTree();
    TuqTree(const TuqTree&) = delete;
    TuqTree& operator=(const TuqTree&) = delete;

    // ---- Player (TuqPlayer.cpp, TuqTreeDump.cpp) ----
    // The visit limit below which a collection drops a node's children; only while no worker runs.
    void SetVisitLimit(uint32_t limit) { visitLimit = limit; }
    // Writes the tree below the root, as moves after board's set-up and history, to "Dump.sgf";
    // false when the file cannot be opened.
    bool WriteDump(const TuqBoard& board) const;
    // ---- End of player ----

    // ---- Set-up; only while no worker runs ----
    // Allocates the pool of node count nodes (once, when the engine is built), then Reset.
    void AllocatePool();
    bool HasPool() const { return pool != nullptr; }
    // n slices and a barrier of n, then Reset. Counts below 1 are ignored.
    void SetNumberOfThreads(int n);
    // A used map (and, when a pool exists, a pool) of n nodes, then Reset. Counts below 1 are ignored.
    void SetNodeCount(int n);
    // Every node free, then a new root from slice 0 (when the pool exists); visit limit 8.
    void Reset();
    // Keeps the subtree of the board's last move when it can, else Reset; then records the
    // root position (colour to move and hash).
    void SyncTree(const TuqBoard& board);
    // Makes the root's child of the board's last move the new root and frees the rest with
    // thread-count collector threads; false (tree unchanged) when the last move does not lead
    // from the root position to a child of the root.
    bool ReuseSubtree(const TuqBoard& board);
    // The same from the fields of the last history record (hasLastMove false: the history is
    // empty) and of the position.
    void SyncTree(bool hasLastMove, int lastPoint, int lastColor, uint64_t lastHashBefore, int colorToMove,
                  uint64_t hash);
    bool ReuseSubtree(bool hasLastMove, int lastPoint, int lastColor, uint64_t lastHashBefore, int colorToMove);
    // While set, a reuse only moves the root and leaves the freeing of the rest to the next
    // use of the tree (FinishFreeing, a reuse or a search), for a caller that must not wait.
    // The tree is then the same as if the reuse had freed it at once; Reset drops the work.
    bool deferFreeing = false;
    // Frees what a deferred reuse left; a search calls it before its workers start.
    void FinishFreeing();

    // ---- Allocation and collection ----
    // A cleared node from slice t, or none when the slice is full.
    SearchNode* AllocateNode(int t);
    // Frees everything below node; node stays in use as an unexpanded leaf.
    void FreeSubtree(SearchNode* node);
    // Marks node and, unless its visits are below limit (then it loses its children), its subtree.
    void MarkSubtree(SearchNode* node, uint32_t limit);

    // A collector barrier for the thread count; at the start of each search.
    void NewBarrier();
    // Worker t could not be started: collections stop waiting for it.
    void DropWorker(int t);
    // Workers that take part in collections: the thread count less the dropped ones.
    int ActiveWorkers() const { return collectorBarrier.Participants(); }
    // True when worker t must enter Collect now.
    bool NeedsCollection(int t, int reserve) const
    {
        return IsCollecting() || FreeNodes(t) < reserve;
    }
    bool IsCollecting() const { return collecting.load(); }
    // Worker t's share of a collection; every active worker calls it together.
    void Collect(int t);
    // For a worker that has finished: joins every collection until finishedWorkers reaches
    // the number of active workers.
    void JoinCollectionsUntilFinished(int t, const std::atomic<int>& finishedWorkers);

    // ---- Queries ----
    SearchNode* Root() const { return root; }
    int RootColor() const { return rootColor; }
    uint64_t RootHash() const { return rootHash; }
    int NodeCount() const { return nodeCount; }
    int ThreadCount() const { return threadCount; }
    int NodesPerThread() const { return nodesPerThread; }
    uint32_t VisitLimit() const { return visitLimit; }
    int UsedCount(int t) const { return slices[t].used.load(); }
    int FreeNodes(int t) const { return nodesPerThread - UsedCount(t); }
    // Nodes in use over all slices.
    int TotalUsed() const;
    // Pool index of a node, the slice that holds it, and whether it is marked in use.
    int NodeIndex(const SearchNode* node) const { return static_cast<int>(node - pool.get()); }
    int SliceOf(const SearchNode* node) const;
    bool IsUsed(const SearchNode* node) const { return usedMap[NodeIndex(node)] != 0; }
    SearchNode* NodeAt(int index) const { return &pool[index]; }

private:
    // Per-thread allocation state, one cache line each: the next allocation search of
    // the slice starts at cursor; used is changed by every thread that marks or frees.
    struct alignas(64) Slice {
        int cursor = 0;
        std::atomic<int> used{0};
        std::atomic<bool> dropped{false};  // its worker could not be started in this search
    };

    // The same, counting the change of each slice's used count into counts.
    void FreeSubtree(SearchNode* node, int* counts);
    void MarkSubtree(SearchNode* node, uint32_t limit, int* counts);
    void AddUsedCounts(const int* counts);
    void SweepSlice(int t);
    // Row length of markCounts: a cache line of padding keeps the rows of two threads apart.
    int MarkCountStride() const { return (threadCount + 15) / 16 * 16 + 16; }
    void CollectorThread(uint32_t threshold);
    // Frees the queued subtrees, splitting at nodes with more than threshold visits.
    void FreeQueued(uint32_t threshold);
    // The subtree queue: a FIFO under a spin flag. Every node enters it at most once per
    // collection, so an array of node-count entries never overflows.
    void LockQueue();
    void UnlockQueue() { queueLock.clear(std::memory_order_release); }
    void ClearQueue();
    void PushChildren(const SearchNode* node);
    SearchNode* PopQueue();
    void WriteCollectionReport(int before, uint32_t limit, float seconds);

    uint64_t rootHash = 0;
    std::unique_ptr<SearchNode[]> pool;
    SearchNode* root = nullptr;
    std::unique_ptr<uint8_t[]> usedMap;
    std::unique_ptr<Slice[]> slices;
    std::unique_ptr<int[]> markCounts;  // per collecting thread, nodes it marked in each slice
    int nodeCount;
    int nodesPerThread;
    CollectorBarrier collectorBarrier;
    std::unique_ptr<SearchNode*[]> subtreeQueue;
    int queueHead = 0;
    int queueTail = 0;
    uint32_t visitLimit = INITIAL_VISIT_LIMIT;
    int threadCount;
    int rootColor = 0;
    bool freeingPending = false;        // a deferred reuse left its subtrees in the queue
    uint32_t pendingThreshold = 0;
    std::atomic<bool> collecting{false};
    std::atomic_flag queueLock = ATOMIC_FLAG_INIT;
};
