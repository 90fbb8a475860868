#include <gtest/gtest.h>

#include <random>
#include <string>

#include "QueltoSgfReader.h"
#include "QueltoSgfWriter.h"
#include "RecordFile.h"
#include "SgfTestUtil.h"

namespace {

TEST(SgfWriter, EscapesBracketsAndBackslashes) {
    CQueltoSgfNode root;
    AddSgfProperty("a]b[c\\d", "C", &root);
    EXPECT_EQ(SgfTreeText(&root), "(;C[a\\]b\\[c\\\\d])");
}

// Exactly "[", "\\" and "]" are escaped, wherever they stand in a long text: every byte at every
// place of the first sixteen, and twice in a row, in a text of plain letters around it.
TEST(SgfWriter, EscapesExactlyBracketsAndBackslashesAnywhereInAText) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const std::string written = c == '[' || c == '\\' || c == ']' ? std::string("\\") + c : std::string(1, c);
        for (size_t at = 0; at < 16; ++at) {
            std::string text(24, 'a');
            text[at] = c;
            text[at + 1] = c;
            CQueltoSgfNode root;
            AddSgfProperty(text, "C", &root);
            const std::string expected = "(;C[" + std::string(at, 'a') + written + written + std::string(22 - at, 'a') + "])";
            ASSERT_EQ(SgfTreeText(&root), TextModeRead(TextModeWrite(expected))) << "byte " << b << " at " << at;
        }
    }
}

TEST(SgfWriter, MergesSameNamePropertiesAtTheFirst) {
    CQueltoSgfNode root;
    AddSgfSetup(&root, 0, 0, 2);
    AddSgfSetup(&root, 1, 1, 1);
    AddSgfSetup(&root, 2, 2, 2);
    AddSgfEmpty(&root, 3, 3);
    AddSgfSetup(&root, 4, 4, 1);
    EXPECT_EQ(SgfTreeText(&root), "(;AB[aa][cc]AW[bb][ee]AE[dd])");
}

TEST(SgfWriter, JoinsCommentsInOneValue) {
    CQueltoSgfNode root;
    AddSgfProperty("first", "C", &root);
    AddSgfProperty("aa", "B", &root);
    AddSgfProperty("second", "C", &root);
    EXPECT_EQ(SgfTreeText(&root), "(;C[first\nsecond]B[aa])");
}

TEST(SgfWriter, WritesPassesAsEmptyValuesAndVariationsInOrder) {
    CQueltoSgfNode root;
    CQueltoSgfNode* a = AddSgfMove(&root, 2, 3, 2);
    AddSgfMove(a, -1, -1, 1);
    AddSgfMove(&root, 15, 3, 2);
    AddSgfMove(&root, 3, 15, 0);
    EXPECT_EQ(SgfTreeText(&root), "(;(;B[cd];W[])(;B[pd])(;W[dp]))");
}

// Column 71 is reached exactly by the name and value lengths, never counting
// the brackets; a property that would pass it starts a new line.
TEST(SgfWriter, BreaksLinesBeforeAPropertyThatPassesColumn71) {
    struct Case {
        size_t valueLength;
        bool breaks;
    } cases[] = {{56, false}, {57, true}};
    for (const Case& c : cases) {
        CQueltoSgfNode root;
        AddSgfProperty("1", "GM", &root);  // "(;GM[1]" leaves the column at 7
        AddSgfProperty(std::string(2, 'x'), "PB", &root);  // column 13
        // 13 + 2 + 56 = 71 stays on the line.
        AddSgfProperty(std::string(c.valueLength, 'y'), "PW", &root);
        std::string text = SgfTreeText(&root);
        EXPECT_EQ(text.find('\n') != std::string::npos, c.breaks) << c.valueLength << ": " << text;
    }
}

