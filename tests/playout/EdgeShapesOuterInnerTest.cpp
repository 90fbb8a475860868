// Edge-shape handlers with an opponent stone at S and X own or empty, and with an opponent stone
// at X and S own or empty: hand-derived positions for the ordinary rules, the if/else chains,
// the removals, the list endings and the turned frames.
//
// Each case is a position, a block (X, D, N) and the entries the handler must leave. Every case
// runs three times to tell the filters apart: without ownership statistics; with every point
// owned by the mover in all 100 runs (settled refuses, area adds); and with every point owned
// by the opponent (both refuse). Weight-100 entries and the entries already in the list before
// the handler stay in all three. Each case also runs with the colours exchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ReplyRulesTestUtil.h"

namespace {

using Handler = void (ReplyRules::*)(const ReplyFrame&);

struct HandlerCase {
    const char* what;
    Handler handler;
    int size;
    const char* black;      // the mover's stones in the main run
    const char* white;
    const char* x;
    const char* d;
    const char* n;
    const char* before;     // entries of weight 5 already in the list
    // "a:P" area, "s:P" settled, "h:P" weight 100, "p:P" an entry of `before` still there.
    const char* expected;
};

// clang-format off
const HandlerCase CASES[] = {
    // ---- X M, N M, D O, S O ----
    {"MMOO 2: beside the corner, EdgeRule05 one point back takes the first-line point (2,0)",
     &ReplyRules::ShapeMMOO, 9, "B1 C1", "A2 B2 C2 D3 E2 E1", "B1", "C2", "C1", "", "a:D1"},
    {"MMOO 1: an opponent stone at (-2,0) runs the same rule",
     &ReplyRules::ShapeMMOO, 9, "C1 D1", "A1 A2 B2 C2 D2 F1 E3 F2", "C1", "D2", "D1", "", "a:E1"},

    // ---- X M, N O, D M, S O ----
    {"MOMO 3: open first line up to the corner",
     &ReplyRules::ShapeMOMO, 9, "F1 G2 G3", "G1 F2", "F1", "G2", "G1", "", "s:H1"},

    // ---- X M, N E, D M, S O ----
    {"MEMO 6: N is safe under the opponent's wall; rule 7 is its else branch",
     &ReplyRules::ShapeMEMO, 9, "B2 D1 E2 G2", "D2 D3 E3 F1 F3", "D1", "E2", "E1", "", "s:E1"},
    {"MEMO 7: N would be captured, X is a lone stone",
     &ReplyRules::ShapeMEMO, 9, "D1 E2", "C1 D2 D3 E3 F1 F3", "D1", "E2", "E1", "", "a:E1"},
    {"MEMO 8, 9: D in atari: (-1,1) is withdrawn (two entries) and N connects",
     &ReplyRules::ShapeMEMO, 9, "B2 C1 C3 D1 D3 E2", "D2 E3 F2", "D1", "E2", "E1", "C2 C2 C2", "p:C2 s:E1"},

    // ---- X M, N O, D E, S O ----
    {"MOEO 10: D is an opponent's point, (2,0) is safe; rule 11 is its else branch",
     &ReplyRules::ShapeMOEO, 9, "D1 F3 G1 G2", "C2 D2 E1 E3 F2", "D1", "E2", "E1", "", "a:F1"},
    {"MOEO 11: (2,0) is a self-atari; its replacement joins the stone at (3,1)",
     &ReplyRules::ShapeMOEO, 9, "D1 F3 G2", "C2 D2 E1 E3 F2", "D1", "E2", "E1", "", "a:G1"},
    {"MOEO 3, 4: the edge reply at (1,2) and D withdrawn",
     &ReplyRules::ShapeMOEO, 9, "G1 H1 H4", "J1 H2 H3", "H1", "J2", "J1", "J2 J2 J2", "p:J2 a:J3"},

    // ---- X M, N E, D E, S O ----
    {"MEEO 2, 3: the opponent's third liberty instead of N",
     &ReplyRules::ShapeMEEO, 9, "C2 D1 F3 G2", "D2 E3 F1 F2", "D1", "E2", "E1", "E1 E1 E1", "a:G1 p:E1"},
    {"MEEO 6: the wall cannot be captured, N is safe",
     &ReplyRules::ShapeMEEO, 9, "C1 D1", "D2 D3 E3 F3 F2 F1", "D1", "E2", "E1", "", "a:E1"},

    // ---- X E, N E, D O, S O ----
    {"EEOO 14: EdgeReplyBeyond turned to run up the edge column",
     &ReplyRules::ShapeEEOO, 9, "H1 H2 H5", "F2 G2 G3 H3 J2 H4", "F1", "G2", "G1", "", "a:J4"},
    {"EEOO 10: corner beyond X, the mover's stone at (2,1) cannot be captured",
     &ReplyRules::ShapeEEOO, 9, "D2", "B2 C2", "B1", "C2", "C1", "", "a:C1"},

    // ---- X E, N M, D O, S O ----
    {"EMOO 5: N's safe edge liberty; rules 9 and 10 are its else branch",
     &ReplyRules::ShapeEMOO, 9, "A3 E1 E3 F1 H1", "B2 C1 C3 D2 E2 G2", "D1", "E2", "E1", "", "s:G1"},
    {"EMOO 9: no safe edge liberty: the opponent's half eye at (-1,1) is broken",
     &ReplyRules::ShapeEMOO, 9, "A3 E1 E3 F1 F2 F3", "B2 C1 C3 D2 E2 G2", "D1", "E2", "E1", "", "a:B3 a:D3 a:D1"},

    // ---- X E, N E, D M, S O ----
    {"EEMO 7: the opponent holds (2,0) and (2,1), N is safe",
     &ReplyRules::ShapeEEMO, 9, "E2 E3", "D2 F1 F2", "D1", "E2", "E1", "", "a:E1"},
    {"EEMO 3: own stones at (-1,1) and (2,1), S cannot be captured",
     &ReplyRules::ShapeEEMO, 9, "C2 E2 F2", "D2 D3", "D1", "E2", "E1", "", "s:D1"},

    // ---- X E, N O, D M, S O ----
    {"EOMO 12, 13: X withdrawn, (2,1) settled; the rest of the list is their else branch",
     &ReplyRules::ShapeEOMO, 9, "C1 C2 C3 D3 E2", "D2 E1 E3", "D1", "E2", "E1", "D1 D1 D1", "p:D1 s:F2"},
    {"EOMO 15: S is captured; rules 16 to 23 are its else branch",
     &ReplyRules::ShapeEOMO, 9, "C1 C2 D3 E2", "D2 E1 E3 G2 F3", "D1", "E2", "E1", "", "a:D1"},
    {"EOMO 16: neither branch: (2,1) beside the opponent's stones",
     &ReplyRules::ShapeEOMO, 9, "C1 D3 E2", "C2 D2 E1 E3 F3 G2", "D1", "E2", "E1", "", "a:F2"},
    {"EOMO 23: ExtendBeyond turned to run up the edge column",
     &ReplyRules::ShapeEOMO, 9, "H2 H3 H4 H5 H6 J5", "G2 H1", "G1", "H2", "H1", "", "s:H7"},

    // ---- X E, N M, D M, S O ----
    {"EMMO 8: the mover's wall on the third line",
     &ReplyRules::ShapeEMMO, 9, "B3 C3 D3 E1 E2", "D2", "D1", "E2", "E1", "", "s:C2"},

    // ---- X E, N O, D E, S O ----
    {"EOEO 13: the capture beside the lone stone ends the list (16 would add D again)",
     &ReplyRules::ShapeEOEO, 9, "F3 G4 H2 H4 J3", "F2 G1 G3 H3", "F1", "G2", "G1", "", "a:G2"},
    {"EOEO 13, 14: no capture beside the lone stone, so the list goes on",
     &ReplyRules::ShapeEOEO, 9, "F3 H2", "F2 G1 G3 H3", "F1", "G2", "G1", "", "s:H1"},
    {"EOEO 22: the safe edge liberty ends the list (23 would settle (-3,1))",
     &ReplyRules::ShapeEOEO, 13, "A1 A2 C1 C3 D2 G2 H1 K1", "E2 F1 F3 G3 H3 J2", "E1", "F2", "F1", "", "s:J1"},
    {"EOEO 23: without the safe edge liberty rule 23 is reached",
     &ReplyRules::ShapeEOEO, 13, "A1 A2 C1 C3 D2 G2 H1", "E2 F1 F3 G3 H3 J2", "E1", "F2", "F1", "", "s:B2"},

    // ---- X E, N M, D E, S O ----
    {"EMEO 1: X beside the opponent's stone at (2,1)",
     &ReplyRules::ShapeEMEO, 9, "C2 E1", "D2 F2", "D1", "E2", "E1", "", "a:D1"},

    // ---- X E, N E, D E, S O ----
    {"EEEO 3, 4: EdgeRule01 finds nothing; N against the half eye at D, twice",
     &ReplyRules::ShapeEEEO, 9, "", "D2 D3 E3 F2", "D1", "E2", "E1", "", "a:E1 a:E1"},

    // ---- X O, S M or E ----
    {"OOMM 1", &ReplyRules::ShapeOOMM, 9, "D2 E2", "D1 E1", "D1", "E2", "E1", "", "s:F2"},
    {"OMEM 1", &ReplyRules::ShapeOMEM, 9, "D2 E1", "D1", "D1", "E2", "E1", "", "a:C1"},
    {"OMME 3, 4: ExtendBeyond up the corner column runs in both rules; S withdrawn",
     &ReplyRules::ShapeOMME, 9, "A2 B3 C1 C2", "B1", "B1", "C2", "C1", "B2 B2 B2", "s:B4 s:B4 p:B2"},
    {"OMME 4: its conditions run ExtendBeyond before the corner test fails",
     &ReplyRules::ShapeOMME, 9, "B2 C3 D1 D2", "C1", "C1", "D2", "D1", "C2", "s:C4 p:C2"},
    {"OOEM 4, 5: D captures N into a true eye; (-1,0) withdrawn",
     &ReplyRules::ShapeOOEM, 9, "C2 D2 E3 F1 F3 G1 G2 G3", "D1 E1", "D1", "E2", "E1", "C1 C1 C1", "s:E2 p:C1"},
    {"OEMM 9: S's chain has five liberties: the descent to the corner",
     &ReplyRules::ShapeOEMM, 9, "A3 B2 B3 C2 D1 D2", "B1", "B1", "C2", "C1", "", "s:A1"},
    {"OEMM 10: S's chain has three liberties: (-1,1) with weight 100",
     &ReplyRules::ShapeOEMM, 9, "A3 B2 B3 C2 D1 D2", "B1 A4 B4 C3 D3 E2", "B1", "C2", "C1", "", "h:A2"},
    {"OEEM 16, 17: no capture at (0,2): D, and (-1,0) withdrawn",
     &ReplyRules::ShapeOEEM, 9, "H2", "F2 G3 H1 H3", "H1", "J2", "J1", "G1 G1 G1", "a:J2 p:G1"},
    {"OEEM 15: the capture at (0,2) skips rules 16 and 17",
     &ReplyRules::ShapeOEEM, 9, "E2 F3 G4 H2 H4 J4", "F2 G3 H1 H3", "H1", "J2", "J1", "G1 G1 G1", "a:G2 p:G1 p:G1 p:G1"},
    {"OEME 19", &ReplyRules::ShapeOEME, 9, "E2", "D1 D3", "D1", "E2", "E1", "", "a:D2"},
    {"OEEE 1: EdgeRule02 finds the point between the opponent's stones",
     &ReplyRules::ShapeOEEE, 9, "", "B1 B2 C3 D1 D3 E3 F2", "D1", "E2", "E1", "", "a:C2"},
    {"OEEE 3: in the corner, N captures X",
     &ReplyRules::ShapeOEEE, 9, "A3", "A1", "A1", "B2", "B1", "", "s:B1"},
};
// clang-format on

enum Ownership { NO_STATISTICS, MOVER_OWNS_ALL, OPPONENT_OWNS_ALL };

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The sorted entries "P:weight" that the case expects under the ownership.
std::string ExpectedEntries(const HandlerCase& c, Ownership ownership)
{
    std::vector<std::string> entries;
    for (const std::string& token : Words(c.expected)) {
        const char kind = token[0];
        const std::string point = token.substr(2);
        const bool kept = kind == 'h' || kind == 'p' || ownership == NO_STATISTICS || (kind == 'a' && ownership == MOVER_OWNS_ALL);
        if (kept)
            entries.push_back(point + (kind == 'h' ? ":100" : ":5"));
    }
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const std::string& e : entries)
        text += (text.empty() ? "" : " ") + e;
    return text;
}

