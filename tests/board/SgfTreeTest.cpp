/*
 * Exercises the SGF tree types on their own. The cases cover converting between two-letter point
 * text and board codes, the text and numeric property accessors of SgfNode, and the move and
 * set-up builders, checked through WriteSgfText. They also cover result text and the freeing of
 * very large trees. Stack-built nodes get heap children from AddMoveChild, which the tests free
 * with DeleteSgfNode.
 */
#include <gtest/gtest.h>

#include <string>

#include "SgfTestText.h"
#include "board/SgfTree.h"

namespace {

TEST(SgfTree, ToPointReadsBoardPointsAndTreatsTheRestAsPass) {
    struct Case {
        const char* value;
        int size;
        int point;
    };
    // The first letter is the column and the second the row from the top, giving 96 + (size - 1 -
    // row) * 23 + column: "ee" on 9 is 96 + 4 * 23 + 4 = 192. Anything that is not two letters on
    // the board gives 1, the pass code.
    const Case cases[] = {
        {"", 19, 1},
        {"a", 19, 1},
        {"tt", 19, 1},      // the traditional pass
        {"aA", 19, 1},      // upper-case second letter
        {"aa", 19, 510},    // top-left
        {"as", 19, 96},     // bottom-left
        {"sa", 19, 528},    // top-right
        {"ee", 9, 192},     // centre of 9 x 9
        {"ia", 9, 288},     // top-right of 9 x 9
        {"ja", 9, 1},       // column off the board
        {"aj", 9, 1},       // row off the board
        {"A1", 19, 1},      // first character below 'a'
        {"`a", 19, 1},
        {"\xff\xff", 19, 1},
        {"aa", 25, 1},      // never a code outside the 19 x 19 box
        {"eeXYZ", 9, 192},  // text after two letters is ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SgfProperty::ToPoint(c.value, c.size), c.point) << '"' << c.value << "\" on " << c.size;
    }
    // The member form reads the property's own value.
    SgfProperty property("B", "aa");
    EXPECT_EQ(property.ToPoint(19), 510);
}

TEST(SgfTree, PointTextReadsBackOnEverySize) {
    EXPECT_EQ(SgfNode::PointToText(96, 19), "as");
    // Codes below 96 have no text; 115 is 96 + 19, a column past the widest board, and 529 is one
    // past the last point, 96 + 18 * 23 + 18 = 528.
    for (int code : {0, 1, 2, 95, 529, 115 /* 115 mod 23 = 0 */}) EXPECT_EQ(SgfNode::PointToText(code, 19), "");
    for (int size = 2; size <= 19; ++size) {
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                // The same formula as the cases above, so every point of every size from 2 to 19
                // must read back unchanged.
                const int point = row * 23 + column + 96;
                ASSERT_EQ(SgfProperty::ToPoint(SgfNode::PointToText(point, size), size), point) << size;
            }
        }
    }
}

TEST(SgfTree, NumericAccessors) {
    SgfNode node;
    node.AddProperty("A", "19abc");
    node.AddProperty("B", "abc19");
    node.AddProperty("C", "  7");
    node.AddProperty("D", "");
    node.AddProperty("K", "6.5");
    node.AddProperty("L", "x6.5");
    int n = -1;
    // A leading number is enough: "19abc" gives 19 and leading blanks are skipped, but empty text
    // or text that starts with a letter fails.
    EXPECT_TRUE(node.GetIntProperty("A", n));
    EXPECT_EQ(n, 19);
    n = -1;
    EXPECT_FALSE(node.GetIntProperty("B", n));
    EXPECT_FALSE(node.GetIntProperty("D", n));
    EXPECT_FALSE(node.GetIntProperty("Z", n));
    // Failed reads leave n untouched.
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(node.GetIntProperty("C", n));
    EXPECT_EQ(n, 7);
    float f = 0;
    EXPECT_TRUE(node.GetFloatProperty("K", f));
    EXPECT_EQ(f, 6.5f);
    EXPECT_FALSE(node.GetFloatProperty("L", f));

    SgfNode out;
    out.AddIntProperty("SZ", -13);
    out.AddFloatProperty("KM", 7.5f);
    out.AddFloatProperty("KM", 7.0f);
    // Floats are written with six significant digits, so 7.0 becomes "7" and 1234567 becomes
    // "1.23457e+06".
    out.AddFloatProperty("KM", 1234567.0f);
    std::string text;
    ASSERT_TRUE(out.FindProperty("SZ", text));
    EXPECT_EQ(text, "-13");
    const char* expected[] = {"7.5", "7", "1.23457e+06"};
    int i = 0;
    // Starts after the SZ property.
    for (SgfProperty* p = out.firstProperty->next; p; p = p->next) EXPECT_EQ(p->value, expected[i++]);
}

