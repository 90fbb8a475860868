// SGF records read and written as other programs mean them: nodes without a move, a move in the
// root node, compressed point lists, rectangular boards, other games, and header numbers no game
// can hold (in both formats, which share the load path).
#include "RecordFixture.h"

namespace {

constexpr int kCannotOpen = 1133;

using SgfMeaning = RecordFixture;

// colour@x,y of each node after the root along the main line, with "+" for set-up stones and
// "C" for a comment.
std::string Line(const std::vector<const CQueltoNode*>& line) {
    std::string out;
    for (size_t i = 1; i < line.size(); ++i) {
        out += std::to_string(line[i]->m_colour) + "@" + std::to_string(line[i]->m_moveX) + "," +
               std::to_string(line[i]->m_moveY);
        out += std::string(line[i]->m_setupStones.size(), '+');
        out += line[i]->m_comment.empty() ? " " : "C ";
    }
    return out;
}

// What a saved file holds after its root properties, without the writer's line breaks.
std::string TreeText(const std::string& file) {
    std::string bytes = ReadBytes(file);
    const size_t tree = bytes.find("RE[");
    if (tree != std::string::npos)
        bytes = bytes.substr(bytes.find(']', tree) + 1);
    std::string text;
    for (char ch : bytes)
        if (ch != '\r' && ch != '\n')
            text += ch;
    return text;
}

TEST_F(SgfMeaning, NodesWithoutAMoveAreWrittenWithoutOne) {
    const struct {
        const char* what;
        const char* text;
        const char* line;     // as loaded
        const char* written;  // the tree after the root properties
    } cases[] = {
        {"a comment only", "(;SZ[19];B[pd];C[just a comment];W[dd])", "2@15,3 0@-2,-2C 1@3,3 ",
         ";B[pd];C[just a comment];W[dd])"},
        {"set-up stones only", "(;SZ[19];B[pd];AB[aa]AW[bb];W[dd])", "2@15,3 0@-2,-2++ 1@3,3 ",
         ";B[pd];AB[aa]AW[bb];W[dd])"},
        {"a pass stays a pass", "(;SZ[19];B[pd];W[];B[dd])", "2@15,3 1@-1,-1 2@3,3 ", ";B[pd];W[];B[dd])"},
        {"a comment in a variation", "(;SZ[19];B[pd](;C[idea];W[dd])(;W[dp]))", "2@15,3 0@-2,-2C 1@3,3 ",
         ";B[pd](;C[idea];W[dd])(;W[dp]))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.text));
        EXPECT_EQ(Line(MainLine()), c.line);
        const std::string before = DescribeRecord(doc, true);
        ASSERT_TRUE(doc.SaveSgf(folder / "a.sgf"));
        EXPECT_EQ(TreeText(folder / "a.sgf"), c.written);
        ASSERT_TRUE(doc.OnOpenDocument(folder / "a.sgf"));
        EXPECT_EQ(DescribeRecord(doc, true), before);
    }
}

TEST_F(SgfMeaning, AnOnlyChildHoldingNothingIsLeftOutAsTheReaderDropsIt) {
    // A node kept by the reader for a property the record does not keep (a label) holds nothing.
    ASSERT_TRUE(Open("(;SZ[19];B[pd];LB[aa:x];W[dd])"));
    EXPECT_EQ(Line(MainLine()), "2@15,3 0@-2,-2 1@3,3 ");
    ASSERT_TRUE(doc.SaveSgf(folder / "a.sgf"));
    EXPECT_EQ(TreeText(folder / "a.sgf"), ";B[pd];W[dd])");
    ASSERT_TRUE(doc.OnOpenDocument(folder / "a.sgf"));
    ASSERT_TRUE(doc.SaveSgf(folder / "b.sgf"));
    EXPECT_EQ(ReadBytes(folder / "b.sgf"), ReadBytes(folder / "a.sgf"));
    // Beside a sibling it stays, as an empty variation.
    ASSERT_TRUE(Open("(;SZ[19];B[pd](;LB[aa:x])(;W[dd]))"));
    ASSERT_TRUE(doc.SaveSgf(folder / "c.sgf"));
    EXPECT_EQ(TreeText(folder / "c.sgf"), ";B[pd](;)(;W[dd]))");
}

TEST_F(SgfMeaning, AMoveInTheRootNodeIsTheFirstMove) {
    const struct {
        const char* what;
        const char* text;
        const char* line;
        const char* written;
    } cases[] = {
        {"root move then a line", "(;SZ[19]B[da];W[ih])", "2@3,0 1@8,7 ", ";B[da];W[ih])"},
        {"after the root's set-up stones", "(;SZ[19]AB[aa]C[start]W[da];B[ih])", "1@3,0 2@8,7 ",
         "AB[aa]C[start];W[da];B[ih])"},
        {"before variations", "(;SZ[19]B[aa](;W[bb])(;W[cc]))", "2@0,0 1@1,1 ", ";B[aa](;W[bb])(;W[cc]))"},
        {"a pass in the root", "(;SZ[19]B[];W[dd])", "2@-1,-1 1@3,3 ", ";B[];W[dd])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.text));
        EXPECT_EQ(doc.m_pRoot->m_colour, 0);
        EXPECT_EQ(Line(MainLine()), c.line);
        EXPECT_EQ(doc.m_moveNumber, 2);
        ASSERT_TRUE(doc.SaveSgf(folder / "a.sgf"));
        EXPECT_EQ(TreeText(folder / "a.sgf"), c.written);
    }
    engine.ClearCalls();
    ASSERT_TRUE(Open("(;SZ[19]B[da];W[ih])"));
    EXPECT_EQ(engine.Count("Play 3 0 2"), 1);
    EXPECT_EQ(engine.Count("Play 8 7 1"), 1);
}

TEST_F(SgfMeaning, CompressedPointListsExpandToTheirRectangle) {
    const struct {
        const char* what;
        const char* setup;
        std::vector<CQueltoStoneInfo> stones;
    } cases[] = {
        {"a rectangle", "AB[aa:cb]", {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {0, 1, 2}, {1, 1, 2}, {2, 1, 2}}},
        {"corners in either order", "AW[ba:ab]", {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
        {"one point", "AE[dd:dd]", {{3, 3, 0}}},
        {"mixed with points", "AB[ee][aa:ab]AW[ss]", {{4, 4, 2}, {0, 0, 2}, {0, 1, 2}, {18, 18, 1}}},
        {"a corner off the board reads as its first point", "AB[aa:zz]", {{0, 0, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(std::string("(;FF[4]SZ[19]") + c.setup + ";B[pd])"));
        const std::vector<CQueltoStoneInfo>& stones = doc.m_pRoot->m_setupStones;
        ASSERT_EQ(stones.size(), c.stones.size());
        for (size_t i = 0; i < stones.size(); ++i) {
            EXPECT_EQ(stones[i].x, c.stones[i].x) << i;
            EXPECT_EQ(stones[i].y, c.stones[i].y) << i;
            EXPECT_EQ(stones[i].colour, c.stones[i].colour) << i;
        }
    }
    // In any node, and written back point by point.
    ASSERT_TRUE(Open("(;SZ[9];B[ee];AW[aa:ba])"));
    ASSERT_EQ(MainLine().size(), 3u);
    EXPECT_EQ(MainLine()[2]->m_setupStones.size(), 2u);
    ASSERT_TRUE(doc.SaveSgf(folder / "a.sgf"));
    EXPECT_EQ(TreeText(folder / "a.sgf"), ";B[ee];AW[aa][ba])");
}

TEST_F(SgfMeaning, RecordsOfOtherBoardsAndGamesAreRefused) {
    const struct {
        const char* what;
        std::string text;
        bool opens;
        int size;
    } cases[] = {
        {"rectangular board", "(;SZ[19:13];B[aa])", false, 0},
        {"rectangular, the other way", "(;SZ[9:19];B[aa])", false, 0},
        {"a square written with both sides", "(;SZ[13:13];B[aa])", true, 13},
        {"not Go", "(;GM[2];B[aa])", false, 0},
        {"Go said so", "(;GM[1]SZ[9];B[aa])", true, 9},
        {"a game number that is no number", "(;GM[go]SZ[9];B[aa])", true, 9},
        // A file of compressed lists adding more set-up stones than any record holds.
        {"set-up lists beyond a million stones",
         [] {
             std::string text = "(;SZ[19]";
             for (int i = 0; i < 2800; ++i)
                 text += ";AB[aa:ss]";
             return text + ")";
         }(),
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        messages.shown.clear();
        EXPECT_EQ(Open(c.text), c.opens);
        EXPECT_EQ(ShownString(kCannotOpen), !c.opens);
        if (c.opens)
            EXPECT_EQ(doc.m_header.m_boardSize, c.size);
        else
            EXPECT_TRUE(doc.m_pRoot->m_children.empty());
    }
}

// Both readers end in the same replay, which settles the header: a handicap outside 0 to 9 and a
// komi beyond the board's points read as their defaults, in the document and in the engine.
TEST_F(SgfMeaning, HandicapAndKomiNoGameCanHoldReadAsDefaults) {
    const struct {
        int size, handicap;
        float komi;
        int readHandicap;
        float readKomi;
    } cases[] = {
        {19, -1, 0.5f, 0, 0.5f},   {19, 10, 0.0f, 0, 0.0f},    {19, 9, 0.0f, 9, 0.0f},
        {19, 0, 375.0f, 0, 6.5f},  {19, 2, -400.0f, 2, 0.0f},  {19, 0, 361.0f, 0, 361.0f},
        {9, 0, 82.0f, 0, 6.5f},    {9, 0, -81.0f, 0, -81.0f},  {19, 0, 7.5f, 0, 7.5f},
        {13, 1, 0.5f, 1, 0.5f},    {19, 9999, 6.5f, 0, 6.5f},  {19, 0, 1e30f, 0, 6.5f},
    };
    for (bool sgf : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(sgf ? "SGF" : "qgf") + " HA " + std::to_string(c.handicap) + " KM " +
                         std::to_string(c.komi));
            doc.OnNewDocument();
            doc.m_header.m_boardSize = c.size;
            doc.m_header.m_handicap = c.handicap;
            doc.m_header.m_komi = c.komi;
            const std::string path = folder / (sgf ? "h.sgf" : "h.qgf");
            ASSERT_TRUE(sgf ? doc.SaveSgf(path) : doc.SaveQgf(path));
            ASSERT_TRUE(doc.OnOpenDocument(path));
            EXPECT_EQ(doc.m_header.m_sgfFormat, sgf);
            EXPECT_EQ(doc.m_header.m_handicap, c.readHandicap);
            EXPECT_EQ(doc.m_header.m_komi, c.readKomi);
            EXPECT_EQ(engine.komi, c.readKomi);
        }
    }
    ASSERT_TRUE(Open("(;HA[-1];B[pd])"));
    EXPECT_EQ(doc.m_header.m_handicap, 0);
    ASSERT_TRUE(Open("(;KM[375];B[pd])"));
    EXPECT_EQ(doc.m_header.m_komi, 6.5f);
    ASSERT_TRUE(Open("(;HA[4]KM[1000];B[pd])"));
    EXPECT_EQ(doc.m_header.m_handicap, 4);
    EXPECT_EQ(doc.m_header.m_komi, 0.0f);
}

}  // namespace