std::string SortedEntries(const ReplyBench& bench)
{
    std::vector<std::string> entries = Words(bench.Entries());
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const std::string& e : entries)
        text += (text.empty() ? "" : " ") + e;
    return text;
}

// Sets up the case with the mover's stones in `mover`'s colour and runs its handler.
void RunCase(ReplyBench& bench, const HandlerCase& c, int mover, Ownership ownership)
{
    const int opponent = 3 - mover;
    const std::vector<int> own = ParsePoints(c.black);
    const std::vector<int> other = ParsePoints(c.white);
    SetUpStones(bench.board, c.size, mover == COLOR_BLACK ? own : other, mover == COLOR_BLACK ? other : own, mover);
    for (int p : own)
        ASSERT_EQ(bench.board.Cell(p), mover) << "set-up stone lost at " << TuqMove(p);
    for (int p : other)
        ASSERT_EQ(bench.board.Cell(p), opponent) << "set-up stone lost at " << TuqMove(p);

    const int playouts = ownership == NO_STATISTICS ? 0 : 100;
    const int moverSign = mover == COLOR_BLACK ? 1 : -1;
    for (PointStats& s : bench.stats)
        s.balance = ownership == MOVER_OWNS_ALL ? moverSign * 100 : ownership == OPPONENT_OWNS_ALL ? -moverSign * 100 : 0;
    bench.SetMover(mover, playouts);
    bench.list.Clear();
    for (int p : ParsePoints(c.before))
        bench.list.Add(p, 5);
    (bench.rules.*c.handler)(bench.Frame(c.x, c.d, c.n));
}