TEST(SgfTree, FindSetAndAddProperty) {
    SgfNode node;
    node.AddProperty("BL", "30");
    node.AddProperty("B", "aa");
    node.AddProperty("B", "bb");
    std::string value;
    ASSERT_TRUE(node.FindProperty("B", value));  // exact identifier, first match
    EXPECT_EQ(value, "aa");
    // Identifiers must match exactly: case counts, and a longer identifier is no match.
    EXPECT_FALSE(node.FindProperty("b", value));
    EXPECT_FALSE(node.FindProperty("BLX", value));

    node.SetProperty("B", "cc");  // replaces the first only
    node.SetProperty("PL", "W");  // appended
    const char* ids[] = {"BL", "B", "B", "PL"};
    const char* values[] = {"30", "cc", "bb", "W"};
    int i = 0;
    for (SgfProperty* p = node.firstProperty; p; p = p->next, ++i) {
        ASSERT_LT(i, 4);
        EXPECT_EQ(p->identifier, ids[i]);
        EXPECT_EQ(p->value, values[i]);
    }
    EXPECT_EQ(i, 4);
}

TEST(SgfTree, MoveChildrenAndSetupStones) {
    SgfNode root;
    // Colour 2 is written as B and 1 as W, and code 96 is "as" on 19 x 19.
    SgfNode* a = root.AddMoveChild(96, 19, 2);
    SgfNode* b = root.AddMoveChild(1, 19, 1);    // a pass
    SgfNode* c = a->AddMoveChild(510, 19, 0);   // any colour but 2 is White
    // Set-up stones become AB and AW on the root, written before the variations, and the same
    // point is taken for both colours.
    root.AddSetupStone(192, 9, 2);
    root.AddSetupStone(192, 9, 1);
    EXPECT_EQ(WriteSgfText(&root), "(;AB[ee]AW[ee](;B[as];W[aa])(;W[]))");
    EXPECT_EQ(a->parent, &root);
    EXPECT_EQ(b->parent, &root);
    EXPECT_EQ(c->parent, a);
    EXPECT_EQ(a->nextSibling, b);
    // The children hang under the node; free them the way an owner does.
    DeleteSgfNode(root.firstChild);
    root.firstChild = nullptr;
}

TEST(SgfTree, ResultText) {
    struct Case {
        float score;
        const char* text;
    };
    // Scores of 1000 and -1000 become resignations and 0 a draw; any other positive score is a
    // White win and a negative one a Black win, with a trailing newline.
    const Case cases[] = {{1000.0f, "W+R"}, {-1000.0f, "B+R"}, {0.0f, "Draw"}, {2.5f, "W+2.5\n"}, {-0.5f, "B+0.5\n"}};
    for (const Case& c : cases) {
        SgfNode node;
        // A first result is set so that the second one has to replace it.
        node.SetResult(3.0f);
        node.SetResult(c.score);
        ASSERT_EQ(node.firstProperty->next, nullptr);  // replaced, not added
        EXPECT_EQ(node.firstProperty->value, c.text);
    }
}

// Long lines of play, long sibling lists and long property lists are freed
// without recursion: a recursive delete would overflow the stack here.
TEST(SgfTree, HugeTreesAreFreedIteratively) {
    SgfTree tree(new SgfNode);
    SgfNode* node = tree.root;
    for (int i = 0; i < 200000; ++i) node = node->AddMoveChild(96, 19, 2);
    // A second child of the root, which is then given 200000 children as one sibling list.
    SgfNode* wide = tree.root->AddMoveChild(1, 19, 2);
    SgfNode* last = nullptr;
    for (int i = 0; i < 200000; ++i) {
        SgfNode* sibling = new SgfNode(wide);
        sibling->nextSibling = last;
        last = sibling;
    }
    wide->firstChild = last;
    // The last move node's first property is its "B", so 200000 comments are chained after it; all
    // three structures are freed when tree leaves scope.
    SgfProperty** tail = &node->firstProperty->next;  // after its "B"
    for (int i = 0; i < 200000; ++i) {
        *tail = new SgfProperty("C", "x");
        tail = &(*tail)->next;
    }
}

}  // namespace
