// SGF records through the document: what is read, what is written, what is refused.
#include "FileSizeLimit.h"
#include "RecordFixture.h"

#include "QueltoSgfReader.h"
#include "TextHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

namespace {

constexpr int kCannotOpen = 1133;
constexpr int kCannotSave = 1134;

using SgfRecord = RecordFixture;

struct LineCase {
    const char* what;
    std::string text;
    int size;
    std::string line;  // colour@x,y of each node after the root along the main line
};

std::string LineOf(const std::vector<const CQueltoNode*>& line) {
    std::string out;
    for (size_t i = 1; i < line.size(); ++i)
        out += std::to_string(line[i]->m_colour) + "@" + std::to_string(line[i]->m_moveX) + "," +
               std::to_string(line[i]->m_moveY) + " ";
    return out;
}

TEST_F(SgfRecord, ReadsMovesPassesAndPoints) {
    const LineCase cases[] = {
        {"black move and white pass", "(;GM[1]SZ[9];B[ee];W[])", 9, "2@4,4 1@-1,-1 "},
        {"tt is a pass on 19x19", "(;SZ[19];B[tt];W[pd])", 19, "2@-1,-1 1@15,3 "},
        {"the last point of the default size", "(;;B[ss];W[st])", 19, "2@18,18 1@-1,-1 "},
        {"point outside a small board", "(;SZ[9];B[jj];W[ii])", 9, "2@-1,-1 1@8,8 "},
        {"upper-case and short values are passes", "(;;B[AA];W[a];B[abc])", 19, "2@-1,-1 1@-1,-1 2@0,1 "},
        {"a later move replaces an earlier one", "(;SZ[19];B[aa]W[bb])", 19, "1@1,1 "},
        {"empty node after the root drops only itself", "(;SZ[19];;B[pd];W[dp])", 19, "2@15,3 1@3,15 "},
        {"empty nodes inside a line drop too", "(;;B[aa];;;W[bb];)", 19, "2@0,0 1@1,1 "},
        {"empty node before variations", "(;SZ[19];(;B[aa])(;B[bb]))", 19, "2@0,0 "},
        {"only a root", "(;SZ[13]KM[0.5])", 13, ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.text));
        EXPECT_EQ(doc.m_header.m_boardSize, c.size);
        EXPECT_EQ(LineOf(MainLine()), c.line);
        EXPECT_TRUE(doc.m_header.m_sgfFormat);
        // Loaded records stand at the end of their main line.
        EXPECT_EQ(doc.m_pCurrent, MainLine().back());
        EXPECT_EQ(doc.m_moveNumber, static_cast<int>(MainLine().size()) - 1);
    }
}

TEST_F(SgfRecord, ReadsTheRootProperties) {
    ASSERT_TRUE(Open("(;GM[1]FF[4]SZ[13]HA[3]PB[Kuro]BR[+]PW[Shiro]WR[5d]ZT[25]DT[2001-02-03]RE[B+R]CA[utf-8])"));
    EXPECT_EQ(doc.m_header.m_boardSize, 13);
    EXPECT_EQ(doc.m_header.m_handicap, 3);
    EXPECT_EQ(doc.m_header.m_komi, 0.0f);  // no KM in a handicap game
    EXPECT_EQ(doc.m_header.m_blackName, "Kuro");
    EXPECT_EQ(doc.m_header.m_blackRank, "+");
    EXPECT_EQ(doc.m_header.m_whiteName, "Shiro");
    EXPECT_EQ(doc.m_header.m_whiteRank, "5d");
    EXPECT_EQ(doc.m_header.m_timeMode, 1);
    EXPECT_EQ(doc.m_header.m_secondsPerMove, 25);
    EXPECT_EQ(doc.m_header.m_date, "2001-02-03");
    EXPECT_EQ(doc.m_header.m_result, "B+R");
    EXPECT_EQ(doc.m_header.m_charset, "utf-8");

    ASSERT_TRUE(Open("(;HA[0]KM[abc]ZT[x]SZ[9 ])"));
    EXPECT_EQ(doc.m_header.m_komi, 6.5f);  // the default stays when the number does not parse
    EXPECT_EQ(doc.m_header.m_secondsPerMove, 60);
    EXPECT_EQ(doc.m_header.m_boardSize, 9);
    EXPECT_EQ(doc.m_header.m_timeMode, 0);
    EXPECT_EQ(doc.m_header.m_charset, "");

    ASSERT_TRUE(Open("(;KM[-3.5])"));
    EXPECT_EQ(doc.m_header.m_komi, -3.5f);
}