TEST(EdgeShapesOuterInner, HandCraftedPositions)
{
    for (const HandlerCase& c : CASES) {
        for (int mover : {COLOR_BLACK, COLOR_WHITE}) {
            for (Ownership ownership : {NO_STATISTICS, MOVER_OWNS_ALL, OPPONENT_OWNS_ALL}) {
                SCOPED_TRACE(testing::Message() << c.what << (mover == COLOR_BLACK ? ", Black" : ", White") << " to move"
                                                << ", ownership " << ownership);
                auto bench = MakeReplyBench();
                RunCase(*bench, c, mover, ownership);
                EXPECT_EQ(SortedEntries(*bench), ExpectedEntries(c, ownership)) << bench->board;
            }
        }
    }
}

TEST(EdgeShapesOuterInner, HandlersLeaveTheBoardAsTheyFoundIt)
{
    for (const HandlerCase& c : CASES) {
        SCOPED_TRACE(c.what);
        auto bench = MakeReplyBench();
        RunCase(*bench, c, COLOR_BLACK, NO_STATISTICS);
        TuqBoard again;
        SetUpStones(again, c.size, c.black, c.white, COLOR_BLACK);
        EXPECT_EQ(bench->board.position.hash, again.position.hash);
        for (int p = 0; p < BOARD_CELLS; ++p)
            ASSERT_EQ(bench->board.position.cell[p], again.position.cell[p]) << TuqMove(p);
    }
}

