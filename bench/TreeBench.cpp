// Node pool throughput: allocation from a slice, the parallel collection of a synthetic
// tree, and the freeing of the tree's other subtrees after a move.
#include <benchmark/benchmark.h>

#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "search/TuqTree.h"

namespace {

// A tree like a search leaves one: each node's visits shared unevenly among its
// children, nodes with enough visits expanded, the children of a node in the slice of
// one worker, built breadth first until the node budget is spent.
int BuildTree(TuqTree& tree, int nodes, int branching, uint32_t rootVisits)
{
    std::mt19937 rng(7);
    SearchNode* root = tree.Root();
    root->visits = rootVisits;
    std::vector<SearchNode*> open{root};
    std::vector<uint32_t> weights(branching);
    int built = 1;
    for (size_t next = 0; next < open.size() && built + branching <= nodes; ++next) {
        SearchNode* parent = open[next];
        int t = static_cast<int>(rng() % tree.ThreadCount());
        uint64_t total = 0;
        for (uint32_t& w : weights) {
            w = 1 + rng() % 100;
            w *= w;
            total += w;
        }
        SearchNode* first = nullptr;
        SearchNode* last = nullptr;
        for (int i = 0; i < branching; ++i) {
            SearchNode* child = tree.AllocateNode(t);
            if (!child)
                break;
            child->move = static_cast<int16_t>(96 + i);
            child->visits = static_cast<uint32_t>(parent->visits * uint64_t(weights[i]) / total);
            (last ? last->nextSibling : first) = child;
            last = child;
            ++built;
            if (child->visits >= 8)
                open.push_back(child);
        }
        parent->PublishChildren(first);
    }
    return built;
}

void CollectWithThreads(TuqTree& tree)
{
    tree.NewBarrier();
    std::vector<std::thread> workers;
    for (int t = 0; t < tree.ThreadCount(); ++t)
        workers.emplace_back([&tree, t] { tree.Collect(t); });
    for (auto& worker : workers)
        worker.join();
}

void BM_AllocateNode(benchmark::State& state)
{
    TuqTree tree(1000000, 4);
    tree.AllocatePool();
    int64_t allocated = 0;
    for (auto _ : state) {
        SearchNode* node = tree.AllocateNode(1);
        if (!node) {
            state.PauseTiming();
            tree.Reset();
            state.ResumeTiming();
            node = tree.AllocateNode(1);
        }
        benchmark::DoNotOptimize(node);
        ++allocated;
    }
    state.SetItemsProcessed(allocated);
}
BENCHMARK(BM_AllocateNode);

// A full slice whose free nodes are scattered: each allocation scans the used map.
void BM_AllocateNodeScattered(benchmark::State& state)
{
    TuqTree tree(1000000, 1);
    tree.AllocatePool();
    std::vector<SearchNode*> nodes;
    while (SearchNode* node = tree.AllocateNode(0))
        nodes.push_back(node);
    // Free every 64th node by turning a parent with many children into a leaf again.
    int64_t allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree.Reset();
        SearchNode* parent = tree.Root();
        std::vector<SearchNode*> children;
        while (SearchNode* node = tree.AllocateNode(0))
            children.push_back(node);
        SearchNode* first = nullptr;
        SearchNode* last = nullptr;
        for (size_t i = 0; i < children.size(); i += 64) {
            (last ? last->nextSibling : first) = children[i];
            last = children[i];
        }
        parent->PublishChildren(first);
        tree.FreeSubtree(parent);
        state.ResumeTiming();
        while (SearchNode* node = tree.AllocateNode(0)) {
            benchmark::DoNotOptimize(node);
            ++allocated;
        }
    }
    state.SetItemsProcessed(allocated);
}
BENCHMARK(BM_AllocateNodeScattered)->Unit(benchmark::kMillisecond);

// Collection of a tree of state.range(1) nodes by state.range(0) workers; items are the
// nodes in use before the collection.
void BM_Collect(benchmark::State& state)
{
    LogCapture quiet;
    const int threads = static_cast<int>(state.range(0));
    const int nodes = static_cast<int>(state.range(1));
    TuqTree tree(1000000, threads);
    tree.AllocatePool();
    int64_t scanned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree.Reset();
        BuildTree(tree, nodes, 20, 1u << 24);
        scanned += tree.TotalUsed();
        state.ResumeTiming();
        CollectWithThreads(tree);
    }
    state.SetItemsProcessed(scanned);
}
BENCHMARK(BM_Collect)->ArgsProduct({{1, 2, 4}, {100000, 800000}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Reuse after a move: the other subtrees of the root are freed by collector threads.
void BM_ReuseSubtree(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    TuqTree tree(1000000, threads);
    tree.AllocatePool();
    int64_t freed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree.SyncTree(false, 0, 0, 0, 2, 99);
        BuildTree(tree, 800000, 20, 1u << 24);
        int before = tree.TotalUsed();
        state.ResumeTiming();
        tree.SyncTree(true, 96, 2, 99, 1, 100);
        state.PauseTiming();
        freed += before - tree.TotalUsed();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(freed);
}
BENCHMARK(BM_ReuseSubtree)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
