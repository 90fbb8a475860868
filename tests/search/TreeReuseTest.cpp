#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TreeTestHelpers.h"
#include "board/TuqBoard.h"
#include "search/TuqTree.h"

namespace {

constexpr uint64_t kRootHash = 0x1234567890abcdefULL;
constexpr int kBlack = 2;
constexpr int kWhite = 1;

// A tree after a search for Black: the root has children A1 (the move to be played), B1,
// C1 and pass, with subtrees spread over the slices. B1's subtree has largeDepth levels.
struct ReuseScene {
    explicit ReuseScene(int nodeCount = 4000, int largeDepth = 4) : tree(nodeCount, 4)
    {
        tree.AllocatePool();
        tree.SyncTree(false, 0, 0, 0, kBlack, kRootHash);
        root = tree.Root();
        root->visits = 1000;  // splitting threshold 10
        auto children = AddChildren(tree, root, 1, {96, 97, 98, 1});
        played = children[0];
        played->visits = 400;
        Grow(played, 2, 3, 400);
        children[1]->visits = 300;  // large: split by the collectors
        Grow(children[1], 3, largeDepth, 300);
        children[2]->visits = 10;  // at the threshold: freed below its children
        Grow(children[2], 0, 3, 10);
        children[3]->visits = 0;  // a leaf
    }

    // depth levels of three children each, visits shrinking from the top.
    void Grow(SearchNode* node, int t, int depth, uint32_t visits)
    {
        if (depth == 0)
            return;
        auto children = AddChildren(tree, node, t, {100, 101, 102});
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->visits = visits / (2 + static_cast<uint32_t>(i));
            Grow(children[i], (t + 1) % 4, depth - 1, children[i]->visits);
        }
    }

    // What stays in use after a reuse: the new root's subtree, the old root and its children,
    // every node the collectors took from the queue with its children.
    std::set<int> ExpectedAfterReuse() const
    {
        uint32_t threshold = root->visits / 100;
        std::vector<const SearchNode*> keep;
        CollectReachable(played, keep);
        keep.push_back(root);
        std::vector<const SearchNode*> queue;
        for (const SearchNode* child : ChildrenOf(root)) {
            keep.push_back(child);
            if (child != played && child->HasChildren())
                queue.push_back(child);
        }
        for (size_t i = 0; i < queue.size(); ++i) {
            for (const SearchNode* child : ChildrenOf(queue[i])) {
                keep.push_back(child);
                if (queue[i]->visits > threshold)
                    queue.push_back(child);
            }
        }
        std::set<int> indexes;
        for (const SearchNode* node : keep)
            indexes.insert(tree.NodeIndex(node));
        return indexes;
    }

    TuqTree tree;
    SearchNode* root;
    SearchNode* played;
};

class TreeReuseTest : public ::testing::Test, protected ReuseScene {};

TEST_F(TreeReuseTest, MoveToARootChildMakesItTheRootAndFreesTheRest)
{
    std::set<int> expected = ExpectedAfterReuse();
    ASSERT_LT(expected.size(), UsedIndexes(tree).size());
    std::vector<const SearchNode*> subtree;
    CollectReachable(played, subtree);

    const uint64_t newHash = 42;
    tree.SyncTree(true, 96, kBlack, kRootHash, kWhite, newHash);

    EXPECT_EQ(tree.Root(), played);
    EXPECT_EQ(tree.RootColor(), kWhite);
    EXPECT_EQ(tree.RootHash(), newHash);
    EXPECT_EQ(UsedIndexes(tree), expected);
    std::vector<int> perSlice(4, 0);
    for (int index : expected)
        ++perSlice[index / tree.NodesPerThread()];
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(tree.UsedCount(t), perSlice[t]) << t;
    std::vector<const SearchNode*> after;
    CollectReachable(tree.Root(), after);
    EXPECT_EQ(after, subtree);  // the kept subtree is untouched

    // A collection then reclaims what the collectors left behind.
    LogCapture log;
    tree.NewBarrier();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([this, t] { tree.Collect(t); });
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(tree.TotalUsed(), static_cast<int>(subtree.size()));
}

// A deferred reuse moves the root at once and frees the same nodes at the next use of the
// tree; a reset drops the work.
TEST_F(TreeReuseTest, DeferredFreeingFreesTheSameNodesLater)
{
    const std::set<int> before = UsedIndexes(tree);
    const std::set<int> expected = ExpectedAfterReuse();
    for (bool reset : {false, true}) {
        ReuseScene scene;
        scene.tree.deferFreeing = true;
        scene.tree.SyncTree(true, 96, kBlack, kRootHash, kWhite, 42);
        scene.tree.deferFreeing = false;
        EXPECT_EQ(scene.tree.Root(), scene.played);
        EXPECT_EQ(scene.tree.RootColor(), kWhite);
        EXPECT_EQ(UsedIndexes(scene.tree), before);
        if (reset) {
            scene.tree.Reset();
            scene.tree.FinishFreeing();
            EXPECT_EQ(scene.tree.TotalUsed(), 1);
        } else {
            scene.tree.FinishFreeing();
            EXPECT_EQ(UsedIndexes(scene.tree), expected);
            scene.tree.FinishFreeing();   // nothing left to do
            EXPECT_EQ(UsedIndexes(scene.tree), expected);
        }
    }
}

