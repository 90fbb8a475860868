#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "SgfTestText.h"

namespace {

std::string Values(const SgfNode* node) {
    std::string text;
    for (const SgfProperty* p = node->firstProperty; p; p = p->next) text += p->identifier + "=" + p->value + ";";
    return text;
}

TEST(SgfReader, ReadsNodesPropertiesAndMainLine) {
    SgfTree tree(ParseSgfText("  (;SZ[9]KM[6.5]\n;B[ee] ;W[cc])"));
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(Values(tree.root), "SZ=9;KM=6.5;");
    const SgfNode* b = tree.root->firstChild;
    ASSERT_NE(b, nullptr);
    const SgfNode* w = b->firstChild;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Values(b), "B=ee;");
    EXPECT_EQ(Values(w), "W=cc;");
    EXPECT_EQ(b->parent, tree.root);
    EXPECT_EQ(w->parent, b);
    EXPECT_EQ(w->firstChild, nullptr);
    EXPECT_EQ(b->nextSibling, nullptr);
}

TEST(SgfReader, NodeText) {
    struct Case {
        const char* text;
        const char* root;  // properties of the root
    };
    const Case cases[] = {
        {"(;AB[aa][bb] [cc])", "AB=aa;AB=bb;AB=cc;"},      // one property per value
        {"(;A B[aa])", "AB=aa;"},                          // blanks between letters skipped
        {"(;White[x]Black[y])", "White=x;Black=y;"},       // lower-case letters after the first
        {"(;C[a\\]b\\\\c\\d])", "C=a]b\\cd;"},             // escapes dropped
        {"(;C[line one\nline two\r\n])", "C=line one\nline two\r\n;"},  // raw value
        {"(;C[ a [b] ])", "C= a [b;"},                     // up to the first unescaped ]
        {"(;GM;B[aa])", ""},                               // identifier without value adds nothing
        {"(;B[aa]x W[bb])", "B=aa;"},                      // a lower-case letter ends the node
        {"(;B[aa]W[bb", "B=aa;"},                          // a value cut off is dropped
        {"(;B[aa]W[bb\\", "B=aa;"},
        {"(;B[aa]W", "B=aa;"},
        {"(;", ""},
        {"(;B[]", "B=;"},
    };
    for (const Case& c : cases) {
        SgfTree tree(ParseSgfText(c.text));
        ASSERT_NE(tree.root, nullptr) << c.text;
        EXPECT_EQ(Values(tree.root), c.root) << c.text;
    }
    // A NUL inside a value is kept as it is.
    SgfTree tree(ParseSgfText(std::string("(;C[a\0b])", 9)));
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(tree.root->firstProperty->value, std::string("a\0b", 3));
}

TEST(SgfReader, Variations) {
    SgfTree tree(ParseSgfText("(;B[aa](;W[bb];B[cc])(;W[dd])\n(;W[ee]))"));
    ASSERT_NE(tree.root, nullptr);
    auto children = SgfChildren(tree.root);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(Values(children[0]), "W=bb;");
    EXPECT_EQ(Values(children[1]), "W=dd;");
    EXPECT_EQ(Values(children[2]), "W=ee;");
    for (SgfNode* child : children) EXPECT_EQ(child->parent, tree.root);
    ASSERT_NE(children[0]->firstChild, nullptr);
    EXPECT_EQ(children[0]->firstChild->parent, children[0]);
}

// Texts without a node where one is needed give no tree (at the top) or no
// variation (inside), never a crash.
TEST(SgfReader, MalformedStructure) {
    for (const char* text : {"", "   ", "x(;B[aa])", "((;B[aa]))", "()", "(", "(((((", ")(;B[aa])", "(()(;B[aa]))"}) {
        SgfNode* root = ParseSgfText(text);
        EXPECT_EQ(root, nullptr) << text;
        DeleteSgfNode(root);
    }
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"(;B[aa]()(;W[bb]))", "(;B[aa];W[bb])"},
        {"(;B[aa]((;W[bb])(;W[cc]))(;W[dd]))", "(;B[aa];W[dd])"},
        {"(;B[aa](;W[bb])()(;W[cc]))", "(;B[aa](;W[bb])(;W[cc]))"},
        {"(;B[aa](;W[bb]", "(;B[aa];W[bb])"},
        {"(;B[aa];W[bb]))extra", "(;B[aa];W[bb])"},
    };
    for (const Case& c : cases) {
        SgfTree tree(ParseSgfText(c.text));
        ASSERT_NE(tree.root, nullptr) << c.text;
        EXPECT_EQ(WriteSgfText(tree.root), c.written) << c.text;
    }
}

std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "(;B[aa]";
    return text + std::string(depth, ')');
}

TEST(SgfReader, NestingIsCapped) {
    {
        SgfTree tree(ParseSgfText(Nested(SgfReader::kMaxDepth)));
        ASSERT_NE(tree.root, nullptr);
        int depth = 0;
        for (SgfNode* n = tree.root; n; n = n->firstChild) ++depth;
        EXPECT_EQ(depth, SgfReader::kMaxDepth);
        // The writer keeps single lines in one pair of parentheses.
        EXPECT_EQ(WriteSgfText(tree.root).substr(0, 16), "(;B[aa];B[aa];B[");
    }
    for (int depth : {SgfReader::kMaxDepth + 1, 200000}) {
        EXPECT_EQ(ParseSgfText(Nested(depth)), nullptr) << depth;
    }
    // Only opening parentheses: refused as well.
    EXPECT_EQ(ParseSgfText(std::string(200000, '(')), nullptr);
}

