#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "search/SearchNode.h"
#include "search/TuqTree.h"

// Builds a child list for parent from slice t the way an expansion does: the list is
// linked first and published by one store. Children get the given moves; a failed
// allocation ends the list.
inline std::vector<SearchNode*> AddChildren(TuqTree& tree, SearchNode* parent, int t, const std::vector<int>& moves)
{
    std::vector<SearchNode*> children;
    SearchNode* first = nullptr;
    SearchNode* last = nullptr;
    for (int move : moves) {
        SearchNode* child = tree.AllocateNode(t);
        if (!child)
            break;
        child->move = static_cast<int16_t>(move);
        (last ? last->nextSibling : first) = child;
        last = child;
        children.push_back(child);
    }
    parent->PublishChildren(first);
    parent->expansionState.store(NODE_EXPANDED);
    return children;
}

inline std::vector<SearchNode*> ChildrenOf(const SearchNode* node)
{
    std::vector<SearchNode*> children;
    for (SearchNode* child = node->FirstChild(); child; child = child->nextSibling)
        children.push_back(child);
    return children;
}

// Every node below and including node; fails the caller's check by returning a node twice.
inline void CollectReachable(const SearchNode* node, std::vector<const SearchNode*>& out)
{
    out.push_back(node);
    for (SearchNode* child = node->FirstChild(); child; child = child->nextSibling)
        CollectReachable(child, out);
}

// Pool indexes of the nodes marked in use.
inline std::set<int> UsedIndexes(const TuqTree& tree)
{
    std::set<int> used;
    for (int i = 0; i < tree.NodeCount(); ++i)
        if (tree.IsUsed(tree.NodeAt(i)))
            used.insert(i);
    return used;
}

// Aborts the test program when a test does not finish in time, so that a deadlock fails
// the run instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread([this, limit] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!done.wait_for(lock, limit, [this] { return finished; })) {
                  std::fprintf(stderr, "watchdog: test did not finish, presumably deadlocked\n");
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};