TEST_F(SgfRecord, ReadsSetupStonesAndComments) {
    ASSERT_TRUE(Open("(;AB[aa][bb]AW[cc]AE[dd]C[ hello]C[again];B[ee]C[a\\]b]AB[zz])"));
    const CQueltoNode* root = doc.m_pRoot;
    ASSERT_EQ(root->m_setupStones.size(), 4u);
    EXPECT_EQ(root->m_setupStones[0].colour, 2);
    EXPECT_EQ(root->m_setupStones[1].x, 1);
    EXPECT_EQ(root->m_setupStones[2].colour, 1);
    EXPECT_EQ(root->m_setupStones[3].colour, 0);
    EXPECT_EQ(root->m_comment, "again");  // a later C replaces an earlier one
    const CQueltoNode* move = root->m_children.at(0);
    EXPECT_EQ(move->m_comment, "a]b");
    EXPECT_TRUE(move->m_setupStones.empty());  // a point off the board is no stone
}

TEST_F(SgfRecord, VariationsLoadWithTheFirstSelectedAndSaveSelectedFirst) {
    ASSERT_TRUE(Open("(;SZ[19](;B[aa];W[ab])(;B[bb]))"));
    ASSERT_EQ(doc.m_pRoot->m_children.size(), 2u);
    EXPECT_EQ(doc.m_pRoot->m_selectedChild, 0);
    EXPECT_EQ(doc.m_moveNumber, 2);
    doc.m_pRoot->m_selectedChild = 1;
    ASSERT_TRUE(doc.SaveSgf(folder / "out.sgf"));
    std::string text = ReadBytes(folder / "out.sgf");
    EXPECT_NE(text.find("(;B[bb])(;B[aa];W[ab]))"), std::string::npos) << text;
}

TEST_F(SgfRecord, WritesTheRootPropertiesInOrderWithCrLfAndNoFinalLineBreak) {
    doc.m_header.m_blackName = "Kuro";
    doc.m_header.m_whiteName.clear();
    doc.m_header.m_date.clear();
    doc.m_header.m_komi = 6.5f;
    doc.m_pRoot->m_setupStones = {{0, 0, 2}, {1, 1, 1}, {2, 2, 2}};
    AddNode(doc.m_pRoot, 3, 3, 2);
    ASSERT_TRUE(doc.SaveSgf(folder / "out.sgf"));
    std::string text = ReadBytes(folder / "out.sgf");
    EXPECT_EQ(text,
              "(;GM[1]FF[4]AP[Quelto:4.0]SZ[19]HA[0]KM[6.5]CA[UTF-8]PB[Kuro]BR[]PW[]WR[]\r\n"
              "ZT[0]DT[]RE[]AB[aa][cc]AW[bb];B[dd])");
}

TEST_F(SgfRecord, WritesEscapesAndJoinsCommentsOnReload) {
    doc.m_pRoot->m_comment = "a]b";
    ASSERT_TRUE(doc.SaveSgf(folder / "out.sgf"));
    EXPECT_NE(ReadBytes(folder / "out.sgf").find("C[a\\]b]"), std::string::npos);
}