// A tree too large for the caller to free alone goes to collector threads; they free the
// same nodes.
TEST(TreeReuseLarge, CollectorThreadsFreeTheSameNodes)
{
    ReuseScene scene(1200000, 11);
    ASSERT_GT(scene.tree.TotalUsed(), 250000);
    const std::set<int> expected = scene.ExpectedAfterReuse();
    scene.tree.SyncTree(true, 96, kBlack, kRootHash, kWhite, 42);
    EXPECT_EQ(scene.tree.Root(), scene.played);
    EXPECT_EQ(UsedIndexes(scene.tree), expected);
    EXPECT_EQ(scene.tree.TotalUsed(), static_cast<int>(expected.size()));
}

TEST(TreeReuseCases, AnythingButTheMoveFromTheRootPositionGivesAFreshRoot)
{
    struct Case {
        const char* what;
        bool hasLastMove;
        int point, color;
        uint64_t hashBefore;
        int colorToMove;
    };
    const Case cases[] = {
        {"empty history", false, 96, kBlack, kRootHash, kWhite},
        {"not a child of the root", true, 99, kBlack, kRootHash, kWhite},
        {"played by the other colour", true, 96, kWhite, kRootHash, kBlack},
        {"same colour to move again", true, 96, kBlack, kRootHash, kBlack},
        {"from another position (two moves played)", true, 96, kBlack, kRootHash + 1, kWhite},
    };
    for (const Case& c : cases) {
        ReuseScene fresh;
        fresh.tree.SyncTree(c.hasLastMove, c.point, c.color, c.hashBefore, c.colorToMove, 7);
        EXPECT_EQ(fresh.tree.TotalUsed(), 1) << c.what;
        EXPECT_EQ(fresh.tree.NodeIndex(fresh.tree.Root()), 0) << c.what;
        EXPECT_EQ(fresh.tree.Root()->visits, 0u) << c.what;
        EXPECT_FALSE(fresh.tree.Root()->HasChildren()) << c.what;
        EXPECT_EQ(fresh.tree.RootColor(), c.colorToMove) << c.what;
        EXPECT_EQ(fresh.tree.RootHash(), 7u) << c.what;
    }
}

TEST_F(TreeReuseTest, PassChildCanBeReused)
{
    SearchNode* pass = root->PassChild();
    tree.SyncTree(true, 1, kBlack, kRootHash, kWhite, kRootHash);
    EXPECT_EQ(tree.Root(), pass);
}

}  // namespace

namespace {

// The tree of a search on board, with children D4, Q16 and pass below the root.
struct BoardScene {
    BoardScene() : tree(4000, 4)
    {
        tree.AllocatePool();
        tree.SyncTree(board);
        tree.Root()->visits = 100;
        auto children = AddChildren(tree, tree.Root(), 2, {TuqMove("D4").point, TuqMove("Q16").point, POINT_PASS});
        AddChildren(tree, children[0], 3, {TuqMove("C3").point});
        AddChildren(tree, children[1], 1, {TuqMove("R17").point});
    }
    TuqTree tree;
    TuqBoard board;
};

TEST(TreeSyncWithBoard, ReusesTheSubtreeOfTheMovePlayedSinceTheLastSearch)
{
    BoardScene scene;
    EXPECT_EQ(scene.tree.RootColor(), COLOR_BLACK);
    EXPECT_EQ(scene.tree.RootHash(), scene.board.Hash());
    SearchNode* d4 = scene.tree.Root()->FindChild(TuqMove("D4").point);

    scene.board.Play(TuqMove("D4").point, COLOR_BLACK);
    scene.tree.SyncTree(scene.board);
    EXPECT_EQ(scene.tree.Root(), d4);
    EXPECT_EQ(scene.tree.Root()->PrincipalVariation(5), "D4 C3");
    EXPECT_EQ(scene.tree.RootColor(), COLOR_WHITE);
    EXPECT_EQ(scene.tree.RootHash(), scene.board.Hash());
}

TEST(TreeSyncWithBoard, OtherHistoriesStartFromAFreshRoot)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> moves;
    };
    const Case cases[] = {
        {"no move since the search", {}},
        {"a move that is not a child", {{"K10", COLOR_BLACK}}},
        {"two moves", {{"D4", COLOR_BLACK}, {"Q16", COLOR_WHITE}}},
        {"the other colour's move", {{"D4", COLOR_WHITE}}},
    };
    for (const Case& c : cases) {
        BoardScene scene;
        for (const auto& [move, color] : c.moves)
            scene.board.Play(TuqMove(move).point, color);
        scene.tree.SyncTree(scene.board);
        EXPECT_EQ(scene.tree.TotalUsed(), 1) << c.what;
        EXPECT_FALSE(scene.tree.Root()->HasChildren()) << c.what;
        EXPECT_EQ(scene.tree.RootColor(), scene.board.ColorToMove()) << c.what;
        EXPECT_EQ(scene.tree.RootHash(), scene.board.Hash()) << c.what;
    }
}

}  // namespace
