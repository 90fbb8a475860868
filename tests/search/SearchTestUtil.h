#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/TuqBoard.h"
#include "search/SearchNode.h"
#include "search/TuqSearcher.h"

#ifdef TUQ_SANITIZED
constexpr int SEARCH_SCALE = 3;   // sanitizer builds search a third as much where counts allow
#else
constexpr int SEARCH_SCALE = 1;
#endif

inline TuqBoard EmptySearchBoard(int size, float komi = 0.5f)
{
    TuqBoard board;
    board.size = size;
    board.komi = komi;
    board.Clear();
    return board;
}

// A searcher with a pool of nodeCount nodes and the given workers, limits that only the
// simulation cap can reach, and a fresh tree synchronised to board.
inline std::unique_ptr<TuqSearcher> MakeSearcher(int nodeCount, int workers, int maxSimulations)
{
    auto searcher = std::make_unique<TuqSearcher>(nodeCount);
    searcher->AllocatePool();
    searcher->SetNumberOfThreads(workers);
    searcher->maxSimulations = maxSimulations;
    searcher->maxTime = 1.0e6f;
    searcher->earlyStop = false;
    searcher->workerSeed = 12345;
    return searcher;
}

// Calls visit for node and every node below it.
inline void ForEachNode(SearchNode* node, const std::function<void(SearchNode*, SearchNode*)>& visit,
                        SearchNode* parent = nullptr)
{
    visit(node, parent);
    for (SearchNode* child = node->FirstChild(); child; child = child->nextSibling)
        ForEachNode(child, visit, node);
}

// A candidate as the tests compare them.
struct CandidateRecord {
    int move;
    uint32_t visits;
    uint32_t wins;
    bool operator==(const CandidateRecord&) const = default;
};

inline std::vector<CandidateRecord> Candidates(const TuqSearcher& searcher)
{
    std::vector<CandidateRecord> out;
    for (const auto& slot : searcher.candidates) {
        const SearchNode* node = slot.load();
        if (!node)
            break;
        out.push_back({node->move, node->visits.load(), node->wins.load()});
    }
    return out;
}