// Set-up is written as what replaying it does to the board, and never in a node with a move: such
// a node, which older files hold and which opens as one node, is saved as the move's node and below
// it a node of the set-up with the comment, which belongs to the board after the set-up.
TEST_F(SgfRecord, SetupIsWrittenAsItsEffectApartFromTheMove) {
    const struct {
        const char* what;
        const char* record;
        size_t opened;     // nodes of the main line
        const char* tree;  // as saved, after the root's header properties
        size_t reopened;   // nodes of the main line, opened from what was saved
    } cases[] = {
        {"a move and set-up", "(;SZ[9];B[ee]AE[ee]C[after])", 2, ";B[ee];AE[ee]C[after])", 3},
        {"a pass and set-up", "(;SZ[9];W[]AB[aa])", 2, ";W[];AB[aa])", 3},
        {"the children follow the set-up", "(;SZ[9];B[ee]AW[aa](;W[bb])(;W[cc]))", 3,
         ";B[ee];AW[aa](;W[bb])(;W[cc]))", 4},
        {"set-up that changes nothing stays out", "(;SZ[9];B[ee]AB[ee]AE[dd]C[c])", 2, ";B[ee]C[c])", 2},
        {"a node of set-up alone stays one", "(;SZ[9];B[ee];AW[aa]C[x];W[bb])", 4, ";B[ee];AW[aa]C[x];W[bb])", 4},
        {"a node of set-up that changes nothing is empty", "(;SZ[9];B[ee];AE[aa];W[bb])", 4, ";B[ee];W[bb])", 3},
        {"one point black, then white: the white stone is refused", "(;SZ[9]AB[ee]AW[ee];B[cg])", 2,
         "AB[ee];B[cg])", 2},
        {"a stone taken by the set-up stones after it", "(;SZ[5]AW[aa]AB[ab][ba])", 1, "AB[ba][ab])", 1},
        {"a later set-up taking a stone", "(;SZ[5]AW[aa];B[cc];AB[ab][ba])", 3, "AW[aa];B[cc];AE[aa]AB[ba][ab])", 3},
        {"a stone replaced", "(;SZ[5]AW[aa];AB[aa]AW[bb])", 2, "AW[aa];AB[aa]AW[bb])", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.record));
        EXPECT_EQ(MainLine().size(), c.opened);
        ASSERT_TRUE(doc.SaveSgf(folder / "out.sgf"));
        std::string text = ReadBytes(folder / "out.sgf");
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        EXPECT_EQ(text.substr(text.find("RE[]") + 4), c.tree);
        ASSERT_TRUE(doc.OnOpenDocument(folder / "out.sgf"));
        EXPECT_EQ(MainLine().size(), c.reopened);
    }
}

