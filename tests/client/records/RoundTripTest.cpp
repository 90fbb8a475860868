// What the program writes reads back the same: set-up edits, deep variations and long texts in
// both formats, and the bounds on the nodes and set-up stones a record may hold.
#include "EngineBoard.h"
#include "ProcessCounters.h"
#include "RecordFixture.h"
#include "SgfNodes.h"

#include "QueltoSgfReader.h"
#include "RecordFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <fstream>
#include <set>
#include <utility>

namespace {

constexpr int kCannotOpen = 1133;
constexpr int kCannotSave = 1134;

using RoundTrip = RecordFixture;

struct Edit {
    int x, y, colour;
};

// Every node of an SGF text that names a point twice in its set-up (AB, AW, AE together).
std::string PointsNamedTwice(const std::string& sgf) {
    std::string twice;
    for (const CQueltoSgfNode* node : SgfNodes(sgf)) {
        std::set<std::string> points;
        for (const CQueltoSgfProperty* p = node->firstProperty; p; p = p->next)
            if ((p->name == "AB" || p->name == "AW" || p->name == "AE") && !points.insert(p->value).second)
                twice += p->name + "[" + p->value + "] ";
    }
    return twice;
}

// Any sequence of set-up edits at the current node reopens to the same board from SGF, and each
// point is named at most once in a node of the file.
TEST_F(RoundTrip, SetupEditsReopenToTheSameBoardFromSgf) {
    const struct {
        const char* what;
        std::string record;
        std::vector<Edit> edits;
    } cases[] = {
        {"black, removed, black again", "(;SZ[9])", {{3, 3, 2}, {3, 3, 0}, {3, 3, 2}}},
        {"black replaced by white", "(;SZ[9])", {{3, 3, 2}, {3, 3, 0}, {3, 3, 1}}},
        {"added and removed", "(;SZ[9])", {{3, 3, 2}, {3, 3, 0}}},
        {"several points in turn",
         "(;SZ[9])",
         {{0, 0, 2}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {1, 1, 0}, {0, 0, 1}, {1, 1, 2}, {4, 4, 1}, {2, 2, 0}}},
        {"a move's stone replaced", "(;SZ[9];B[dd])", {{3, 3, 0}, {3, 3, 1}}},
        {"a move's stone replaced twice over",
         "(;SZ[9];B[dd];W[ee])",
         {{3, 3, 0}, {3, 3, 1}, {3, 3, 0}, {3, 3, 2}, {4, 4, 0}, {5, 5, 1}, {5, 5, 0}, {5, 5, 2}}},
        {"stones of the record's set-up re-edited",
         "(;SZ[9]AB[cc][gg]AW[ee])",
         {{2, 2, 0}, {2, 2, 1}, {4, 4, 0}, {4, 4, 2}, {6, 6, 0}, {0, 8, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.record));
        const std::string opened = EngineBoardText(engine, doc.m_header.m_boardSize);
        // The position before the edited node, which going back from it must restore.
        std::string previous;
        if (doc.GoBack()) {
            previous = EngineBoardText(engine, doc.m_header.m_boardSize);
            ASSERT_TRUE(doc.GoForward());
        }
        for (const Edit& e : c.edits)
            ASSERT_TRUE(doc.AddSetupStone(e.x, e.y, e.colour)) << e.x << "," << e.y << " " << e.colour;
        const std::string board = EngineBoardText(engine, doc.m_header.m_boardSize);
        const int moveNumber = doc.m_moveNumber;
        // A move's node whose set-up changed the board comes back as the move and, a step on, the
        // set-up.
        const bool split = !previous.empty() && board != opened;

        ASSERT_TRUE(doc.SaveSgf(folder / "edited.sgf"));
        EXPECT_EQ(PointsNamedTwice(ReadBytes(folder / "edited.sgf")), "");
        ASSERT_TRUE(doc.OnOpenDocument(folder / "edited.sgf"));
        EXPECT_EQ(doc.m_moveNumber, moveNumber + (split ? 1 : 0));
        EXPECT_EQ(EngineBoardText(engine, doc.m_header.m_boardSize), board);
        if (split) {
            ASSERT_TRUE(doc.GoBack());
            EXPECT_EQ(EngineBoardText(engine, doc.m_header.m_boardSize), opened);
        }
        if (!previous.empty()) {
            ASSERT_TRUE(doc.GoBack());
            EXPECT_EQ(EngineBoardText(engine, doc.m_header.m_boardSize), previous);
            doc.ForwardWithoutRefresh(-1);
            EXPECT_EQ(EngineBoardText(engine, doc.m_header.m_boardSize), board);
        }

        // Saved again, in either format, it stays the same board.
        ASSERT_TRUE(doc.SaveQgf(folder / "edited.qgf"));
        ASSERT_TRUE(doc.OnOpenDocument(folder / "edited.qgf"));
        EXPECT_EQ(EngineBoardText(engine, doc.m_header.m_boardSize), board);
        ASSERT_TRUE(doc.SaveSgf(folder / "again.sgf"));
        EXPECT_EQ(ReadBytes(folder / "again.sgf"), ReadBytes(folder / "edited.sgf"));
    }
}

// Set-up points off the board are no stones: dropped on reading, never written as AB[].
TEST_F(RoundTrip, SetupPointsOffTheBoardAreDropped) {
    ASSERT_TRUE(Open("(;SZ[19]AB[zz][dd]AW[tt][]AE[];B[aa]AB[ss]AW[sz])"));
    ASSERT_EQ(doc.m_pRoot->m_setupStones.size(), 1u);
    EXPECT_EQ(doc.m_pRoot->GetSetupStone(0).x, 3);
    EXPECT_EQ(doc.m_pRoot->GetSetupStone(0).y, 3);
    ASSERT_EQ(doc.m_pRoot->m_children.size(), 1u);
    const CQueltoNode* first = doc.m_pRoot->m_children[0];
    ASSERT_EQ(first->m_setupStones.size(), 1u);
    EXPECT_EQ(first->GetSetupStone(0).x, 18);
    EXPECT_EQ(first->GetSetupStone(0).colour, 2);

    // Nor does a stone off the board that a record holds anyway reach an SGF file.
    doc.m_pRoot->m_setupStones.push_back({-1, -1, 2});
    doc.m_pRoot->m_setupStones.push_back({19, 0, 1});
    ASSERT_TRUE(doc.SaveSgf(folder / "off.sgf"));
    const std::string sgf = ReadBytes(folder / "off.sgf");
    EXPECT_NE(sgf.find("AB[dd]"), std::string::npos) << sgf;
    EXPECT_EQ(sgf.find("[]", sgf.find("RE[]") + 4), std::string::npos) << sgf;
    EXPECT_EQ(sgf.find("AW"), std::string::npos) << sgf;
}

// The tree with the depth of each node instead of an indentation, which would grow with the
// square of the depth.
std::string DescribeDeep(const CQueltoDoc& doc) {
    const CRecordHeader& r = doc.m_header;
    std::string out = "size " + std::to_string(r.m_boardSize) + " B " + r.m_blackName + "/" + r.m_blackRank +
                      " W " + r.m_whiteName + "/" + r.m_whiteRank + " date " + r.m_date + " result " +
                      r.m_result + "\n";
    std::vector<std::pair<const CQueltoNode*, int>> pending{{doc.m_pRoot, 0}};
    while (!pending.empty()) {
        auto [n, depth] = pending.back();
        pending.pop_back();
        out += std::to_string(depth) + " " + std::to_string(n->m_colour) + "@" + std::to_string(n->m_moveX) + "," +
               std::to_string(n->m_moveY);
        for (const CQueltoStoneInfo& s : n->m_setupStones)
            out += " +" + std::to_string(s.colour) + "@" + std::to_string(s.x) + "," + std::to_string(s.y);
        if (!n->m_comment.empty())
            out += " C{" + n->m_comment + "}";
        out += "\n";
        const int count = static_cast<int>(n->m_children.size());
        for (int k = count - 1; k >= 0; --k)
            pending.push_back({n->m_children[(n->m_selectedChild + k) % count], depth + 1});
    }
    return out;
}

// A text longer than 65,535 bytes with everything either format escapes.
std::string LongText(const std::string& tail) {
    std::string text;
    while (text.size() < 100000)
        text += "棋谱 [a] \\b\\ <c> & \"d\" 'e' ";
    return text + tail;
}

// Variations nested twelve thousand deep and texts of a hundred thousand bytes go through qgf, SGF
// and qgf again and come back as they were.
TEST_F(RoundTrip, DeepVariationsAndLongTextsReadBackInBothFormats) {
    constexpr int kDepth = 12000;
    doc.m_header.m_blackName = LongText("黑");
    doc.m_header.m_blackRank = LongText("段");
    doc.m_header.m_whiteName = LongText("white");
    doc.m_header.m_whiteRank = LongText("dan");
    doc.m_header.m_date = LongText("2026");
    doc.m_header.m_result = LongText("W+R");
    doc.m_pRoot->m_comment = LongText("\nroot");
    doc.m_pRoot->m_setupStones = {{3, 3, 2}, {15, 15, 1}};
    CQueltoNode* node = doc.m_pRoot;
    for (int k = 0; k < kDepth; ++k) {
        const int colour = k % 2 ? 1 : 2;
        CQueltoNode* main = AddNode(node, -1, -1, colour);
        AddNode(node, k % 19, (k / 19) % 19, colour, 0, -1, k % 1000 ? "" : "side " + std::to_string(k));
        node = main;
    }
    node->m_comment = LongText("\ndeepest");
    const std::string before = DescribeDeep(doc);

    ASSERT_TRUE(doc.SaveQgf(folder / "deep.qgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "deep.qgf"));
    EXPECT_TRUE(SameText(DescribeDeep(doc), before));
    EXPECT_EQ(doc.m_moveNumber, kDepth);

    ASSERT_TRUE(doc.SaveSgf(folder / "deep.sgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "deep.sgf"));
    EXPECT_TRUE(SameText(DescribeDeep(doc), before));
    EXPECT_EQ(doc.m_moveNumber, kDepth);

    ASSERT_TRUE(doc.SaveQgf(folder / "again.qgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "again.qgf"));
    EXPECT_TRUE(SameText(DescribeDeep(doc), before));
    ASSERT_TRUE(doc.SaveSgf(folder / "again.sgf"));
    EXPECT_TRUE(SameText(ReadBytes(folder / "again.sgf"), ReadBytes(folder / "deep.sgf")));
}

std::string Repeat(const std::string& s, long long n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (long long i = 0; i < n; ++i)
        out += s;
    return out;
}

// A record may hold a million set-up stones, all nodes and both kinds of SGF list together, in
// either format; one more refuses it as a bad record.
TEST_F(RoundTrip, SetupStonesOfARecordAreBoundedAsAWhole) {
    const long long rectangles = kMaxRecordSetupStones / 361;  // full boards "aa:ss"
    const long long singles = kMaxRecordSetupStones - rectangles * 361;
    auto sgf = [&](long long extra) {
        return "(;SZ[19]AB" + Repeat("[aa]", singles + extra) + "(;B[aa])(;W[bb]AW" + Repeat("[aa:ss]", rectangles) +
               "))";
    };
    auto qgf = [&](long long stones) {
        return "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>"
               "<Branch><Black move=\"A1\"/></Branch><Branch><White move=\"B2\"/>" +
               Repeat("<AddBlack point=\"A1\"/>", stones) + "</Branch></Tree></Game>";
    };
    const struct {
        const char* what;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"SGF, as many as may be", sgf(0), true},
        {"SGF, one more", sgf(1), false},
        {"SGF, single points only", "(;SZ[19]AB" + Repeat("[aa]", kMaxRecordSetupStones + 1) + ")", false},
        {"qgf, as many as may be", qgf(kMaxRecordSetupStones), true},
        {"qgf, one more", qgf(kMaxRecordSetupStones + 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused record leaves the one before it on the board.
        doc.OnNewDocument();
        messages.shown.clear();
        EXPECT_EQ(Open(c.bytes), c.opens);
        EXPECT_EQ(ShownString(kCannotOpen), !c.opens);
        if (c.opens) {
            EXPECT_EQ(doc.m_pRoot->m_children.size(), 2u);
        } else {
            EXPECT_TRUE(doc.m_pRoot->m_children.empty());
            EXPECT_TRUE(doc.m_pRoot->m_setupStones.empty());
        }
    }
}


// Variations nested as deep as a record of a quarter of a million nodes goes (each level a side
// line and the line going on), beyond the depth at which the indentation of qgf would have
// passed the size of a record file: saved as qgf, the record reads back as it was.
TEST_F(RoundTrip, TheDeepestVariationsSaveAsQgfAndReadBack) {
    constexpr int kDepth = 110000;
    CQueltoNode* node = doc.m_pRoot;
    for (int k = 0; k < kDepth; ++k) {
        const int colour = k % 2 ? 1 : 2;
        AddNode(node, k % 19, 0, colour);
        node = AddNode(node, -1, -1, colour);
        node->m_pParent->m_selectedChild = 1;
    }
    const std::string before = DescribeDeep(doc);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.OnSaveDocument(folder / "deep.qgf"));
    EXPECT_LE(std::filesystem::file_size(folder / "deep.qgf"), kMaxRecordFileBytes / 4);
    ASSERT_TRUE(doc.OnOpenDocument(folder / "deep.qgf"));
    EXPECT_EQ(doc.m_moveNumber, kDepth);
    EXPECT_TRUE(SameText(DescribeDeep(doc), before));
}

// A line of passes from the root: nodes in all, the root counted.
void BuildLine(CQueltoDoc& doc, long long nodes) {
    CQueltoNode* node = doc.m_pRoot;
    for (long long k = 1; k < nodes; ++k)
        node = AddNode(node, -1, -1, k % 2 ? 2 : 1);
}

long long NodeCount(const CQueltoDoc& doc) {
    long long count = 0;
    std::vector<const CQueltoNode*> pending{doc.m_pRoot};
    while (!pending.empty()) {
        const CQueltoNode* n = pending.back();
        pending.pop_back();
        ++count;
        pending.insert(pending.end(), n->m_children.begin(), n->m_children.end());
    }
    return count;
}

// A record may hold a million nodes, the root included, in either format; a file with one more
// is refused as a bad record, the record before it gone. Empty SGF nodes count as the
// reader reads them, though the record drops them.
TEST_F(RoundTrip, NodesOfARecordAreBounded) {
    auto sgf = [](long long nodes) { return "(;SZ[19]" + Repeat(";", nodes - 2) + ";B[cc])"; };
    auto qgf = [](long long nodes) {
        return "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>" +
               Repeat("<Black move=\"\"/>", nodes - 2) + "<Black move=\"C3\"/></Tree></Game>";
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* name;
        long long nodes;  // in the record opened; 0 when it is refused
    } cases[] = {
        {"SGF, as many as may be", sgf(kMaxRecordNodes), "record.sgf", 2},
        {"SGF, one more", sgf(kMaxRecordNodes + 1), "record.sgf", 0},
        {"SGF, one more as the root's move takes a node of its own",
         "(;SZ[19]B[aa]" + Repeat(";", kMaxRecordNodes - 2) + ";W[cc])", "record.sgf", 0},
        {"qgf, as many as may be", qgf(kMaxRecordNodes), "record.qgf", kMaxRecordNodes},
        {"qgf, one more", qgf(kMaxRecordNodes + 1), "record.qgf", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        AddNode(doc.m_pRoot, 3, 3, 2);
        messages.shown.clear();
        EXPECT_EQ(Open(c.bytes, c.name), c.nodes > 0);
        EXPECT_EQ(ShownString(kCannotOpen), c.nodes == 0);
        const std::vector<const CQueltoNode*> line = MainLine();
        if (c.nodes > 0) {
            EXPECT_EQ(NodeCount(doc), c.nodes);
            EXPECT_EQ(line.back()->m_moveX, 2);
            EXPECT_EQ(line.back()->m_colour, 2);
        } else {
            // Refused once the record before it was gone: the document is left empty.
            EXPECT_EQ(line.size(), 1u);
            EXPECT_TRUE(doc.IsModified());
        }
    }
}

// A 19x19 root of 360 white stones in one chain with a single liberty, and one-node variations
// that each set a black stone there, capturing the chain: SGF writes the 360 points each
// variation empties and the stone, so the record read back from its SGF holds 361 set-up stones a
// variation, and its qgf grows with them.
void BuildCaptureInEveryVariation(CQueltoDoc& doc, int variations) {
    doc.OnNewDocument();
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            if (x != 18 || y != 18)
                doc.m_pRoot->m_setupStones.push_back({x, y, 1});
    for (int k = 0; k < variations; ++k)
        AddNode(doc.m_pRoot, -2, -2, 0)->m_setupStones = {{18, 18, 2}};
}

// The program never writes what it would refuse to open: a record at a bound saves, in either
// format, and opens again; edited one node or one set-up stone of the file past it, it is not
// saved (the failed save's message), and the file it would have replaced stays as it was. Each
// writer counts what its reader counts: the root among the nodes, and in SGF, which writes a
// node's set-up as what it does to the board, every point a set-up empties or sets (here the
// root's 360 stones and the 361 points of each capture by set-up in a variation).
TEST_F(RoundTrip, ARecordPastItsBoundsIsNotSaved) {
    auto lastOfTheLine = [&] { return const_cast<CQueltoNode*>(MainLine().back()); };
    const struct {
        const char* what;
        const char* name;  // the file's, whose extension gives its format
        std::function<void()> build, pastTheBound;
    } cases[] = {
        {"nodes as SGF", "line.sgf", [&] { BuildLine(doc, kMaxRecordNodes); },
         [&] { AddNode(lastOfTheLine(), 3, 3, 2); }},
        {"nodes as qgf", "line.qgf", [&] { BuildLine(doc, kMaxRecordNodes); },
         [&] { AddNode(lastOfTheLine(), 3, 3, 2); }},
        {"set-up stones as qgf, which keeps every one", "setup.qgf",
         [&] { doc.m_pRoot->m_setupStones.assign(static_cast<size_t>(kMaxRecordSetupStones), {3, 3, 2}); },
         [&] { doc.m_pRoot->m_setupStones.push_back({4, 4, 1}); }},
        {"set-up stones as SGF", "captures.sgf",
         [&] { BuildCaptureInEveryVariation(doc, static_cast<int>((kMaxRecordSetupStones - 360) / 361)); },
         [&] { AddNode(doc.m_pRoot, -2, -2, 0)->m_setupStones = {{18, 18, 2}}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / c.name;
        doc.OnNewDocument();
        c.build();
        doc.m_header.m_sgfFormat = std::string_view(c.name).ends_with(".sgf");
        ASSERT_TRUE(doc.OnSaveDocument(path));
        const std::string saved = ReadBytes(path);
        doc.OnNewDocument();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        c.pastTheBound();
        doc.SetModifiedFlag(true);
        messages.shown.clear();
        EXPECT_FALSE(doc.OnSaveDocument(path));
        EXPECT_TRUE(ShownString(kCannotSave));
        EXPECT_TRUE(SameText(ReadBytes(path), saved));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}),
              static_cast<std::ptrdiff_t>(std::size(cases)));
}


// What a file makes the readers build is bounded before the record is: SGF property values
// (tiny unknown ones too, however long their identifier) and qgf tags and attributes, up to what
// the largest record written holds; one more refuses the file, the record before it gone.
// Opening any of them takes well below a gigabyte.
TEST_F(RoundTrip, WhatAFileMakesTheReadersBuildIsBounded) {
    const long long values = kMaxSgfValues;
    // Tags and attributes the file holds besides: the declaration, Game, Header, BoardSize, Tree
    // and the version and value.
    const std::string head = "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>";
    auto qgf = [&](const std::string& tree) { return head + tree + "</Tree></Game>"; };
    // n attributes, four to an element as XML holds them (no name twice in an element), before
    // a move of its own.
    auto attributes = [&](long long n) {
        std::string last = "<X";
        for (long long i = 0; i < n % 4; ++i)
            last += std::string(" ") + static_cast<char>('a' + i) + "=''";
        return qgf(Repeat("<X a='' b='' c='' d=''/>", n / 4) + last + "/><Black move=\"C3\"/>");
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* name;
        bool opens;
    } cases[] = {
        {"SGF values, as many as may be", "(;SZ[19]" + Repeat("XX[]", values - 2) + ";B[cc])", "record.sgf", true},
        {"SGF values, one more", "(;SZ[19]" + Repeat("XX[]", values - 1) + ";B[cc])", "record.sgf", false},
        {"SGF values of one long identifier, as many as may be",
         "(;SZ[19]" + std::string(1023, 'X') + Repeat("[]", values - 2) + ";B[cc])", "record.sgf", true},
        {"qgf tags, as many as may be", qgf(Repeat("<X/>", kMaxQgfTags - 6) + "<Black move=\"C3\"/>"),
         "record.qgf", true},
        {"qgf tags, one more", qgf(Repeat("<X/>", kMaxQgfTags - 5) + "<Black move=\"C3\"/>"),
         "record.qgf", false},
        {"qgf attributes, as many as may be", attributes(kMaxQgfAttributes - 3), "record.qgf", true},
        {"qgf attributes, one more", attributes(kMaxQgfAttributes - 2), "record.qgf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        AddNode(doc.m_pRoot, 3, 3, 2);
        messages.shown.clear();
        const ProcessCounters counters;
        EXPECT_EQ(Open(c.bytes, c.name), c.opens);
        if (counters.MeasuresMemory()) {
            EXPECT_LT(counters.PeakGrowth(), 1LL << 30);
        }
        EXPECT_EQ(ShownString(kCannotOpen), !c.opens);
        const std::vector<const CQueltoNode*> line = MainLine();
        ASSERT_EQ(line.size(), c.opens ? 2u : 1u);
        EXPECT_EQ(line.back()->m_moveX, c.opens ? 2 : -2);
    }
}

// A file that fills every bound at once opens within memory: the most nodes a record may hold
// (passes), every SGF value or qgf tag and attribute the bounds allow besides, and on the last
// node a comment as long as the save in the file's format lets the record open (and the file
// hold). The values and tags are empty, or each carries its share of the rest of the file (a text
// after every tag); the comment is of letters, or of bytes that are not UTF-8, which SGF decodes
// into a replacement character of three bytes each and qgf, as XML, refuses. What the reader holds
// at once stays far enough below a gigabyte for the whole program, the engine and the window (about
// 250 MB) included: a file costs the reader what it holds of the file (SGF values) and what it
// makes of it, not the file twice over, nor a document of it; opened again over itself, no more.
TEST_F(RoundTrip, AFileAtEveryBoundAtOnceOpensWithinMemory) {
    const long long moves = kMaxRecordNodes - 1;
    BuildLine(doc, kMaxRecordNodes);
    CQueltoNode* last = const_cast<CQueltoNode*>(MainLine().back());
    // A comment of n letters adds n bytes to a save and a few of its own.
    auto longestComment = [&](bool sgf) {
        last->m_comment.clear();
        size_t high = kMaxRecordFileBytes - static_cast<size_t>(doc.ReckonSave(sgf).bytes), low = high - 64;
        last->m_comment.assign(low, 'c');
        EXPECT_TRUE(doc.ReckonSave(sgf).opens);
        while (low < high) {
            const size_t middle = (low + high + 1) / 2;
            last->m_comment.assign(middle, 'c');
            if (doc.ReckonSave(sgf).opens)
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    };
    const size_t longestSgf = longestComment(true), longestQgf = longestComment(false);
    last->m_comment = std::string();
    doc.OnNewDocument();
    const std::string sgfLine = Repeat(";B[];W[]", moves / 2) + ";B[]";
    const std::string qgfLine =
        Repeat("<Black move=\"pass\"/><White move=\"pass\"/>", moves / 2) + "<Black move=\"pass\"/>";
    const std::string qgfHead = "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>";
    // A file of the largest size: head, count units (before, a text, after), the line of moves and
    // a comment of commentBytes bytes of letter; the units' texts share what is left.
    auto fill = [&](const std::string& head, const std::string& before, const std::string& after, long long count,
                    bool texts, const std::string& line, const std::string& open, size_t commentBytes, char letter,
                    const std::string& close) {
        std::string text;
        text.reserve(kMaxRecordFileBytes);
        text += head;
        const size_t fixed = head.size() + (before.size() + after.size()) * static_cast<size_t>(count) + line.size() +
                             open.size() + commentBytes + close.size();
        const size_t room = texts ? kMaxRecordFileBytes - fixed : 0;
        for (long long i = 0; i < count; ++i) {
            const size_t share = room / static_cast<size_t>(count) + (static_cast<size_t>(i) < room % count ? 1 : 0);
            text.append(before).append(share, 't').append(after);
        }
        text.append(line).append(open).append(commentBytes, letter).append(close);
        return text;
    };
    // SGF: the root's SZ and CA, a value a move and the comment besides. qgf: the declaration,
    // Game, Header, BoardSize, Tree and the Comment, two attributes among them, and a tag and an
    // attribute a move besides.
    const long long sgfValues = kMaxSgfValues - 3 - moves;
    const long long qgfTags = kMaxQgfTags - 6 - moves;
    const size_t sgfRoom = kMaxRecordFileBytes - 17 - 4 * static_cast<size_t>(sgfValues) - sgfLine.size() - 4;
    const size_t qgfRoom = kMaxRecordFileBytes - qgfHead.size() - 9 * static_cast<size_t>(qgfTags) -
                           qgfLine.size() - 33;
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        const char* name;
        std::function<std::string()> bytes;
        bool opens;
        std::string comment;  // as the record holds it
        long long peak;
    } cases[] = {
        {"SGF, empty values", "record.sgf",
         [&] {
             return fill("(;SZ[19]CA[UTF-8]", "XX[", "]", sgfValues, false, sgfLine, "C[", std::min(longestSgf, sgfRoom), 'c',
                         "])");
         },
         true, std::string(std::min(longestSgf, sgfRoom), 'c'), 800LL << 20},
        {"SGF, values that carry the rest of the file, a comment that grows as it is decoded", "record.sgf",
         [&] { return fill("(;SZ[19]CA[UTF-8]", "XX[", "]", sgfValues, true, sgfLine, "C[", longestSgf / 3, '\x80', "])"); },
         true, Repeat(replacement, static_cast<long long>(longestSgf / 3)), 800LL << 20},
        {"qgf, empty tags", "record.qgf",
         [&] {
             return fill(qgfHead, "<X a=\"\"/>", "", qgfTags, false, qgfLine, "<Comment>", std::min(longestQgf, qgfRoom), 'c',
                         "</Comment></Tree></Game>");
         },
         true, std::string(std::min(longestQgf, qgfRoom), 'c'), 600LL << 20},
        {"qgf, a text after every tag", "record.qgf",
         [&] {
             return fill(qgfHead, "<X a=\"\"/>", "", qgfTags, true, qgfLine, "<Comment>", longestQgf / 2, 'c',
                         "</Comment></Tree></Game>");
         },
         true, std::string(longestQgf / 2, 'c'), 600LL << 20},
        {"qgf, a comment that is not UTF-8", "record.qgf",
         [&] {
             return fill(qgfHead, "<X a=\"\"/>", "", qgfTags, true, qgfLine, "<Comment>", longestQgf / 3, '\x80',
                         "</Comment></Tree></Game>");
         },
         false, "", 600LL << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const std::string bytes = c.bytes();
            ASSERT_LE(bytes.size(), kMaxRecordFileBytes);
            WriteBytes(folder / c.name, bytes);
        }
        doc.OnNewDocument();
        messages.shown.clear();
        // The stand-in engine's log of calls is the test's, not the program's: it starts again
        // in the room the last record's left.
        engine.ClearCalls();
        const ProcessCounters counters;
        EXPECT_EQ(doc.OnOpenDocument(folder / c.name), c.opens);
        if (counters.MeasuresMemory()) {
            EXPECT_LT(counters.PeakGrowth(), c.peak);
        }
        EXPECT_EQ(ShownString(kCannotOpen), !c.opens);
        EXPECT_EQ(NodeCount(doc), c.opens ? kMaxRecordNodes : 1);
        EXPECT_TRUE(SameText(doc.m_pCurrent->m_comment, c.comment));
        // Opened again over itself: the record on the board goes before the file is held. Only
        // where memory is measured: the open over a record is read the same way as the first.
        if (c.opens && counters.MeasuresMemory()) {
            EXPECT_TRUE(doc.OnOpenDocument(folder / c.name));
            EXPECT_LT(counters.PeakGrowth(), c.peak);
            EXPECT_EQ(NodeCount(doc), kMaxRecordNodes);
            EXPECT_TRUE(SameText(doc.m_pCurrent->m_comment, c.comment));
        }
        std::filesystem::remove(folder / c.name);
    }
}

// A file of head, unit count times over, and tail, written as it is made: the largest files are
// never held whole.
void WriteRepeated(const std::string& path, const std::string& head, const std::string& unit, long long count,
                   const std::string& tail) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    const long long perBlock = std::max<long long>(1, 65536 / static_cast<long long>(unit.size()));
    const std::string block = Repeat(unit, std::min(count, perBlock));
    for (long long written = 0; written < count; written += perBlock)
        out.write(block.data(), static_cast<std::streamsize>(unit.size() * std::min(perBlock, count - written)));
    out << tail;
}

// A record whose texts, decoded, would take more than a record file holds does not open, as no
// save could write it: a text that would is found before it is made, and the file is refused as a
// bad record and leaves the record before it.
TEST_F(RoundTrip, TextsLongerDecodedThanARecordFileDoNotOpen) {
    const std::string qgfHead = "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>";
    const std::string qgfTail = "</Tree></Game>";
    const struct {
        const char* what;
        const char* name;
        std::string head, unit;  // unit, count times over, follows the head
        long long count;
        std::string tail;
    } cases[] = {
        {"an SGF comment of bytes that are not UTF-8, three bytes each as replacement characters", "record.sgf",
         "(;SZ[19]CA[UTF-8];B[aa]C[", "\x80", kMaxRecordTextBytes / 3 + 1, "])"},
        {"a qgf comment of the same", "record.qgf", qgfHead + "<Comment>", "\x80", kMaxRecordTextBytes / 3 + 1,
         "</Comment>" + qgfTail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        AddNode(doc.m_pRoot, 3, 3, 2);
        messages.shown.clear();
        WriteRepeated(folder / c.name, c.head, c.unit, c.count, c.tail);
        const ProcessCounters counters;
        EXPECT_FALSE(doc.OnOpenDocument(folder / c.name));
        // Less than the texts would have taken, had they been made.
        if (counters.MeasuresMemory()) {
            EXPECT_LT(counters.PeakGrowth(), static_cast<long long>(kMaxRecordTextBytes));
        }
        EXPECT_TRUE(ShownString(kCannotOpen));
        EXPECT_EQ(MainLine().size(), 1u);
        EXPECT_TRUE(doc.IsModified());
        std::filesystem::remove(folder / c.name);
    }
}

// What a record holds, in a few numbers that two records read from each other's files share:
// nodes, set-up stones and the bytes of its texts.
std::string RecordSummary(const CQueltoDoc& doc) {
    const CRecordHeader& r = doc.m_header;
    size_t texts = r.m_blackName.size() + r.m_blackRank.size() + r.m_whiteName.size() + r.m_whiteRank.size() +
                   r.m_date.size() + r.m_result.size();
    long long nodes = 0, stones = 0;
    std::vector<const CQueltoNode*> pending{doc.m_pRoot};
    while (!pending.empty()) {
        const CQueltoNode* n = pending.back();
        pending.pop_back();
        ++nodes;
        stones += static_cast<long long>(n->m_setupStones.size());
        texts += n->m_comment.size();
        pending.insert(pending.end(), n->m_children.begin(), n->m_children.end());
    }
    return std::to_string(nodes) + " nodes, " + std::to_string(stones) + " set-up stones, " +
           std::to_string(texts) + " bytes of text";
}

// Opening asks of a record only that its save in the format of its file writes a file that opens
// again, and so every file a save writes opens again: a record whose file in the other format
// would not open, by a text that format writes at length or by the nodes and set-up stones SGF
// writes apart, opens, saves again in its own format (the program's own file to the same bytes)
// and reopens; its save in the other format fails (the failed save's message) before anything is
// written, and leaves the file it would have replaced and the record as they were. Both ways in:
// files of others, and records built in the program, edited past the other format's bound or
// whose SGF reads back as a larger record, saved and opened again.
TEST_F(RoundTrip, ARecordOpensWhenItsOwnFormatSavesItAgain) {
    const std::string qgfHead = "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>";
    // Saves the record built, in the format the path's extension gives, as the program saves it.
    auto save = [&](const std::string& path) {
        doc.m_header.m_sgfFormat = path.ends_with(".sgf");
        return doc.OnSaveDocument(path);
    };
    const struct {
        const char* what;
        std::string name;  // the file's, whose extension gives its format
        std::function<void(const std::string&)> make;  // writes the file
        bool ours;  // the file is the program's own save
    } cases[] = {
        {"an SGF name of quotes, which qgf writes as references of six bytes", "record.sgf",
         [](const std::string& path) { WriteRepeated(path, "(;SZ[19]PB[", "\"", kMaxRecordFileBytes / 6 + 1, "];B[aa])"); },
         false},
        {"qgf nodes of a move and set-up that changes the board, two nodes each in SGF", "record.qgf",
         [&](const std::string& path) {
             WriteRepeated(path, qgfHead,
                           "<Black move=\"pass\"/><AddBlack point=\"B2\"/><White move=\"pass\"/><AddEmpty point=\"B2\"/>",
                           kMaxRecordNodes / 4 + 1, "</Tree></Game>");
         },
         false},
        {"a new record with a root comment of 54 MiB of '&', which qgf writes five times as long", "record.sgf",
         [&](const std::string& path) {
             doc.OnNewDocument();
             doc.m_pRoot->m_comment.assign(54u << 20, '&');
             ASSERT_TRUE(save(path));
         },
         true},
        {"a capture by set-up in each of 2,769 variations and a root comment of 48 MiB of '&': the record saves "
         "in both formats, and read back from its SGF, with the points each variation empties, its qgf would be "
         "larger than a record file",
         "record.sgf",
         [&](const std::string& path) {
             BuildCaptureInEveryVariation(doc, 2769);
             doc.m_pRoot->m_comment.assign(48u << 20, '&');
             ASSERT_TRUE(doc.ReckonSave(false).opens);
             ASSERT_TRUE(save(path));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool sgf = c.name.ends_with(".sgf");
        const std::string path = folder / c.name;
        const std::string again = folder / (sgf ? "again.sgf" : "again.qgf");
        const std::string other = folder / (sgf ? "other.qgf" : "other.sgf");
        c.make(path);
        if (HasFatalFailure())
            return;
        doc.OnNewDocument();
        messages.shown.clear();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.m_header.m_sgfFormat, sgf);
        const std::string summary = RecordSummary(doc);

        ASSERT_TRUE(doc.OnSaveDocument(again));
        if (c.ours) {
            EXPECT_TRUE(SameText(ReadBytes(again), ReadBytes(path)));
        }

        WriteBytes(other, "the file before");
        doc.m_header.m_sgfFormat = !sgf;
        doc.SetModifiedFlag(true);
        EXPECT_FALSE(doc.OnSaveDocument(other));
        EXPECT_TRUE(ShownString(kCannotSave));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(ReadBytes(other), "the file before");
        EXPECT_EQ(RecordSummary(doc), summary);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);

        messages.shown.clear();
        ASSERT_TRUE(doc.OnOpenDocument(again));
        EXPECT_EQ(doc.m_header.m_sgfFormat, sgf);
        EXPECT_EQ(RecordSummary(doc), summary);
        for (const std::string& file : {path, again, other})
            std::filesystem::remove(file);
    }
}

// A file from elsewhere whose record would not save again in the format of its file is refused on
// opening (the record that was open gone, as for any file refused once it started as a record),
// rather than opening to a save that fails: SGF writes a set-up that captures as the points it
// empties, and qgf writes "&" as a reference of five bytes.
TEST_F(RoundTrip, ARecordWhoseOwnFormatWouldNotSaveItIsRefused) {
    // A root of white stones on every point but the last, and 40,000 variations that each set a
    // black stone there, capturing them all: a file of 361 KB whose SGF would empty 360 points a
    // variation, far more set-up stones and values than its reader takes.
    std::string captures = "(;GM[1]FF[4]SZ[19]AW";
    for (char y = 'a'; y <= 's'; ++y)
        for (char x = 'a'; x <= 's'; ++x)
            if (x != 's' || y != 's')
                captures += std::string{'[', x, y, ']'};
    captures += Repeat("(;AB[ss])", 40000) + ")";
    ASSERT_EQ(captures.size(), 361461u);
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
    };
    std::vector<Case> cases;
    cases.push_back({"SGF of a capture by set-up in each of 40,000 variations", std::move(captures), "captures.sgf"});
#ifndef TUQ_SANITIZED
    // A comment of 54 MiB of "&" in a CDATA section, which qgf saves as 270 MiB of "&amp;". Not
    // under the sanitizers, through which reckoning that save takes seconds.
    cases.push_back({"qgf of a comment of 54 MiB of '&'",
                     "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree><Comment><![CDATA[" +
                         std::string(54u << 20, '&') + "]]></Comment><Black move=\"Q16\"/></Tree></Game>",
                     "ampersands.qgf"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefusedOnceStartedAsARecord(c.bytes, c.name);
    }
}

// Records of every kind, as built in the program: every kind of content, variations nested deeper
// than qgf indents, moves with set-up (two nodes in SGF), set-up that captures (SGF empties the
// points), nodes of nothing that SGF leaves out, texts of every character that either format
// escapes or replaces (markup, quotes, CR, LF, CR LF, TAB, brackets, backslash, bytes that are not
// UTF-8, control characters XML cannot hold, a character of three bytes), short and long, texts
// that begin with blanks (which an SGF reader drops) or are nothing else, and what a reader takes
// otherwise than a record may hold it: a node with a colour and no move, a move off the board, a
// time longer than a record's clock.
std::vector<std::pair<std::string, std::function<void(CQueltoDoc&)>>> RecordsOfEveryKind() {
    std::vector<std::pair<std::string, std::function<void(CQueltoDoc&)>>> cases = {
        {"an empty record", [](CQueltoDoc&) {}},
        {"every kind of content", [](CQueltoDoc& d) { BuildRichRecord(d); }},
        {"variations nested deeper than qgf indents", [](CQueltoDoc& d) {
             CQueltoNode* node = d.m_pRoot;
             for (int k = 0; k < 2000; ++k) {
                 // Moves and points of the longest names.
                 AddNode(node, -1, -1, 1, INT_MAX, INT_MAX, "c")->m_setupStones = {{18, 0, 0}};
                 node = AddNode(node, -1, -1, 2, INT_MAX, INT_MAX, "c");
                 node->m_setupStones = {{1, 1, 2}, {1, 1, 0}, {18, 9, 1}};
                 node->m_pParent->m_selectedChild = 1;
             }
         }},
        {"set-up that captures a chain, and nodes of nothing", [](CQueltoDoc& d) {
             CQueltoNode* root = d.m_pRoot;
             for (int y = 0; y < 19; ++y)
                 for (int x = 0; x < 19; ++x)
                     if (x != 18 || y != 18)
                         root->m_setupStones.push_back({x, y, 1});
             for (int k = 0; k < 3; ++k)
                 AddNode(root, -2, -2, 0)->m_setupStones = {{18, 18, 2}};
             // A move with set-up, then an only child that changes nothing, then a line.
             CQueltoNode* move = AddNode(root->m_children[1], 18, 18, 1);
             move->m_setupStones = {{0, 0, 0}, {0, 0, 2}};
             CQueltoNode* nothing = AddNode(move, -2, -2, 0);
             nothing->m_setupStones = {{0, 0, 2}};
             AddNode(AddNode(nothing, 5, 5, 2), 6, 6, 1, 0, -1, "end");
         }}};
    for (const std::string c : {"\"", "'", "&", "<", ">", "\r", "\n", "\r\n", "\t", "[", "]", "\\", "\x80",
                                "\x01", "\xEF\xBF\xBE", "棋"}) {
        cases.emplace_back("texts of " + ::testing::PrintToString(c), [c](CQueltoDoc& d) {
            BuildRichRecord(d);
            CRecordHeader& r = d.m_header;
            for (std::string* text : {&r.m_blackName, &r.m_blackRank, &r.m_whiteName, &r.m_whiteRank, &r.m_date,
                                      &r.m_result, &d.m_pRoot->m_comment, &d.m_pRoot->m_children[0]->m_comment})
                *text = "a" + c + "b";
            d.m_pRoot->m_children[1]->m_comment = Repeat(c + "words ", 20000);
        });
    }
    cases.emplace_back("texts that begin with blanks, and comments of blanks only", [](CQueltoDoc& d) {
        BuildRichRecord(d);
        CRecordHeader& r = d.m_header;
        r.m_blackName = " Kuro";
        r.m_whiteRank = "\t3 dan";
        r.m_date = "\r\n2026";
        r.m_result = " ";
        d.m_pRoot->m_comment = "\n\n  the game begins";
        d.m_pRoot->m_children[0]->m_comment = " ";
        // Only children of nothing else: the only child of a node, and a move's node.
        CQueltoNode* line = d.m_pRoot->m_children[2];
        AddNode(AddNode(AddNode(line, -2, -2, 0, 0, -1, " \n "), -2, -2, 0, 0, -1, "\t"), 4, 4, 2, 0, -1, "\r ");
    });
    cases.emplace_back("nodes a reader reads otherwise", [](CQueltoDoc& d) {
        BuildRichRecord(d);
        CQueltoNode* root = d.m_pRoot;
        AddNode(root, -2, -2, 2, 0, -1, "black, without a move");
        AddNode(root, -2, -2, 1)->m_setupStones = {{5, 5, 2}};
        AddNode(AddNode(root, 19, 3, 2), 3, 25, 1, 0, -1, "off the board");
        AddNode(root, 6, 6, 2, 400000, 100);
        AddNode(root, 7, 7, 0, 5, 5, "a move without a colour");
    });
    cases.emplace_back("seconds per move longer than a record's clock", [](CQueltoDoc& d) {
        BuildRichRecord(d);
        d.m_header.m_secondsPerMove = 400000;
    });
    return cases;
}

// The size reckoned for a save is the size of the file it writes, to the byte, in either format,
// whatever the record holds.
TEST_F(RoundTrip, TheSizeReckonedForASaveIsTheSizeItWrites) {
    for (const auto& [what, build] : RecordsOfEveryKind()) {
        SCOPED_TRACE(what);
        doc.OnNewDocument();
        build(doc);
        for (const bool sgf : {false, true}) {
            SCOPED_TRACE(sgf ? "SGF" : "qgf");
            const CQueltoDoc::SaveReckoning reckoned = doc.ReckonSave(sgf);
            EXPECT_TRUE(reckoned.opens);
            doc.m_header.m_sgfFormat = sgf;
            const std::string path = folder / (sgf ? "record.sgf" : "record.qgf");
            ASSERT_TRUE(doc.OnSaveDocument(path));
            EXPECT_EQ(reckoned.bytes, static_cast<long long>(std::filesystem::file_size(path)));
            EXPECT_EQ(ReadBytes(path), sgf ? doc.SgfFileBytes() : doc.QgfFileBytes());
        }
        EXPECT_TRUE(doc.SavesInItsOwnFormat());
    }
}

// Each writer writes the same file again for the record its reader reads from what it wrote, byte
// for byte, whatever the record held: so the file the record read back saves to opens again, as
// the first did.
TEST_F(RoundTrip, ARecordReadBackFromItsFileSavesTheSameFileAgain) {
    for (const auto& [what, build] : RecordsOfEveryKind()) {
        SCOPED_TRACE(what);
        for (const bool sgf : {false, true}) {
            SCOPED_TRACE(sgf ? "SGF" : "qgf");
            doc.OnNewDocument();
            build(doc);
            doc.m_header.m_sgfFormat = sgf;
            const std::string path = folder / (sgf ? "record.sgf" : "record.qgf");
            const std::string again = folder / (sgf ? "again.sgf" : "again.qgf");
            ASSERT_TRUE(doc.OnSaveDocument(path));
            ASSERT_TRUE(doc.OnOpenDocument(path));
            ASSERT_TRUE(doc.OnSaveDocument(again));
            EXPECT_TRUE(SameText(ReadBytes(again), ReadBytes(path)));
        }
    }
}

// The largest record a file may hold, built in the program: a root and 999,999 passes with a
// comment of 120 letters each, and a root comment that makes its qgf, the larger of its files,
// exactly as large as a record file may be. It saves in both formats, and both files open again
// to the same record. One letter more and its qgf would not open: that save fails, and the SGF
// file of the same record, a fifth smaller, saves and opens again, and its save as qgf fails.
TEST_F(RoundTrip, TheLargestRecordThatOpensSavesInBothFormatsAndReopens) {
    CQueltoNode* node = doc.m_pRoot;
    for (long long k = 1; k < kMaxRecordNodes; ++k)
        node = AddNode(node, -1, -1, k % 2 ? 2 : 1, 0, -1, std::string(120, static_cast<char>('a' + k % 26)));
    doc.m_pRoot->m_comment = "root";
    const long long unpadded = doc.ReckonSave(false).bytes;
    ASSERT_LT(unpadded, static_cast<long long>(kMaxRecordFileBytes));
    doc.m_pRoot->m_comment.append(static_cast<size_t>(kMaxRecordFileBytes - unpadded), 'r');
    ASSERT_EQ(doc.ReckonSave(false).bytes, static_cast<long long>(kMaxRecordFileBytes));
    const size_t rootComment = doc.m_pRoot->m_comment.size();
    for (const bool sgf : {false, true}) {
        SCOPED_TRACE(sgf ? "SGF" : "qgf");
        const std::string path = folder / (sgf ? "largest.sgf" : "largest.qgf");
        doc.m_header.m_sgfFormat = sgf;
        ASSERT_TRUE(doc.OnSaveDocument(path));
        if (!sgf) {
            EXPECT_EQ(std::filesystem::file_size(path), kMaxRecordFileBytes);
        }
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.m_header.m_sgfFormat, sgf);
        EXPECT_EQ(NodeCount(doc), kMaxRecordNodes);
        EXPECT_EQ(doc.m_pRoot->m_comment.size(), rootComment);
        const std::vector<const CQueltoNode*> line = MainLine();
        ASSERT_EQ(static_cast<long long>(line.size()), kMaxRecordNodes);
        EXPECT_EQ(line.back()->m_comment, std::string(120, static_cast<char>('a' + (kMaxRecordNodes - 1) % 26)));
    }
    ASSERT_EQ(std::filesystem::file_size(folder / "largest.qgf"), kMaxRecordFileBytes);

    // Opened again and again, each over the last, its files in turn, the record costs what its
    // first open cost: the record before goes before the next is built, and what the readers
    // held is given back, so that the whole program stays below a gigabyte. Only where memory is
    // measured: the opens above were over a record already.
    doc.OnNewDocument();
    if (ProcessCounters().MeasuresMemory()) {
        // The stand-in engine's log of calls is the test's, not the program's: it starts again
        // in the room the last record's left.
        engine.ClearCalls();
        const ProcessCounters counters;
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            engine.ClearCalls();
            ASSERT_TRUE(doc.OnOpenDocument(folder / (k % 2 ? "largest.sgf" : "largest.qgf")));
            EXPECT_EQ(NodeCount(doc), kMaxRecordNodes);
            EXPECT_EQ(doc.m_pRoot->m_comment.size(), rootComment);
        }
        EXPECT_LT(counters.PeakGrowth(), 800LL << 20);
    } else {
        ASSERT_TRUE(doc.OnOpenDocument(folder / "largest.sgf"));
    }

    CQueltoNode* root = doc.m_pRoot;
    root->m_comment += 'r';
    EXPECT_FALSE(doc.ReckonSave(false).opens);
    EXPECT_TRUE(doc.ReckonSave(true).opens);
    doc.m_header.m_sgfFormat = false;
    messages.shown.clear();
    EXPECT_FALSE(doc.OnSaveDocument(folder / "largest.qgf"));
    EXPECT_TRUE(ShownString(kCannotSave));
    EXPECT_EQ(std::filesystem::file_size(folder / "largest.qgf"), kMaxRecordFileBytes);
    doc.m_header.m_sgfFormat = true;
    ASSERT_TRUE(doc.OnSaveDocument(folder / "larger.sgf"));
    messages.shown.clear();
    ASSERT_TRUE(doc.OnOpenDocument(folder / "larger.sgf"));
    EXPECT_TRUE(doc.m_header.m_sgfFormat);
    EXPECT_EQ(NodeCount(doc), kMaxRecordNodes);
    EXPECT_EQ(doc.m_pRoot->m_comment.size(), rootComment + 1);
    doc.m_header.m_sgfFormat = false;
    EXPECT_FALSE(doc.OnSaveDocument(folder / "largest.qgf"));
    EXPECT_TRUE(ShownString(kCannotSave));
    EXPECT_EQ(std::filesystem::file_size(folder / "largest.qgf"), kMaxRecordFileBytes);
}

// A record that goes gives its memory back to the system: a small record opened over a large one,
// or a new record after it, leaves the process holding about what the small record holds alone.
// The allocator keeps what is freed for later use, and the large record's many small nodes, freed
// beneath allocations that outlive them, would otherwise stay resident (the largest record with
// comments left some 300 MB behind). Only where memory is measured.
TEST_F(RoundTrip, ARecordThatGoesGivesItsMemoryBack) {
    if (!ProcessCounters().MeasuresMemory())
        GTEST_SKIP() << "memory is not measured in this build";
    // 200,000 passes with a comment of 120 letters each: some 90 MB held once open; and a name of
    // 64 MiB in the header.
    std::string large = "(;GM[1]FF[4]SZ[19]";
    for (int k = 1; k <= 200000; ++k)
        large += (k % 2 ? ";B[]C[" : ";W[]C[") + std::string(120, static_cast<char>('a' + k % 26)) + "]";
    WriteBytes(folder / "large.sgf", large + ")");
    std::string().swap(large);
    WriteBytes(folder / "name.sgf", "(;GM[1]FF[4]SZ[19]PB[" + std::string(64u << 20, 'n') + "];B[pd])");
    WriteBytes(folder / "small.sgf", "(;GM[1]FF[4]SZ[19];B[pd];W[dp];B[pp];W[dd];B[qj])");
    const struct {
        const char* what;
        std::function<bool()> replace;
    } cases[] = {
        {"a small record opened over it", [&] { return doc.OnOpenDocument(folder / "small.sgf"); }},
        {"a new record", [&] { return doc.OnNewDocument(); }},
    };
    for (const auto& [c, name] : {std::pair{cases[0], "large.sgf"}, {cases[0], "name.sgf"}, {cases[1], "large.sgf"},
                                  {cases[1], "name.sgf"}}) {
        SCOPED_TRACE(std::string(c.what) + " over " + name);
        // The stand-in engine's log of calls is the test's, not the program's.
        std::vector<std::string>().swap(engine.calls);
        ASSERT_TRUE(doc.OnOpenDocument(folder / "small.sgf"));
        // The least the process holds with the small record: what the allocator kept free from
        // before is given back first.
        malloc_trim(0);
        const long long alone = ProcessCounters::Resident();
        ASSERT_TRUE(doc.OnOpenDocument(folder / name));
        ASSERT_EQ(doc.m_pRoot->m_children.size(), 1u);
        const long long held = ProcessCounters::Resident() - alone;
        // The record must take enough to tell what is given back.
        ASSERT_GT(held, 50LL << 20);
        std::vector<std::string>().swap(engine.calls);
        ASSERT_TRUE(c.replace());
        const long long kept = ProcessCounters::Resident() - alone;
        EXPECT_LT(kept, held / 4) << "of the " << (held >> 20) << " MB the record took, " << (kept >> 20)
                                  << " MB stay";
    }
}

// A save as in the other format that fails leaves the record in the format of its file: saved
// again under its own name, which names no format, it is written as before.
TEST_F(RoundTrip, ASaveAsThatFailsLeavesTheRecordInItsFormat) {
    BuildCaptureInEveryVariation(doc, 40000);
    const std::string path = folder / "captures";
    ASSERT_TRUE(doc.DoSave(path.c_str(), true));
    const std::string saved = ReadBytes(path);
    ASSERT_EQ(saved.rfind("<?xml", 0), 0u);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetPathName(path);

    dialog.answers.push_back({true, folder / "as SGF", 2});
    messages.shown.clear();
    EXPECT_FALSE(doc.DoSave(nullptr, true));
    EXPECT_TRUE(ShownString(kCannotSave));
    EXPECT_FALSE(std::filesystem::exists(folder / "as SGF"));
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.m_header.m_sgfFormat);

    doc.SetModifiedFlag(true);
    messages.shown.clear();
    EXPECT_TRUE(doc.DoSave(path.c_str(), true));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(SameText(ReadBytes(path), saved));
}

// A small file whose SGF would be far too large: a root of 360 white stones in one chain with a
// single liberty, and one-node variations that each set a black stone there, capturing the chain,
// which SGF writes as the 360 points the variation empties. With 40,000 of them (a file of 361 KB)
// the SGF would hold more values and set-up stones than its reader takes: the record built in the
// program does not save as SGF, and its qgf file opens and does not save as SGF either, all
// without making the SGF; it saves as qgf. With 2,000 it opens, saves in both formats and both
// reopen.
TEST_F(RoundTrip, ASetupThatCapturesInEveryVariationIsReckonedWithoutMakingItsSgf) {
    // The growth of the process's memory at its peak while run runs; 0 where it cannot be measured.
    auto peakOf = [](const std::function<void()>& run) {
        const ProcessCounters counters;
        run();
        return counters.MeasuresMemory() ? counters.PeakGrowth() : 0;
    };
    BuildCaptureInEveryVariation(doc, 40000);
    doc.m_header.m_sgfFormat = false;
    ASSERT_TRUE(doc.OnSaveDocument(folder / "captures.qgf"));
    doc.SetModifiedFlag(true);
    doc.m_header.m_sgfFormat = true;
    messages.shown.clear();
    EXPECT_LT(peakOf([&] { EXPECT_FALSE(doc.OnSaveDocument(folder / "captures.sgf")); }), 64LL << 20);
    EXPECT_TRUE(ShownString(kCannotSave));
    EXPECT_FALSE(std::filesystem::exists(folder / "captures.sgf"));

    doc.OnNewDocument();
    messages.shown.clear();
    EXPECT_LT(peakOf([&] { EXPECT_TRUE(doc.OnOpenDocument(folder / "captures.qgf")); }), 256LL << 20);
    EXPECT_EQ(doc.m_pRoot->m_children.size(), 40000u);
    doc.m_header.m_sgfFormat = true;
    EXPECT_LT(peakOf([&] { EXPECT_FALSE(doc.OnSaveDocument(folder / "captures.sgf")); }), 64LL << 20);
    EXPECT_TRUE(ShownString(kCannotSave));
    EXPECT_FALSE(std::filesystem::exists(folder / "captures.sgf"));

    BuildCaptureInEveryVariation(doc, 2000);
    for (const bool sgf : {false, true}) {
        SCOPED_TRACE(sgf ? "SGF" : "qgf");
        const std::string path = folder / (sgf ? "fewer.sgf" : "fewer.qgf");
        doc.m_header.m_sgfFormat = sgf;
        ASSERT_TRUE(doc.OnSaveDocument(path));
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.m_pRoot->m_children.size(), 2000u);
        BuildCaptureInEveryVariation(doc, 2000);
    }
}

// Texts of megabytes and millions of lines that differ are reported by where they part, not by
// a line-by-line difference that could fill memory.
TEST(LongTexts, ADifferenceIsReportedByTheOffsetWhereTheTextsPart) {
    std::string a = Repeat("a line of a long text\n", 2000);
    std::string b = a;
    b[22 * 1000 + 2] = 'L';
    const ::testing::AssertionResult same = SameText(a, b);
    ASSERT_FALSE(same);
    EXPECT_NE(std::strstr(same.message(), "texts of 44000 and 44000 bytes differ from offset 22002"), nullptr)
        << same.message();
    EXPECT_LT(std::strlen(same.message()), 200u) << same.message();
    EXPECT_TRUE(SameText(a, a));
    EXPECT_FALSE(SameText(a, a + "\n"));
}

}  // namespace