TEST(SgfReader, BadStreamGivesNoTree) {
    std::istringstream in("(;B[aa])");
    in.setstate(std::ios::failbit);
    SgfReader reader(&in);
    EXPECT_EQ(reader.Parse(), nullptr);
}

TEST(SgfWriter, Layout) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"(;SZ[9]\n;B[ee];W[cc])", "(;SZ[9];B[ee];W[cc])"},
        {"(;B[aa](;W[bb];B[cc])(;W[dd]))", "(;B[aa](;W[bb];B[cc])(;W[dd]))"},
        {"(;B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee]))", "(;B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee]))"},
        {"(;AB[aa][bb]W[cc]AB[dd])", "(;AB[aa][bb][dd]W[cc])"},  // same identifiers merged
        {"(;C[one]B[aa]C[two])", "(;C[one\ntwo]B[aa])"},       // comments joined by a newline
        {"(;C[a\\]b\\\\c\\[])", "(;C[a\\]b\\\\c\\[])"},
    };
    for (const Case& c : cases) {
        SgfTree tree(ParseSgfText(c.text));
        ASSERT_NE(tree.root, nullptr) << c.text;
        EXPECT_EQ(WriteSgfText(tree.root), c.written) << c.text;
    }
}

// A line break goes before a property when column + identifier + value + 2
// reaches 76, counting unescaped lengths; the same for each further value.
TEST(SgfWriter, BreaksBeforeColumn76) {
    // "(;" puts the column at 2: a "C" value of 70 fits (2 + 1 + 70 + 2 = 75), 71 does not.
    for (int length : {70, 71}) {
        SgfNode root;
        root.AddProperty("C", std::string(length, 'x'));
        const std::string text = WriteSgfText(&root);
        EXPECT_EQ(text.find('\n') != std::string::npos, length == 71) << length;
    }
    {
        SgfNode root;  // escapes do not count toward the sum
        root.AddProperty("C", std::string(70, ']'));
        EXPECT_EQ(WriteSgfText(&root).find('\n'), std::string::npos);
    }
    {
        // After "(;AB[" + 64 letters + "]" the column is 70: a further value of
        // 4 reaches 76 and starts a new line, one of 3 does not.
        for (int length : {3, 4}) {
            SgfNode root;
            root.AddProperty("AB", std::string(64, 'a'));
            root.AddProperty("AB", std::string(length, 'b'));
            const std::string text = WriteSgfText(&root);
            EXPECT_EQ(text.find("]\n[") != std::string::npos, length == 4) << text;
        }
    }
    {
        // A long record: no line longer than 76 characters is started by the
        // writer except for a single over-long property.
        SgfNode root;
        SgfNode* node = &root;
        for (int i = 0; i < 300; ++i) node = node->AddMoveChild(96 + (i % 19), 19, 2 - i % 2);
        std::istringstream lines(WriteSgfText(&root));
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), 76u);
            ++count;
        }
        EXPECT_GT(count, 10);
        DeleteSgfNode(root.firstChild);
        root.firstChild = nullptr;
    }
}

TEST(SgfWriter, RefusesABadStreamOrNoTree) {
    SgfNode root;
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    SgfWriter writer(&out);
    EXPECT_FALSE(writer.Write(&root));
    std::ostringstream good;
    SgfWriter second(&good);
    EXPECT_FALSE(second.Write(nullptr));
    EXPECT_TRUE(second.Write(&root));
    EXPECT_EQ(good.str(), "(;)");
}

// parse -> write -> parse gives the same tree; writing it again gives the same text.
TEST(SgfRoundTrip, ParseWriteParse) {
    const std::string longComment(150, 'c');
    const char* texts[] = {
        "(;GM[1]FF[4]SZ[19]KM[7.5]PB[Black \\] player]PW[White\\\\one];B[pd];W[dp];B[];W[tt])",
        "(;AB[aa][bb][cc]AW[dd][ee];B[ff](;W[gg];B[hh])(;W[ii](;B[jj])(;B[kk]))(;W[ll]))",
        "(;C[first\nsecond [bracketed\\] text];B[aa]C[])",
        "(;GN[a game with a name long enough to need a break before the next one]"
        "PB[a player with a name long enough to need a break as well]AB[aa][bb][cc][dd][ee][ff][gg][hh][ii][jj]"
        "[kk][ll][mm][nn][oo][pp][qq][rr][ss][ab][ac][ad][ae][af][ag][ah][ai][aj][ak][al][am])",
    };
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    all.push_back("(;C[" + longComment + "]GC[" + longComment + "];B[aa])");
    for (const std::string& text : all) {
        SgfTree first(ParseSgfText(text));
        ASSERT_NE(first.root, nullptr) << text;
        const std::string written = WriteSgfText(first.root);
        SgfTree second(ParseSgfText(written));
        EXPECT_TRUE(SameSgfTree(first.root, second.root)) << text << "\n" << written;
        EXPECT_EQ(WriteSgfText(second.root), written);
    }
}

}  // namespace