TEST_F(SgfRecord, RoundTripKeepsTheRecordAndItsBytes) {
    BuildRichRecord(doc);
    const std::string before = DescribeRecord(doc, false);
    ASSERT_TRUE(doc.SaveSgf(folder / "a.sgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "a.sgf"));
    EXPECT_EQ(DescribeRecord(doc, false), before);
    ASSERT_TRUE(doc.SaveSgf(folder / "b.sgf"));
    EXPECT_EQ(ReadBytes(folder / "a.sgf"), ReadBytes(folder / "b.sgf"));
}

TEST_F(SgfRecord, CommentLineBreaksSurviveByteForByte) {
    const std::string comments[] = {"one\ntwo", "one\r\ntwo", "trailing\n", "cr\ronly"};
    for (const std::string& comment : comments) {
        doc.OnNewDocument();
        AddNode(doc.m_pRoot, 3, 3, 2)->m_comment = comment;
        ASSERT_TRUE(doc.SaveSgf(folder / "c.sgf"));
        ASSERT_TRUE(doc.OnOpenDocument(folder / "c.sgf"));
        EXPECT_EQ(doc.m_pRoot->m_children.at(0)->m_comment, comment);
    }
}

TEST_F(SgfRecord, DecodesUtf8WithAByteOrderMarkAndGb18030WithoutCharset) {
    // 黑棋 and 你好 in UTF-8 and in GB18030.
    const std::string utf8Name = "\xE9\xBB\x91\xE6\xA3\x8B", utf8Comment = "\xE4\xBD\xA0\xE5\xA5\xBD";
    const std::string gbName = "\xBA\xDA\xC6\xE5", gbComment = "\xC4\xE3\xBA\xC3";
    struct Case {
        const char* what;
        std::string bytes;
        std::string charset;
    } cases[] = {
        {"BOM and CA[UTF-8]", "\xEF\xBB\xBF(;CA[UTF-8]PB[" + utf8Name + "];B[aa]C[" + utf8Comment + "])", "UTF-8"},
        {"UTF-8 without CA", "(;PB[" + utf8Name + "];B[aa]C[" + utf8Comment + "])", ""},
        {"GB18030 without CA", "(;PB[" + gbName + "];B[aa]C[" + gbComment + "])", ""},
        {"GB18030 under another charset name", "(;CA[GB2312]PB[" + gbName + "];B[aa]C[" + gbComment + "])", "GB2312"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.bytes));
        EXPECT_EQ(doc.m_header.m_blackName, utf8Name);
        EXPECT_EQ(doc.m_pRoot->m_children.at(0)->m_comment, utf8Comment);
        EXPECT_EQ(doc.m_header.m_charset, c.charset);
    }
    // Saved again, the record is UTF-8 and says so.
    ASSERT_TRUE(doc.SaveSgf(folder / "u.sgf"));
    EXPECT_NE(ReadBytes(folder / "u.sgf").find("CA[UTF-8]PB[" + utf8Name + "]"), std::string::npos);
}

TEST_F(SgfRecord, ARecordIsReadInTheCharsetItNamesAndSavedAsUtf8) {
    const struct {
        const char* what;
        std::string bytes;
        std::string name, comment;
    } cases[] = {
        {"Latin-1", "(;CA[ISO-8859-1]PB[M\xFCller]PW[Jos\xE9];B[aa]C[\xE9t\xE9])", "Müller", "été"},
        {"Shift_JIS", "(;CA[Shift_JIS]PB[\x88\xCD\x8C\xE9];B[aa]C[\x8D\xC5\x8F\x89])", "囲碁", "最初"},
        {"EUC-KR", "(;CA[EUC-KR]PB[\xB9\xD9\xB5\xCF];B[aa]C[\xB9\xD9\xB5\xCF])", "바둑", "바둑"},
        {"Big5", "(;CA[Big5]PB[\xB3\xF2\xB4\xD1];B[aa]C[\xB6\xC2\xB4\xD1])", "圍棋", "黑棋"},
        // 7-bit, and so valid UTF-8 too: the escapes switch to JIS X 0208 and back. The backslash
        // in 本 is escaped as SGF escapes it.
        {"ISO-2022-JP", "(;CA[ISO-2022-JP]PB[\x1B$BK\\\\0xK7=(:v\x1B(B];B[aa]C[\x1B$B0O8k\x1B(B])", "本因坊秀策",
         "囲碁"},
        // Without an escape at all: the texts only shift to KS X 1001 and back.
        {"ISO-2022-KR", "(;CA[ISO-2022-KR]PB[\x0E" "9Y5O\x0F];B[aa]C[\x0E" "0m<v\x0F])", "바둑", "고수"},
        // As iconv writes it: the charset announced once at the very start of the file.
        {"ISO-2022-KR announced before the tree",
         "\x1B$)C(;CA[ISO-2022-KR]PB[\x0E" "9Y5O\x0F];B[aa]C[\x0E" "0m<v\x0F])", "바둑", "고수"},
        // As iconv writes it: a set designated once a line, for every text on it, and again on
        // each line a comment takes.
        {"ISO-2022-CN-EXT designated once for the line",
         "(;CA[ISO-2022-CN-EXT]PB[\x1B$)A\x0E:ZFe\x0F]PW[\x0E" "0WFe\x0F]\n;B[aa]C[\x1B$)A\x0E:CFe\x0F\n"
         "\x1B$)A\x0E" "5Z6~PP\x0F])",
         "黑棋", "好棋\n第二行"},
        // 黑胜 in GB18030 is valid Shift_JIS, 好棋 is not: the name is wrong, and the whole record
        // reads as one without it, in GB18030.
        {"wrongly named", "(;CA[Shift_JIS]PB[\xBA\xDA\xCA\xA4];B[aa]C[\xBA\xC3\xC6\xE5])", "黑胜", "好棋"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.bytes));
        EXPECT_EQ(doc.m_header.m_blackName, c.name);
        EXPECT_EQ(doc.m_pRoot->m_children.at(0)->m_comment, c.comment);
        // Saved, the record is UTF-8 and reopens the same.
        ASSERT_TRUE(doc.OnSaveDocument(folder / "saved.sgf"));
        EXPECT_NE(ReadBytes(folder / "saved.sgf").find("CA[UTF-8]PB[" + c.name + "]"), std::string::npos);
        ASSERT_TRUE(doc.OnOpenDocument(folder / "saved.sgf"));
        EXPECT_EQ(doc.m_header.m_blackName, c.name);
        EXPECT_EQ(doc.m_pRoot->m_children.at(0)->m_comment, c.comment);
    }
}

