/*
 * Tests the layout of the node pool and the basic allocation and freeing. The pool is split into
 * one equal slice per thread, and any remainder is never used. A reset leaves only the root at
 * index 0 with the initial visit limit. Allocation stays inside the caller's slice, wraps round to
 * freed nodes, and hands back cleared nodes. FreeSubtree releases descendants in whatever slices
 * they live in and keeps the node it is given.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TreeTestHelpers.h"
#include "search/TuqTree.h"

namespace {

TEST(TuqTreeTest, FullSizePoolSplitsIntoOneSlicePerThread)
{
    // Without AllocatePool there is no root and allocation returns null, although the size is
    // already known.
    TuqTree tree;
    EXPECT_EQ(tree.NodeCount(), 1000000);
    EXPECT_EQ(tree.NodesPerThread(), 1000000);
    EXPECT_FALSE(tree.HasPool());
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(tree.AllocateNode(0), nullptr);

    tree.SetNumberOfThreads(4);
    EXPECT_EQ(tree.NodesPerThread(), 250000);
    tree.AllocatePool();
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 3; ++i) {
            int index = tree.NodeIndex(tree.AllocateNode(t));
            EXPECT_GE(index, t * 250000);
            EXPECT_LT(index, (t + 1) * 250000);
        }
    }
    EXPECT_EQ(tree.NodeIndex(tree.Root()), 0);
}

TEST(TuqTreeTest, UnevenCountLeavesTheRemainderUnused)
{
    // 103 / 4 is 25 per slice, so indexes 100 to 102 belong to no slice.
    TuqTree tree(103, 4);
    tree.AllocatePool();
    EXPECT_EQ(tree.NodesPerThread(), 25);
    for (int i = 0; i < 25; ++i)
        ASSERT_NE(tree.AllocateNode(3), nullptr);
    EXPECT_EQ(tree.AllocateNode(3), nullptr);
    EXPECT_EQ(tree.UsedCount(3), 25);
}

class SmallTreeTest : public ::testing::Test {
protected:
    SmallTreeTest() : tree(40, 4) { tree.AllocatePool(); }
    TuqTree tree;
};

TEST_F(SmallTreeTest, ResetLeavesOnlyTheRootInSliceZero)
{
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 5; ++i)
            tree.AllocateNode(t);
    tree.Reset();
    EXPECT_EQ(tree.NodeIndex(tree.Root()), 0);
    EXPECT_EQ(UsedIndexes(tree), std::set<int>{0});
    // Slice 0 held the root plus 5 nodes; after the reset, only the root is counted.
    const int expected[] = {1, 0, 0, 0};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(tree.UsedCount(t), expected[t]) << t;
    EXPECT_EQ(tree.TotalUsed(), 1);
    EXPECT_EQ(tree.VisitLimit(), TuqTree::INITIAL_VISIT_LIMIT);
}

TEST_F(SmallTreeTest, AllocationStaysInItsSliceAndReturnsClearedNodes)
{
    for (int i = 0; i < 10; ++i) {
        SearchNode* node = tree.AllocateNode(2);
        ASSERT_NE(node, nullptr);
        // Slice 2 covers indexes 20 to 29, so ten allocations fill it exactly.
        EXPECT_EQ(tree.NodeIndex(node), 20 + i);  // in order from the cursor
        EXPECT_EQ(tree.SliceOf(node), 2);
        node->visits = 5;
        node->move = 99;
        node->valueSum.Store(77);
    }
    EXPECT_EQ(tree.AllocateNode(2), nullptr);
    EXPECT_EQ(tree.UsedCount(1), 0);
    EXPECT_EQ(tree.UsedCount(2), 10);
    EXPECT_EQ(tree.UsedCount(3), 0);

    // A node freed behind the cursor is found by wrapping round, and comes back all zeros.
    tree.Reset();
    // After the reset, the parent takes index 20 and the nine children take 21 to 29, which fills
    // the slice again.
    SearchNode* parent = tree.AllocateNode(2);
    auto children = AddChildren(tree, parent, 2, {96, 97, 98, 99, 100, 101, 102, 103, 104});
    ASSERT_EQ(children.size(), 9u);
    children[4]->visits = 12;
    children[4]->valueSum.Store(5);
    EXPECT_EQ(tree.AllocateNode(2), nullptr);
    // The parent itself stays in use, so the slice count drops from 10 to 1.
    tree.FreeSubtree(parent);
    EXPECT_EQ(tree.UsedCount(2), 1);
    SearchNode* again = tree.AllocateNode(2);
    // The cursor is past the end of the slice, so allocation wraps round to the first free index,
    // 21, which held the child with move 96.
    EXPECT_EQ(tree.NodeIndex(again), 21);
    EXPECT_EQ(again->visits, 0u);
    EXPECT_EQ(again->move, 0);
    EXPECT_EQ(again->valueSum.Load(), 0);
    EXPECT_EQ(again->FirstChild(), nullptr);
}

TEST_F(SmallTreeTest, FreeSubtreeFreesDescendantsInTheirOwnSlices)
{
    // Children in slices 1 and 3, grandchildren in slice 2.
    SearchNode* root = tree.Root();
    auto children = AddChildren(tree, root, 1, {96, 97});
    auto more = AddChildren(tree, children[1], 3, {98, 99});
    AddChildren(tree, more[0], 2, {100, 101, 102});
    // The root plus 2, 2 and 3 descendants make 8 nodes, in slices 0, 1, 3 and 2.
    ASSERT_EQ(tree.TotalUsed(), 8);

    // The root itself stays in use, but it loses its children and goes back to NODE_NEW.
    tree.FreeSubtree(root);
    EXPECT_EQ(UsedIndexes(tree), std::set<int>{0});
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(tree.UsedCount(t), t == 0 ? 1 : 0) << t;
    EXPECT_EQ(root->FirstChild(), nullptr);
    EXPECT_EQ(root->expansionState, NODE_NEW);
}

}  // namespace
