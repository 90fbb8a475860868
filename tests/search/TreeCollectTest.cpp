/*
 * Tests garbage collection of the search tree's node pool, in which each worker frees within its
 * own slice. The first tests build a tree, let every worker run Collect once, and compare the
 * result with an independent walk that predicts which nodes survive. They also check the single
 * log line and how the visit limit adapts. Later tests let simulated search workers start
 * collections themselves while other workers have finished or were never started, and a watchdog
 * turns a deadlock into a failure. The last test checks the collector barrier directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TreeTestHelpers.h"
#include "board/TuqMove.h"
#include "search/TuqTree.h"

namespace {

// Runs one collection with every worker of the tree on its own thread.
void CollectWithAllWorkers(TuqTree& tree)
{
    tree.NewBarrier();
    // Each worker index from 0 to ThreadCount()-1 calls Collect exactly once, and the threads are
    // joined, so the collection is over when this returns.
    std::vector<std::thread> workers;
    for (int t = 0; t < tree.ThreadCount(); ++t)
        workers.emplace_back([&tree, t] { tree.Collect(t); });
    for (auto& worker : workers)
        worker.join();
}

// What a collection keeps: nodes reached through nodes above the threshold keep all
// their children; below that, children are kept only under nodes with at least limit
// visits, and a node under the limit keeps none.
struct ExpectedCollection {
    // Every node the rule reaches; this includes the pruned nodes.
    std::set<const SearchNode*> kept;
    std::set<const SearchNode*> pruned;  // kept, but loses its children

    ExpectedCollection(const SearchNode* root, uint32_t threshold, uint32_t limit)
    {
        Walk(root, threshold, limit, true);
    }

    // The split flag stays true only while every ancestor had more than threshold visits. For
    // example, with threshold 10 and limit 8, a child of the root with 5 visits and children is
    // pruned. A child with 9 visits is walked with split false, and a grandchild below it with 3
    // visits and children is pruned.
    void Walk(const SearchNode* node, uint32_t threshold, uint32_t limit, bool split)
    {
        kept.insert(node);
        bool hasChildren = node->HasChildren();
        // The comparison is strict, so a node with exactly threshold visits does not split, and a
        // splitting node keeps its children whatever its visit count.
        if (split && node->visits > threshold) {
            for (const SearchNode* child : ChildrenOf(node))
                Walk(child, threshold, limit, true);
        } else if (hasChildren && node->visits < limit) {
            pruned.insert(node);
        } else {
            for (const SearchNode* child : ChildrenOf(node))
                Walk(child, threshold, limit, false);
        }
    }
};

// A random tree in the shape a search leaves: children never have more visits than their
// parent, nodes spread over every slice, visit counts that hit the threshold and the limit
// exactly, and some garbage nodes that are in use but unreachable.
void BuildRandomTree(TuqTree& tree, uint32_t seed, uint32_t rootVisits, int garbage)
{
    // The tree is deterministic for each seed, so a failure can be repeated.
    std::mt19937 rng(seed);
    const int threads = tree.ThreadCount();
    const int room = tree.NodesPerThread() - 2;  // leave a little in every slice
    SearchNode* root = tree.Root();
    root->visits = rootVisits;
    std::vector<SearchNode*> open{root};
    // This is the same rootVisits / 100 threshold that the caller passes to ExpectedCollection.
    const uint32_t threshold = rootVisits / 100;
    // These values fall on both sides of each boundary: threshold does not split and threshold + 1
    // does; limit - 1 prunes a node with children and limit keeps them.
    const uint32_t special[] = {threshold, threshold + 1, TuqTree::INITIAL_VISIT_LIMIT - 1,
                                TuqTree::INITIAL_VISIT_LIMIT, 0, 1};
    // Breadth-first: open grows while it is being scanned, so each new child is considered as a
    // parent later.
    for (size_t next = 0; next < open.size(); ++next) {
        SearchNode* parent = open[next];
        // The root is always expanded. Other nodes stay leaves a third of the time, and always
        // when they have 0 visits.
        if (next > 0 && (rng() % 3 == 0 || parent->visits == 0))
            continue;
        int t = static_cast<int>(rng() % threads);
        // Up to 5 children are added, so the slice needs room for at least 6 more nodes within
        // room.
        if (tree.UsedCount(t) + 6 > room)
            continue;
        std::vector<int> moves;
        int count = 1 + static_cast<int>(rng() % 5);
        for (int i = 0; i < count; ++i)
            moves.push_back(i == 0 && rng() % 4 == 0 ? 1 : 96 + i);
        for (SearchNode* child : AddChildren(tree, parent, t, moves)) {
            uint32_t v = rng() % 2 ? special[rng() % 6] : static_cast<uint32_t>(rng() % (parent->visits + 1));
            // rng() % (parent->visits + 1) gives 0..parent visits, and the min also caps the
            // special values, so a child never has more visits than its parent.
            child->visits = std::min(v, parent->visits.load());
            child->wins = child->visits / 2;
            open.push_back(child);
        }
    }
    // Garbage nodes are allocated but linked to nothing. Their 1000 visits mean that only
    // unreachability, not the visit rule, can free them.
    for (int i = 0; i < garbage; ++i) {
        int t = static_cast<int>(rng() % threads);
        if (tree.UsedCount(t) < tree.NodesPerThread())
            tree.AllocateNode(t)->visits = 1000;
    }
}

// Four checks: the marked pool indexes equal the predicted nodes, each slice's count matches
// SliceOf, pruned nodes are emptied back to NODE_NEW, and the reachable set is exactly the kept
// set.
void ExpectTreeMatches(const TuqTree& tree, const ExpectedCollection& expected)
{
    std::set<int> expectedIndexes;
    std::vector<int> perSlice(tree.ThreadCount(), 0);
    for (const SearchNode* node : expected.kept) {
        expectedIndexes.insert(tree.NodeIndex(node));
        ++perSlice[tree.SliceOf(node)];
    }
    EXPECT_EQ(UsedIndexes(tree), expectedIndexes);
    for (int t = 0; t < tree.ThreadCount(); ++t)
        EXPECT_EQ(tree.UsedCount(t), perSlice[t]) << "slice " << t;
    for (const SearchNode* node : expected.pruned) {
        EXPECT_EQ(node->FirstChild(), nullptr);
        EXPECT_EQ(node->expansionState, NODE_NEW);
    }
    std::vector<const SearchNode*> reachable;
    CollectReachable(tree.Root(), reachable);
    EXPECT_EQ(std::set<const SearchNode*>(reachable.begin(), reachable.end()), expected.kept);
}

class CollectByThreads : public ::testing::TestWithParam<int> {};

TEST_P(CollectByThreads, KeepsExactlyWhatTheRuleKeeps)
{
    const int threads = GetParam();
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        TuqTree tree(threads * 400, threads);
        tree.AllocatePool();
        BuildRandomTree(tree, seed, 1000 * seed, 25);
        // The best move is read before collecting, because the log line names it.
        SearchNode* best = tree.Root()->BestChild();
        ASSERT_NE(best, nullptr);
        int before = tree.TotalUsed();
        ExpectedCollection expected(tree.Root(), tree.Root()->visits / 100, TuqTree::INITIAL_VISIT_LIMIT);
        // These preconditions make sure the random tree really prunes something and frees at least
        // one node.
        ASSERT_FALSE(expected.pruned.empty());
        ASSERT_LT(expected.kept.size(), size_t(before));

        LogCapture log;
        CollectWithAllWorkers(tree);

        ExpectTreeMatches(tree, expected);
        EXPECT_FALSE(tree.IsCollecting());
        int after = static_cast<int>(expected.kept.size());
        std::string text = log.Text();
        // The braces hold the visit limit in force during this collection, which is the initial 8.
        std::string head = "   Best:" + TuqMove(best->move).ToString() + "...   Nodes collected {8}: " +
                           std::to_string(before) + " -> " + std::to_string(after) + " (";
        // rfind with position 0 only matches at the start, so the line must begin with head.
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 3), "s)\n") << text;
        EXPECT_EQ(log.Count("\n"), 1);
        // The limit doubles only when more than a quarter of the nodes survive. For example, with
        // before 100, an after of 26 gives 16 and an after of 25 keeps 8.
        EXPECT_EQ(tree.VisitLimit(), after > before / 4 ? 16u : 8u);

        // Allocation starts again from the front of each slice.
        for (int t = 0; t < threads; ++t) {
            // Slice t covers the indexes from t * NodesPerThread(); after a collection, the next
            // allocation must take the slice's first free index.
            int firstFree = t * tree.NodesPerThread();
            while (tree.IsUsed(tree.NodeAt(firstFree)))
                ++firstFree;
            SearchNode* node = tree.AllocateNode(t);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(tree.NodeIndex(node), firstFree);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, CollectByThreads, ::testing::Values(1, 2, 4, 8));

TEST(CollectTest, VisitLimitDoublesWhileMoreThanAQuarterSurviveUntilReset)
{
    // Two slices of 32 nodes. The root's two children sit in slice 1 and have 2^30 visits each,
    // well above the threshold of 2^30 / 100, so all 3 nodes survive every collection.
    TuqTree tree(64, 2);
    tree.AllocatePool();
    SearchNode* root = tree.Root();
    root->visits = 1 << 30;
    for (SearchNode* child : AddChildren(tree, root, 1, {96, 97}))
        child->visits = 1 << 30;
    LogCapture log;
    uint32_t expected = 8;
    for (int i = 0; i < 3; ++i) {
        // Each time, 3 of 3 survive, and 3 > 3 / 4, so the limit goes 8, 16, 32, 64.
        CollectWithAllWorkers(tree);
        expected *= 2;
        EXPECT_EQ(tree.VisitLimit(), expected);
        EXPECT_EQ(tree.TotalUsed(), 3);
    }
    // Only the second collection ran with limit 16, so exactly one log line shows it.
    EXPECT_EQ(log.Count("{16}: 3 -> 3"), 1);
    tree.Reset();
    EXPECT_EQ(tree.VisitLimit(), 8u);
}

TEST(CollectTest, VisitLimitSaturatesAtTheLargestUnsignedValue)
{
    // A root alone survives every collection: 1 > 1 / 4 = 0, so the limit doubles each time, from
    // 2^3 to 2^31 after 28 collections.
    TuqTree tree(16, 1);
    tree.AllocatePool();
    LogCapture log;
    for (int i = 0; i < 28; ++i)
        CollectWithAllWorkers(tree);
    EXPECT_EQ(tree.VisitLimit(), 1u << 31);
    // Doubling 2^31 would overflow 32 bits, so the limit stops at UINT32_MAX and stays there.
    CollectWithAllWorkers(tree);
    EXPECT_EQ(tree.VisitLimit(), UINT32_MAX);
    CollectWithAllWorkers(tree);
    EXPECT_EQ(tree.VisitLimit(), UINT32_MAX);
    EXPECT_EQ(log.Count("   Best:none..."), 30);  // a root without children
}

TEST(CollectTest, LimitAdaptsOnlyWhenMoreThanAQuarterSurvive)
{
    // Three nodes survive (the root and two children); before = 3 + garbage.
    struct Case {
        int garbage;
        uint32_t limit;
    };
    // With 9 garbage nodes, before is 12 and 3 > 3 is false, so the limit stays 8. With 8, before
    // is 11 and 3 > 2 holds. With 0, 3 > 0 holds.
    const Case cases[] = {{9, 8}, {8, 16}, {0, 16}};  // 3 > 12/4 is false, 3 > 11/4 is true
    for (const Case& c : cases) {
        TuqTree tree(40, 1);
        tree.AllocatePool();
        // Root visits 500 give threshold 5, so the root splits. The children have no children of
        // their own, so their 3 visits never prune anything.
        tree.Root()->visits = 500;
        for (SearchNode* child : AddChildren(tree, tree.Root(), 0, {96, 97}))
            child->visits = 3;
        for (int i = 0; i < c.garbage; ++i)
            tree.AllocateNode(0);
        LogCapture log;
        CollectWithAllWorkers(tree);
        EXPECT_EQ(tree.TotalUsed(), 3);
        EXPECT_EQ(tree.VisitLimit(), c.limit) << c.garbage;
    }
}

// ---- Collections driven by simulated search workers ----

// A stand-in for the search: each simulation descends at random, counting visits, and
// expands a leaf on its third visit with children from the worker's own slice.
class SimulatedSearch {
public:
    static constexpr int BRANCHING = 6;

    SimulatedSearch(int threads, int nodesPerThread) : tree(threads * nodesPerThread, threads)
    {
        tree.AllocatePool();
    }

    // Each worker's random sequence is seeded by its index, so runs repeat.
    void Worker(int t, int simulations)
    {
        std::mt19937 rng(1234 + t);
        for (int i = 0; i < simulations; ++i) {
            Simulate(t, rng);
            // The room asked for is one more than the nodes a single Expand can take.
            if (tree.NeedsCollection(t, BRANCHING + 1))
                tree.Collect(t);
        }
        finished.fetch_add(1);
        // A worker that has run out of simulations still takes part in collections until the
        // finished count says every worker is done.
        tree.JoinCollectionsUntilFinished(t, finished);
    }

    void Simulate(int t, std::mt19937& rng)
    {
        SearchNode* node = tree.Root();
        for (;;) {
            // Every node on the path gets a visit. old is the count before this one, so old >= 2
            // expands a leaf on its third visit.
            uint32_t old = node->visits.fetch_add(1, std::memory_order_relaxed);
            node->valueSum.Add(ToValueFixed(0.5));
            SearchNode* first = node->FirstChild();
            if (!first) {
                // Only the thread whose TryAdvanceState call succeeds expands the node; the others
                // just return.
                if (old >= 2 && node->TryAdvanceState(NODE_EXPANDING))
                    Expand(node, t);
                return;
            }
            int skip = static_cast<int>(rng() % BRANCHING);
            SearchNode* child = first;
            // The walk stops at the last sibling when fewer than skip children exist.
            while (skip-- > 0 && child->nextSibling)
                child = child->nextSibling;
            if (rng() % 2)
                child->wins.fetch_add(1, std::memory_order_relaxed);
            node = child;
        }
    }

    void Expand(SearchNode* node, int t)
    {
        SearchNode* first = nullptr;
        SearchNode* last = nullptr;
        for (int i = 0; i < BRANCHING; ++i) {
            SearchNode* child = tree.AllocateNode(t);
            // A failed allocation ends the list early and is counted; the children linked so far
            // are still published.
            if (!child) {
                ++failedAllocations;
                break;
            }
            child->move = static_cast<int16_t>(i == 0 ? 1 : 96 + i);
            child->valueSum.Store(ToValueFixed(0.5));
            child->valueSamples.store(1, std::memory_order_relaxed);
            (last ? last->nextSibling : first) = child;
            last = child;
        }
        node->PublishChildren(first);
        node->expansionState.store(NODE_EXPANDED);
    }

    TuqTree tree;
    std::atomic<int> finished{0};
    std::atomic<int> failedAllocations{0};
};

// Every reachable node is in use exactly once and nothing else is; counts match the map.
void ExpectConsistentTree(const TuqTree& tree)
{
    // A node reached twice would appear twice in reachable but once in indexes. Comparing with
    // UsedIndexes catches both leaked marks and reachable nodes left unmarked.
    std::vector<const SearchNode*> reachable;
    CollectReachable(tree.Root(), reachable);
    std::set<int> indexes;
    for (const SearchNode* node : reachable)
        indexes.insert(tree.NodeIndex(node));
    EXPECT_EQ(indexes.size(), reachable.size()) << "a node is linked twice";
    EXPECT_EQ(UsedIndexes(tree), indexes);
    for (int t = 0; t < tree.ThreadCount(); ++t) {
        int marked = 0;
        // Each slice's counter must equal the number of marked nodes within its own index range.
        for (int i = t * tree.NodesPerThread(); i < (t + 1) * tree.NodesPerThread(); ++i)
            marked += tree.IsUsed(tree.NodeAt(i));
        EXPECT_EQ(tree.UsedCount(t), marked) << "slice " << t;
    }
    EXPECT_FALSE(tree.IsCollecting());
}

// Long runs fill their slices several times over, so that collections happen often.
#ifdef TUQ_SANITIZED
constexpr int kLong = 800;
#else
constexpr int kLong = 3000;
#endif
// With 450 nodes per slice and 6 nodes per expansion, the long runs fill their slices repeatedly.
constexpr int kSlice = 450;

struct WorkerPlan {
    int threads;
    std::vector<int> simulations;  // per worker; short ones finish early and keep joining
};

class CollectWithWorkers : public ::testing::TestWithParam<WorkerPlan> {};

TEST_P(CollectWithWorkers, NeverDeadlocksAndKeepsTheTreeConsistent)
{
    const WorkerPlan& plan = GetParam();
    // The watchdog aborts the program after 120 seconds, so a deadlocked collection fails the run.
    Watchdog watchdog(std::chrono::seconds(120));
    SimulatedSearch search(plan.threads, kSlice);
    search.tree.NewBarrier();
    LogCapture log;
    std::vector<std::thread> workers;
    for (int t = 0; t < plan.threads; ++t)
        workers.emplace_back(&SimulatedSearch::Worker, &search, t, plan.simulations[t]);
    for (auto& worker : workers)
        worker.join();

    EXPECT_GE(log.Count("Nodes collected"), 1);
    ExpectConsistentTree(search.tree);
    int total = 0;
    for (int n : plan.simulations)
        total += n;
    // Each simulation adds exactly one visit to the root, so this checks that no simulation was
    // lost across collections.
    EXPECT_EQ(search.tree.Root()->visits, uint32_t(total));
}


// Plans with 0, 1 or 5 simulations give workers that finish at once and then only join
// collections.
INSTANTIATE_TEST_SUITE_P(Workers, CollectWithWorkers,
                         ::testing::Values(WorkerPlan{1, {kLong}}, WorkerPlan{2, {kLong, 10}},
                                           WorkerPlan{4, {kLong, 0, kLong / 2, kLong}},
                                           WorkerPlan{8, {kLong, 5, kLong, 0, kLong / 3, kLong, 1, kLong / 2}}));

TEST(CollectWithWorkersTest, WorkerThatCannotStartIsDroppedFromTheBarrier)
{
    Watchdog watchdog(std::chrono::seconds(120));
    SimulatedSearch search(4, kSlice);
    search.tree.NewBarrier();
    LogCapture log;
    std::vector<std::thread> workers;
    // Worker 0, whose slice holds the root, "fails to start" after worker 1 is already
    // running (and may be waiting in a collection); the others start after it.
    workers.emplace_back(&SimulatedSearch::Worker, &search, 1, kLong);
    // The pause lets worker 1 get going, and perhaps wait inside a collection, before worker 0 is
    // dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    search.tree.DropWorker(0);
    EXPECT_EQ(search.tree.ActiveWorkers(), 3);
    workers.emplace_back(&SimulatedSearch::Worker, &search, 2, kLong / 2);
    workers.emplace_back(&SimulatedSearch::Worker, &search, 3, 3);
    for (auto& worker : workers)
        worker.join();

    EXPECT_GE(log.Count("Nodes collected"), 2);
    ExpectConsistentTree(search.tree);
    // Worker 0 never allocates, so its slice holds only the root.
    EXPECT_EQ(search.tree.UsedCount(0), 1);  // the root alone, counted once
}

TEST(CollectorBarrierTest, ExactlyOneCallerCompletesEachPhaseAlsoWhenADropCompletesIt)
{
    Watchdog watchdog(std::chrono::seconds(60));
    for (bool dropWhileWaiting : {false, true}) {
        // Three participants, but only two threads call Wait; the third place is removed by Drop,
        // either before the threads wait or, after the pause, while they are waiting.
        CollectorBarrier barrier(3);
        std::atomic<int> completed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&] {
                for (int phase = 0; phase < 5; ++phase)
                    completed.fetch_add(barrier.Wait() ? 1 : 0);
            });
        if (dropWhileWaiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        barrier.Drop();
        for (auto& thread : threads)
            thread.join();
        // Five phases must give exactly five true returns, one per phase, whether a Wait or the
        // Drop completed the phase.
        EXPECT_EQ(completed, 5) << dropWhileWaiting;
        EXPECT_EQ(barrier.Participants(), 2);
    }
}

}  // namespace