// The names and the comments of a record, the comments in file order.
std::vector<std::string> RecordTexts(const CQueltoDoc& doc) {
    std::vector<std::string> texts{doc.m_header.m_blackName, doc.m_header.m_whiteName};
    std::vector<const CQueltoNode*> pending{doc.m_pRoot};
    while (!pending.empty()) {
        const CQueltoNode* n = pending.back();
        pending.pop_back();
        if (!n->m_comment.empty())
            texts.push_back(n->m_comment);
        for (auto child = n->m_children.rbegin(); child != n->m_children.rend(); ++child)
            pending.push_back(*child);
    }
    return texts;
}

// Texts of a charset that switches by escapes are read as one stream only where the record is
// read in that charset; kept as they are, as in a record that names UTF-8 or none, they stay byte
// for byte, however often the record is saved and opened again. qgf leaves out the escapes, which
// XML cannot hold, and keeps the rest.
TEST_F(SgfRecord, TextsComeBackTheSameFromEveryRoundTrip) {
    const std::string kanji = "\x1B$B0f\x1B(B";  // 井, designated and back to ASCII
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> texts;  // as the record opens
    } cases[] = {
        {"escapes in a record that names UTF-8", "(;CA[UTF-8]SZ[19]PB[" + kanji + "]PW[" + kanji + "])",
         {kanji, kanji}},
        // printf '(;GM[1]FF[4]SZ[19]PB[井上]PW[秀策]\n;B[pd]C[黒番])' | iconv -t ISO-2022-JP
        {"ISO-2022-JP naming no charset",
         "(;GM[1]FF[4]SZ[19]PB[\x1B$B0f>e\x1B(B]PW[\x1B$B=(:v\x1B(B]\n;B[pd]C[\x1B$B9uHV\x1B(B])",
         {"\x1B$B0f>e\x1B(B", "\x1B$B=(:v\x1B(B", "\x1B$B9uHV\x1B(B"}},
        {"escapes read as characters of Latin-1", "(;CA[ISO-8859-1]PB[" + kanji + "]PW[" + kanji + "])",
         {kanji, kanji}},
        // As iconv writes it: designated once, in the first variation's comment, for the second's
        // too (and a shift in after the tree).
        {"ISO-2022-CN-EXT across variations",
         "(;CA[ISO-2022-CN-EXT]PB[abc](;B[aa];W[bb]C[\x1B$)A\x0E:CFe\x0F])(;B[cc]C[\x0E" "5Z6~\x0F]))\x0F",
         {"abc", "", "好棋", "第二"}},
        // A designation left open in one text is carried into the next while the record is read; a
        // byte that is not 7-bit has it kept as it is, and what was carried comes off again.
        {"a designation left open, in a record kept as it is",
         "(;CA[ISO-2022-JP]SZ[19]PB[\x1B$B0f]PW[\x1B$B>e\x1B(B]GN[\xE4];B[pd]C[\x1B$B9uHV\x1B(B])",
         {"\x1B$B0f", "\x1B$B>e\x1B(B", "\x1B$B9uHV\x1B(B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool sgf : {true, false}) {
            SCOPED_TRACE(sgf ? "as SGF" : "as qgf");
            ASSERT_TRUE(Open(c.bytes));
            EXPECT_EQ(RecordTexts(doc), c.texts);
            std::vector<std::string> saved = c.texts;
            if (!sgf)
                for (std::string& text : saved)
                    text.erase(std::remove(text.begin(), text.end(), '\x1B'), text.end());
            const std::string path = folder / (sgf ? "again.sgf" : "again.qgf");
            for (int round = 1; round <= 3; ++round) {
                SCOPED_TRACE("round trip " + std::to_string(round));
                doc.m_header.m_sgfFormat = sgf;
                ASSERT_TRUE(doc.OnSaveDocument(path));
                ASSERT_TRUE(doc.OnOpenDocument(path));
                EXPECT_EQ(RecordTexts(doc), saved);
            }
        }
    }
}

