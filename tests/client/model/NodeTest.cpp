/*
 * Checks the rules of a single record node: the values a new node starts with, how FindOrAddChild
 * reuses or adds a child and which child it then selects, how RemoveChild and DeleteChildren leave
 * the child list and selection, bounds checking of GetSetupStone, and freeing a very deep line.
 * Each test builds its own small tree, so no state is shared between tests.
 */
#include "QueltoNode.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// A parentless root held by value, so the tree lives only as long as the test's local.
struct Tree {
    CQueltoNode root{nullptr};
};
} // namespace

TEST(Node, ConstructionDefaults)
{
    CQueltoNode parent(nullptr);
    CQueltoNode n(&parent);
    EXPECT_EQ(n.m_pParent, &parent);
    EXPECT_EQ(n.m_moveX, -2);
    EXPECT_EQ(n.m_moveY, -2);
    EXPECT_EQ(n.m_colour, 0);
    EXPECT_EQ(n.m_time, 0);
    EXPECT_EQ(n.m_eval, -1);
    EXPECT_EQ(n.m_selectedChild, 0);
    EXPECT_EQ(n.m_engineStones, 0);
    EXPECT_TRUE(n.m_children.empty());
    EXPECT_EQ(n.GetSelectedChild(), nullptr);
}

TEST(Node, FindOrAddChildMatchesOnPointAndColour)
{
    Tree t;
    CQueltoNode* a = t.root.FindOrAddChild(3, 3, 2);
    CQueltoNode* b = t.root.FindOrAddChild(4, 4, 2);
    // Adding b selected it: the child just added becomes the selected one, index 1 of two.
    EXPECT_EQ(t.root.m_selectedChild, 1);
    a->m_time = 7;
    a->m_eval = 55;

    // The same move again: the existing child is selected, nothing added, its data kept.
    EXPECT_EQ(t.root.FindOrAddChild(3, 3, 2), a);
    EXPECT_EQ(t.root.m_children.size(), 2u);
    EXPECT_EQ(t.root.m_selectedChild, 0);
    EXPECT_EQ(a->m_time, 7);
    EXPECT_EQ(a->m_eval, 55);

    // Same point, other colour: a new sibling.
    CQueltoNode* c = t.root.FindOrAddChild(3, 3, 1);
    EXPECT_NE(c, a);
    EXPECT_EQ(t.root.m_children.size(), 3u);
    EXPECT_EQ(t.root.m_selectedChild, 2);
    EXPECT_EQ(c->m_pParent, &t.root);
    EXPECT_EQ(t.root.GetSelectedChild(), c);
    (void)b;
}

TEST(Node, RemoveChildKeepsOrderAndSelectsFirst)
{
    Tree t;
    CQueltoNode* a = t.root.FindOrAddChild(0, 0, 2);
    CQueltoNode* b = t.root.FindOrAddChild(1, 0, 2);
    CQueltoNode* c = t.root.FindOrAddChild(2, 0, 2);
    // Giving a two levels of descendants checks that RemoveChild takes the whole subtree without
    // disturbing the siblings.
    a->FindOrAddChild(5, 5, 1)->FindOrAddChild(6, 6, 2); // a subtree goes with it
    t.root.RemoveChild(a);
    ASSERT_EQ(t.root.m_children.size(), 2u);
    EXPECT_EQ(t.root.m_children[0], b);
    EXPECT_EQ(t.root.m_children[1], c);
    EXPECT_EQ(t.root.m_selectedChild, 0);
}

TEST(Node, DeleteChildrenLeavesSelectionForTheNextAdd)
{
    Tree t;
    t.root.FindOrAddChild(0, 0, 2);
    t.root.FindOrAddChild(1, 0, 2);
    t.root.DeleteChildren();
    EXPECT_TRUE(t.root.m_children.empty());
    // The index stays at 1 with no children left, so GetSelectedChild must still return nullptr
    // for it.
    EXPECT_EQ(t.root.m_selectedChild, 1);
    EXPECT_EQ(t.root.GetSelectedChild(), nullptr);
    t.root.FindOrAddChild(2, 2, 1);
    EXPECT_EQ(t.root.m_selectedChild, 0);
}

TEST(Node, GetSetupStoneCopiesAndRefusesBadIndex)
{
    Tree t;
    t.root.m_setupStones.push_back({1, 2, 2});
    t.root.m_setupStones.push_back({3, 4, 0});
    CQueltoStoneInfo s = t.root.GetSetupStone(1);
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.y, 4);
    EXPECT_EQ(s.colour, 0);
    // Index 2 equals the list's size and -1 is negative; both throw rather than read past the
    // list.
    EXPECT_THROW(t.root.GetSetupStone(2), std::out_of_range);
    EXPECT_THROW(t.root.GetSetupStone(-1), std::out_of_range);
}

TEST(Node, VeryLongLineIsFreedWithoutDeepRecursion)
{
    auto* root = new CQueltoNode(nullptr);
    CQueltoNode* n = root;
    for (int i = 0; i < 200000; ++i) {
        // Colours alternate 2, 1, 2, … as i goes 0, 1, 2; each new node has no children yet, so
        // every call adds one.
        n = n->FindOrAddChild(-1, -1, 2 - i % 2);
        if (i % 1000 == 0)
            n->m_pParent->FindOrAddChild(i % 19, 0, 1); // side branches too
    }
    delete root; // a recursive destructor would overflow the stack here
}