// The wall around (1,1)..(2,2) is one chain with the liberties N and D only; the capture
// reader takes it at one of them, and rule 6 (which would add N as a nakade of two) is skipped.
TEST(EdgeShapesOuterInner, ShapeMEEOCaptureOfTheWallSkipsItsElseBranch)
{
    auto bench = MakeReplyBench();
    SetUpStones(bench->board, 9, "C2 C3 D1 D4 E4 F4 G3 G2 G1", "D2 D3 E3 F3 F2 F1");
    bench->SetMover(COLOR_BLACK);
    const int capture = bench->rules.CapturingMove(PointOf("F1"));
    ASSERT_TRUE(capture == PointOf("E1") || capture == PointOf("E2")) << TuqMove(capture);
    bench->rules.ShapeMEEO(bench->Frame("D1", "E2", "E1"));
    EXPECT_EQ(bench->Entries(), TuqMove(capture).ToString() + ":5");
}

// ---- Every handler has its listed number of rules, numbered in order ----

std::string SourceFile(const std::string& relative)
{
    std::ifstream in(TUQ_SOURCE_ROOT + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Per handler, the rule numbers marked "/*  n" in its body, in order.
std::map<std::string, std::vector<int>> RuleNumbers(const std::string& source)
{
    std::map<std::string, std::vector<int>> rules;
    const std::string head = "void ReplyRules::";
    std::string current;
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(head, 0) == 0) {
            current = line.substr(head.size(), line.find('(') - head.size());
            rules[current];
            continue;
        }
        const size_t open = line.find("/*");
        if (current.empty() || open == std::string::npos)
            continue;
        size_t i = open + 2;
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i < line.size() && line[i] >= '0' && line[i] <= '9')
            rules[current].push_back(std::stoi(line.substr(i)));
    }
    return rules;
}