// The record keeps only some values of a file: the first of a root property, a node's last
// comment and move, a point's two letters. The others still decide how the texts it keeps read,
// as every value of the file does: the designations of a charset of ISO 2022 made in them carry
// into the texts after them, and bytes in them that the named charset does not have, or that are
// not 7-bit, have the record read otherwise.
TEST_F(SgfRecord, ValuesTheRecordDoesNotKeepStillDecideHowItsTextsRead) {
    const std::string designated = "\x1B$)A\x0E:ZFe\x0F";  // 黑棋, GB2312 designated into G1
    const std::string shifted = "\x0E:CFe\x0F";            // 好棋 once that designation holds
    const std::string shiftJis = "\x88\xCD\x8C\xE9";       // 囲碁 in Shift_JIS
    const std::string notShiftJis = "\xBA\xC3\xC6\xE5";    // 好棋 in GB18030, not Shift_JIS
    const std::string first = "\x8D\xC5\x8F\x89";          // 最初 in Shift_JIS
    const struct {
        const char* what;
        std::string bytes;
        std::string name, comment;  // as the record opens
        int moveX;
    } cases[] = {
        {"a designation in a property the record does not read",
         "(;CA[ISO-2022-CN-EXT]PB[abc]GN[" + designated + "];B[aa]C[" + shifted + "])", "abc", "好棋", 0},
        {"a designation in a comment that a later one replaces",
         "(;CA[ISO-2022-CN-EXT]PB[abc];B[aa]C[" + designated + "]C[" + shifted + "])", "abc", "好棋", 0},
        {"a designation in a later value of a root property",
         "(;CA[ISO-2022-CN-EXT]PB[abc]PB[" + designated + "];B[aa]C[" + shifted + "])", "abc", "好棋", 0},
        {"a designation after a point's two letters",
         "(;CA[ISO-2022-CN-EXT]PB[abc];B[aa\x1B$)A]C[" + shifted + "])", "abc", "好棋", 0},
        {"a value the record does not read, beyond what its charset has",
         "(;CA[Shift_JIS]PB[" + shiftJis + "]GN[" + notShiftJis + "];B[aa]C[" + first + "])",
         DecodeRecordText(shiftJis, ""), DecodeRecordText(first, ""), 0},
        {"a comment a later one replaces, beyond what its charset has",
         "(;CA[Shift_JIS]PB[" + shiftJis + "];B[bb]C[" + notShiftJis + "]C[" + first + "])",
         DecodeRecordText(shiftJis, ""), DecodeRecordText(first, ""), 1},
        {"a later value of a move beyond what its charset has",
         "(;CA[Shift_JIS]PB[" + shiftJis + "];W[" + notShiftJis + "]B[cc]C[" + first + "])",
         DecodeRecordText(shiftJis, ""), DecodeRecordText(first, ""), 2},
        {"valid in the charset named, all of them", "(;CA[Shift_JIS]PB[" + shiftJis + "]GN[" + first +
         "];W[dd]C[" + shiftJis + "]C[" + first + "])", "囲碁", "最初", 3},
        {"a value the record does not read that is not 7-bit, in a record of UTF-8",
         "(;CA[ISO-2022-CN-EXT]GN[\xC3\xBC]PB[" + designated + "];B[aa]C[" + shifted + "])", designated,
         shifted, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.bytes));
        EXPECT_EQ(doc.m_header.m_blackName, c.name);
        ASSERT_EQ(doc.m_pRoot->m_children.size(), 1u);
        EXPECT_EQ(doc.m_pRoot->m_children[0]->m_comment, c.comment);
        EXPECT_EQ(doc.m_pRoot->m_children[0]->m_moveX, c.moveX);
    }
}