TEST(SgfWriter, NeverBreaksInsideAValueAndCountsItsLineBreaks) {
    CQueltoSgfNode root;
    AddSgfProperty(std::string(100, 'z'), "C", &root);
    AddSgfProperty("aa", "B", &root);
    std::string text = SgfTreeText(&root);
    // "(;" already counts, so the long value moves to its own line, whole; B then passes 71.
    EXPECT_EQ(text, "(;\nC[" + std::string(100, 'z') + "]\nB[aa])");

    CQueltoSgfNode lines;
    AddSgfProperty("a\nb", "C", &lines);  // its own line break does not reset the column
    AddSgfProperty(std::string(61, 'q'), "GC", &lines);  // 8 + 2 + 61 = 71
    EXPECT_EQ(SgfTreeText(&lines), "(;C[a\nb]GC[" + std::string(61, 'q') + "])");
    AddSgfProperty("x", "GN", &lines);
    EXPECT_EQ(SgfTreeText(&lines), "(;C[a\nb]GC[" + std::string(61, 'q') + "]\nGN[x])");
}

TEST(SgfWriter, MergedRunsBreakBetweenValues) {
    CQueltoSgfNode root;
    for (int i = 0; i < 19; ++i)
        AddSgfSetup(&root, i, 0, 2);
    std::string text = SgfTreeText(&root);
    EXPECT_EQ(text.substr(0, 8), "(;AB[aa]");
    size_t lineBreak = text.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    EXPECT_EQ(text[lineBreak + 1], '[');  // the run goes on after the break
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        EXPECT_LE(end - start, 71u);
    }
    SgfTreePtr back(ReadSgfBytes(TextModeWrite(text)));
    std::string expected = ";";
    for (int i = 0; i < 19; ++i)
        expected += "AB=" + SgfPointText(i, 0) + "|";
    EXPECT_EQ(DumpSgf(back.get()), expected);
}

// Random trees survive a write and a read: values with escapes, CR, LF,
// bytes above 127, variations at any depth.
TEST(SgfWriter, RandomTreesSurviveAWriteAndARead) {
    std::mt19937 rng(7);
    const char alphabet[] = "ab]\\[ \n\r\t;()xyz\xE4\xBD\xA0";
    const char* names[] = {"B", "W", "C", "AB", "GN", "XYZ"};
    for (int round = 0; round < 200; ++round) {
        CQueltoSgfNode root;
        std::vector<CQueltoSgfNode*> nodes{&root};
        int count = 1 + rng() % 40;
        for (int i = 0; i < count; ++i) {
            CQueltoSgfNode* parent = nodes[rng() % nodes.size()];
            CQueltoSgfNode* child = AddSgfMove(parent, rng() % 19, rng() % 19, 1 + rng() % 2);
            nodes.push_back(child);
        }
        for (CQueltoSgfNode* node : nodes) {
            for (const char* name : names) {
                if (rng() % 3)
                    continue;
                std::string value(1, 'v');  // values keep no leading blanks
                for (int k = rng() % 30; k > 0; --k)
                    value += alphabet[rng() % (sizeof alphabet - 1)];
                if (std::string(name) != "B" && std::string(name) != "W")
                    AddSgfProperty(value, name, node);
            }
        }
        std::string bytes = TextModeWrite(SgfTreeText(&root));
        SgfTreePtr back(ReadSgfBytes(bytes));
        EXPECT_EQ(DumpSgf(back.get()), DumpSgf(&root)) << bytes;
    }
}

TEST(SgfWriter, DeepVariationsAndLongLinesAreWrittenWithoutRecursion) {
    CQueltoSgfNode root;
    CQueltoSgfNode* node = &root;
    for (int i = 0; i < 5000; ++i) {
        AddSgfMove(node, 0, 0, 1);
        node = AddSgfMove(node, 1, 1, 2);
    }
    for (int i = 0; i < 100000; ++i)
        node = AddSgfMove(node, i % 19, (i / 19) % 19, 2 - i % 2);
    std::string text = SgfTreeText(&root);
    EXPECT_EQ(text.back(), ')');
    SgfTreePtr back(ReadSgfBytes(TextModeWrite(text)));
    ASSERT_TRUE(back);
    EXPECT_EQ(DumpSgf(back.get()), DumpSgf(&root));
}

}  // namespace