TEST(EdgeShapesOuterInner, RuleCountsMatchTheHandlerTable)
{
    const std::map<std::string, int> outer = {
        {"ShapeMMOO", 2}, {"ShapeMOMO", 3}, {"ShapeMEMO", 10}, {"ShapeMOEO", 11}, {"ShapeMEEO", 9},
        {"ShapeEEOO", 14}, {"ShapeEMOO", 15}, {"ShapeEEMO", 23}, {"ShapeEOMO", 23}, {"ShapeEMMO", 12},
        {"ShapeEOEO", 23}, {"ShapeEMEO", 3}, {"ShapeEEEO", 5},
    };
    const std::map<std::string, int> inner = {
        {"ShapeOOMM", 1}, {"ShapeOMEM", 1}, {"ShapeOMME", 7}, {"ShapeOOEM", 15},
        {"ShapeOEMM", 12}, {"ShapeOEEM", 18}, {"ShapeOEME", 27}, {"ShapeOEEE", 3},
    };
    const std::pair<const char*, const std::map<std::string, int>*> files[] = {
        {"engine/playout/EdgeShapesOuterPoint.cpp", &outer},
        {"engine/playout/EdgeShapesInnerPoint.cpp", &inner},
    };
    for (const auto& [file, table] : files) {
        SCOPED_TRACE(file);
        const std::string source = SourceFile(file);
        ASSERT_FALSE(source.empty());
        const auto rules = RuleNumbers(source);
        int total = 0;
        for (const auto& [name, count] : *table) {
            SCOPED_TRACE(name);
            ASSERT_EQ(rules.count(name), 1u);
            std::vector<int> listed(count);
            for (int k = 0; k < count; ++k)
                listed[k] = k + 1;
            EXPECT_EQ(rules.at(name), listed);
            total += count;
        }
        EXPECT_EQ(rules.size(), table->size());
        EXPECT_EQ(total, table == &outer ? 153 : 84);
    }
}

}  // namespace