// A file that is no SGF record from its start leaves the record as it was; one that starts as a
// game tree and is refused further on has emptied the document first, and left a new record.
TEST_F(SgfRecord, RefusedRecordsReportCannotOpen) {
    doc.OnNewDocument();
    const std::string newRecordName = doc.m_header.m_blackName;
    const struct {
        const char* what;
        std::string bytes;
        bool kept;
    } cases[] = {
        {"not a record", "hello", true},
        {"empty file", "", true},
        {"tree without a node", "((;B[aa]))", false},
        {"empty variation", "(;B[aa]()(;W[bb]))", false},
        {"board too large", "(;SZ[20];B[aa])", false},
        {"board far too large", "(;SZ[99999999999];B[aa])", false},
        {"board too small", "(;SZ[1])", false},
        {"negative board", "(;SZ[-19])", false},
        {"only opening brackets", std::string(10001, '('), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        AddNode(doc.m_pRoot, 3, 3, 2);
        doc.m_header.m_blackName = "left over";
        messages.shown.clear();
        EXPECT_FALSE(Open(c.bytes));
        EXPECT_TRUE(ShownString(kCannotOpen));
        EXPECT_EQ(doc.m_header.m_blackName, c.kept ? "left over" : newRecordName);
        EXPECT_EQ(doc.m_pRoot->m_children.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(doc.m_pCurrent, doc.m_pRoot);
        EXPECT_EQ(doc.m_gameState, GAME_STATE_NONE);
        EXPECT_EQ(doc.IsModified(), !c.kept);
    }
}

// A named pipe gives its bytes once: the record is read from the one opening of it. Should the
// open open the pipe again after its writer has gone, that opening would wait for a writer for
// ever; the writer's side comes back after a long while, opens it and leaves at once, so that
// such an open ends, without the record, rather than hangs.
TEST_F(SgfRecord, ARecordInANamedPipeOpens) {
    const std::string pipe = folder / "pipe.sgf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string record = "(;SZ[9]PB[Kuro];B[ee];W[cc])";
    std::promise<void> opened;
    std::thread writer([&pipe, &record, done = opened.get_future()] {
        // Should the reader close the pipe before all is written, the write fails; the signal it
        // raises must not end the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, record.data(), record.size());
            ::close(fd);
        }
        while (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
            if (const int late = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); late >= 0)
                ::close(late);
    });
    const bool loaded = doc.OnOpenDocument(pipe);
    opened.set_value();
    writer.join();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(doc.m_header.m_boardSize, 9);
    EXPECT_EQ(doc.m_header.m_blackName, "Kuro");
    EXPECT_EQ(LineOf(MainLine()), "2@4,4 1@2,2 ");
}

// Mapping an SGF tree to the document needs nothing of a reader but the texts' charset and room.
TEST_F(SgfRecord, AnSgfTreeMapsWithTheCharsetAndRoomItIsGiven) {
    CQueltoSgfNode* root = ReadSgfBytes("(;SZ[9];B[ee]C[\xE9t\xE9])");
    ASSERT_NE(root, nullptr);
    doc.OnNewDocument();
    doc.m_header.m_boardSize = 9;
    CRecordTextRoom room(kMaxRecordTextBytes);
    doc.SgfToNode(root, doc.m_pRoot, room, "ISO-8859-1");
    delete root;
    ASSERT_EQ(doc.m_pRoot->m_children.size(), 1u);
    EXPECT_EQ(doc.m_pRoot->m_children[0]->m_comment, "été");
    EXPECT_FALSE(room.Passed());
}

TEST_F(SgfRecord, MissingFilesAndFoldersReportCannotOpen) {
    EXPECT_FALSE(doc.OnOpenDocument(folder / "missing.sgf"));
    EXPECT_TRUE(ShownString(kCannotOpen));
    messages.shown.clear();
    std::filesystem::create_directory(folder / "folder.sgf");
    EXPECT_FALSE(doc.OnOpenDocument(folder / "folder.sgf"));
    EXPECT_TRUE(ShownString(kCannotOpen));
}

TEST_F(SgfRecord, LoadSgfTextKeepsTheQgfFormatAndFailsOnOtherText) {
    doc.m_header.m_sgfFormat = true;
    EXPECT_TRUE(doc.LoadSgfText("(;SZ[19]PB[a];B[pd];W[dp])"));
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
    EXPECT_EQ(doc.m_moveNumber, 2);
    EXPECT_EQ(doc.m_header.m_blackName, "a");

    EXPECT_FALSE(doc.LoadSgfText("no record here"));
    EXPECT_EQ(doc.m_header.m_boardSize, 19);
    EXPECT_EQ(doc.m_header.m_komi, 6.5f);
    EXPECT_TRUE(doc.m_pRoot->m_children.empty());
    EXPECT_EQ(doc.m_header.m_blackName, LoadString(1112));  // a fresh game between two people
}

TEST_F(SgfRecord, LoadSgfTextReadsTextAsAFileInTextMode) {
    EXPECT_TRUE(doc.LoadSgfText("\xEF\xBB\xBF(;C[a\r\nb])"));
    EXPECT_EQ(doc.m_pRoot->m_comment, "a\nb");
    EXPECT_TRUE(doc.LoadSgfText(std::string("(;C[ab\0cd])", 11)));
    EXPECT_EQ(doc.m_pRoot->m_comment, "");  // the file ends at the NUL, inside the value
}

TEST_F(SgfRecord, AFailedSaveReportsCannotSaveAndKeepsThePreviousFile) {
    const std::string target = folder / "game.sgf";
    ASSERT_TRUE(Open("(;SZ[19];B[pd])", "game.sgf"));
    const std::string before = ReadBytes(target);
    AddNode(doc.m_pCurrent, 3, 3, 1);
    doc.SetModifiedFlag(true);
    // Nothing can be written: every write beyond a few bytes fails.
    messages.shown.clear();
    bool saved;
    {
        FileSizeLimit writesFail;
        saved = doc.OnSaveDocument(target);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(ShownString(kCannotSave));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadBytes(target), before);
    // The copy written beside it is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SgfRecord, WriteErrorsFailTheSave) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_FALSE(doc.SaveSgf("/dev/full"));
    EXPECT_FALSE(doc.SaveQgf("/dev/full"));
    EXPECT_FALSE(doc.SaveSgf(folder / "no-such-folder/out.sgf"));
}

// A node with a hundred thousand set-up stones and as many children saves and loads back; SGF
// keeps what the stones leave on each point, one stone a point.
TEST_F(SgfRecord, WideNodesSaveAndLoad) {
    // Black on every other point, the points between emptied again and again: 181 stones, each
    // with its liberties.
    for (int i = 0; i < 100000; ++i) {
        const int x = i % 19, y = (i / 19) % 19;
        doc.m_pRoot->m_setupStones.push_back({x, y, (x + y) % 2 ? 0 : 2});
        AddNode(doc.m_pRoot, i % 19, (i / 19) % 19, 2);
    }
    ASSERT_TRUE(doc.SaveSgf(folder / "wide.sgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "wide.sgf"));
    EXPECT_EQ(doc.m_pRoot->m_children.size(), 100000u);
    EXPECT_EQ(doc.m_pRoot->m_setupStones.size(), 181u);
}

TEST_F(SgfRecord, AHundredThousandMoveRecordLoadsAndSaves) {
    std::string text = "(;SZ[19]";
    for (int i = 0; i < 100000; ++i) {
        const int p = i % 361;
        text += (i % 2 ? ";W[" : ";B[") + std::string{static_cast<char>('a' + p % 19), static_cast<char>('a' + p / 19)} + "]";
    }
    text += ")";
    ASSERT_TRUE(Open(text));
    EXPECT_EQ(doc.m_moveNumber, 100000);
    ASSERT_TRUE(doc.SaveSgf(folder / "long.sgf"));
    ASSERT_TRUE(doc.SaveQgf(folder / "long.qgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "long.qgf"));
    EXPECT_EQ(doc.m_moveNumber, 100000);
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
}

}  // namespace
