/*
 * Tests that the SGF reader turns bytes, or an open file, into a tree of nodes and properties.
 * Most cases compare the result through DumpSgf's compact text, where a missing tree reads as
 * "null", so one table covers escapes, blanks, variations and input the reader refuses whole.
 * Other tests walk the parent, firstChild and nextSibling links directly, check that identifiers
 * are cut while values are kept, and read very deep and very long trees. Every returned root is
 * held in an SgfTreePtr, so each tree is deleted when its test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "QueltoSgfReader.h"
#include "SgfTestUtil.h"

namespace {

// Holding the root in an SgfTreePtr frees the tree once it is dumped; a null root dumps as "null".
std::string ReadDump(const std::string& bytes) {
    SgfTreePtr root(ReadSgfBytes(bytes));
    return DumpSgf(root.get());
}

// what is streamed into a failing expectation so the broken case can be found; dump is the DumpSgf
// text expected for text.
struct ReaderCase {
    const char* what;
    std::string text;
    std::string dump;
};

TEST(SgfReader, ReadsTheRecordAsWritten) {
    // The cases that expect "null" show the reader gives no tree at all, rather than the part
    // before the fault, when text stands before the first "(", a tree or variation has no node, or
    // a variation is empty.
    const ReaderCase cases[] = {
        {"plain line", "(;GM[1]SZ[9];B[ee];W[])", ";GM=1|SZ=9|;B=ee|;W=|"},
        {"white space around nodes", " \n( ; B [aa] ; W[bb] \n)", ";B=aa|;W=bb|"},
        {"escaped bracket", "(;C[a\\]b])", ";C=a]b|"},
        {"escaped backslash", "(;C[a\\\\b])", ";C=a\\b|"},
        {"leading blanks of a value dropped", "(;C[ \n hello  ])", ";C=hello  |"},
        {"backslash joins lines", "(;C[ab\\\n   cd])", ";C=abcd|"},
        {"backslash drops the blanks after it", "(;C[a\\  ]b])", ";C=a]b|"},
        {"blanks inside an identifier", "(;A B[aa])", ";AB=aa|"},
        {"long lower-case names kept", "(;AddBlack[aa]B[bb])", ";AddBlack=aa|B=bb|"},
        {"several values", "(;AB[aa] [bb][cc]W[dd])", ";AB=aa|AB=bb|AB=cc|W=dd|"},
        {"identifier without value dropped", "(;GM[1]XX;B[aa])", ";GM=1|;B=aa|"},
        {"lower-case start ends the node", "(;B[aa]add[x]W[bb])", ";B=aa|"},
        {"CR LF reads as a line break", "(;C[a\r\nb\rc])", ";C=a\nb\rc|"},
        {"end of file inside a value", "(;B[aa];W[bb]C[abc", ";B=aa|;W=bb|"},
        {"missing closing parenthesis", "(;B[aa];W[bb]", ";B=aa|;W=bb|"},
        {"only the first game tree", "(;B[aa])(;B[bb])", ";B=aa|"},
        {"variations", "(;SZ[9](;B[aa];W[cc])(;B[bb]))", ";SZ=9|(;B=aa|;W=cc|)(;B=bb|)"},
        {"nested variations", "(;(;B[aa](;W[bb])(;W[cc]))(;B[dd]))", ";(;B=aa|(;W=bb|)(;W=cc|))(;B=dd|)"},
        {"empty node kept by the reader", "(;SZ[19];;B[pd])", ";SZ=19|;;B=pd|"},
        {"byte-order mark", "\xEF\xBB\xBF(;CA[UTF-8]C[\xE4\xBD\xA0])", ";CA=UTF-8|C=\xE4\xBD\xA0|"},
        {"NUL inside a value kept", std::string("(;C[a\0b])", 9), std::string(";C=a\0b|", 7)},
        {"escape sequences before the tree", "\x1B$)C\r\n \x1B(B(;B[aa])", ";B=aa|"},
        {"no game tree", "", "null"},
        {"text before the tree", "x(;B[aa])", "null"},
        {"an escape that is no sequence before the tree", "\x1B\x01(;B[aa])", "null"},
        {"tree without a node", "((;B[aa]))", "null"},
        {"empty tree", "()", "null"},
        {"empty variation", "(;B[aa]()(;W[bb]))", "null"},
        {"variation without a node", "(;B[aa]((;W[bb])))", "null"},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so one failing case does not hide the ones after it.
    for (const ReaderCase& c : cases)
        EXPECT_EQ(ReadDump(c.text), c.dump) << c.what;
}

// The tree is SZ, then B, then two variations: W[bb] alone, and W[cc] followed by B[dd].
TEST(SgfReader, NodesKnowTheirParents) {
    SgfTreePtr root(ReadSgfBytes("(;SZ[9];B[aa](;W[bb])(;W[cc];B[dd]))"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent, nullptr);
    CQueltoSgfNode* b = root->firstChild;
    ASSERT_TRUE(b);
    EXPECT_EQ(b->parent, root.get());
    // b's first child is W[bb]; its next sibling is W[cc], and W[cc]'s first child is B[dd].
    CQueltoSgfNode* w2 = b->firstChild->nextSibling;
    ASSERT_TRUE(w2);
    EXPECT_EQ(w2->parent, b);
    EXPECT_EQ(w2->firstChild->parent, w2);
}

TEST(SgfReader, LongIdentifiersAreCutAndLongValuesKeptWhole) {
    std::string name(5000, 'X');
    std::string value(100000, 'v');
    SgfTreePtr root(ReadSgfBytes("(;" + name + "[" + value + "]B[aa])"));
    ASSERT_TRUE(root);
    CQueltoSgfProperty* p = root->firstProperty;
    ASSERT_TRUE(p);
    // The 5000-letter name is cut to kMaxIdentifier, yet B after the value is still read as its
    // own property, so the reader passes over the rest of the long name.
    EXPECT_EQ(p->name.size(), CQueltoSgfReader::kMaxIdentifier);
    EXPECT_EQ(p->value, value);
    ASSERT_TRUE(p->next);
    EXPECT_EQ(p->next->name, "B");
    EXPECT_EQ(p->next->value, "aa");
}

// Builds depth trees, each nested in the last, with one node each: Nested(3) is
// "(;B[aa](;W[bb](;W[bb])))", and the closing parentheses match the depth.
std::string Nested(int depth) {
    std::string text = "(;B[aa]";
    for (int i = 1; i < depth; ++i)
        text += "(;W[bb]";
    return text + std::string(depth, ')');
}

// Nesting has no bound of its own, nor reaches the call stack.
TEST(SgfReader, DeepNestingIsRead) {
    SgfTreePtr deep(ReadSgfBytes(Nested(100000)));
    ASSERT_TRUE(deep);
    // The root counts as 1; each nested tree adds one node reached through firstChild alone, so
    // 100000 trees give a chain of 100000.
    int depth = 1;
    for (const CQueltoSgfNode* n = deep.get(); n->firstChild; n = n->firstChild)
        ++depth;
    EXPECT_EQ(depth, 100000);
}

TEST(SgfReader, LongLinesAreReadAndFreed) {
    std::string text = "(;SZ[19]";
    for (int i = 0; i < 200000; ++i)
        text += i % 2 ? ";W[aa]" : ";B[bb]";
    text += ")";
    SgfTreePtr root(ReadSgfBytes(text));
    ASSERT_TRUE(root);
    int length = 0;
    // One SZ node plus 200000 moves gives 200001 nodes linked through firstChild; the whole chain
    // is deleted when root leaves scope.
    for (CQueltoSgfNode* n = root.get(); n; n = n->firstChild)
        ++length;
    EXPECT_EQ(length, 200001);
}

TEST(SgfReader, ReadsAndClosesAFile) {
    // std::tmpfile opens in binary mode, so the CR LF pairs reach the reader as written.
    FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    std::fputs("(;SZ[13]\r\nC[x\r\ny])", f);
    std::rewind(f);
    SgfTreePtr root(ReadSgfFile(f));
    // CR LF inside the comment value comes back as a single "\n".
    EXPECT_EQ(DumpSgf(root.get()), ";SZ=13|C=x\ny|");
}

}  // namespace
