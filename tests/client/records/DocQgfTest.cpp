// qgf records through the document: the XML written, what is read back, what is refused.
#include "RecordFixture.h"
#include "ReferenceGo.h"

#include <pugixml.hpp>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kCannotOpen = 1133;
constexpr int kCannotSave = 1134;

using QgfRecord = RecordFixture;

std::string Qgf(const std::string& header, const std::string& tree) {
    return "<?xml version=\"1.0\"?>\n<Game><Header>" + header + "</Header><Tree>" + tree + "</Tree></Game>";
}

// A strict XML 1.0 parser, to hold the files we write against.
const char* FindXmllint() {
    for (const char* path : {"/usr/bin/xmllint", "/usr/local/bin/xmllint"})
        if (std::filesystem::exists(path))
            return path;
    return nullptr;
}

// The command's exit status and standard output.
std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, out};
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    return {pclose(pipe), out};
}

TEST_F(QgfRecord, RoundTripKeepsEverythingAndTheBytes) {
    BuildRichRecord(doc);
    // A node's set-up list as it is, beside a move, with a point named again and again and an edit
    // that changes nothing.
    AddNode(doc.m_pRoot->m_children[0], 4, 4, 1)->m_setupStones = {{3, 3, 2}, {3, 3, 0}, {3, 3, 1}, {4, 4, 2}};
    doc.m_header.m_clockOn = true;
    doc.m_header.m_mainTime = 600;
    doc.m_header.m_byoyomiPeriod = 20;
    doc.m_header.m_byoyomiPeriods = 5;
    const std::string before = DescribeRecord(doc, true);
    ASSERT_TRUE(doc.SaveQgf(folder / "a.qgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "a.qgf"));
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
    EXPECT_EQ(DescribeRecord(doc, true), before);
    EXPECT_TRUE(doc.m_header.m_clockOn);
    EXPECT_EQ(doc.m_header.m_mainTime, 600);
    EXPECT_EQ(doc.m_header.m_byoyomiPeriod, 20);
    EXPECT_EQ(doc.m_header.m_byoyomiPeriods, 5);
    EXPECT_EQ(doc.m_header.m_timeMode, 1);  // White's rank is "+"
    ASSERT_TRUE(doc.SaveQgf(folder / "b.qgf"));
    EXPECT_EQ(ReadBytes(folder / "a.qgf"), ReadBytes(folder / "b.qgf"));
}

TEST_F(QgfRecord, WritesTheDeclarationHeaderAndCrLfWithoutAByteOrderMark) {
    doc.m_header.m_blackName = "Kuro";
    doc.m_header.m_blackRank = "2 段";
    doc.m_header.m_whiteName.clear();
    doc.m_header.m_date = "2026-12-13";
    doc.m_header.m_komi = 0.5f;
    doc.m_header.m_secondsPerMove = 30;
    ASSERT_TRUE(doc.SaveQgf(folder / "h.qgf"));
    const std::string text = ReadBytes(folder / "h.qgf");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\r\n<Game>\r\n    <Header>\r\n", 0), 0u) << text;
    const char* lines[] = {
        "<Application name=\"Quelto\" version=\"4.0\"/>",
        "<BoardSize value=\"19\"/>",
        "<Handicap value=\"0\"/>",
        "<Komi value=\"0.5\"/>",
        "<WhitePlayer name=\"\" rank=\"\"/>",
        "<BlackPlayer name=\"Kuro\" rank=\"2 段\"/>",
        "<MaxTime value=\"30\"/>",
        "<Timer use=\"0\" time=\"1800\" byo=\"30\" num=\"10\"/>",
        "<Date value=\"2026-12-13\"/>",
        "<Result value=\"\"/>",
        "</Header>",
        "<Tree/>",
    };
    size_t at = 0;
    for (const char* line : lines) {
        size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
}

// The tree's shape in the file: a line is a flat run; each child of a node with several gets a
// Branch, the selected child's first.
TEST_F(QgfRecord, WritesLinesFlatAndVariationsAsBranchesSelectedFirst) {
    CQueltoNode* a = AddNode(doc.m_pRoot, 3, 3, 2, 5, 61);
    a->m_setupStones = {{0, 0, 1}};
    CQueltoNode* b = AddNode(a, 15, 15, 1);
    AddNode(b, 2, 2, 2);
    AddNode(b, 16, 16, 2, 0, 0);
    AddNode(b, 0, 18, 0);
    b->m_selectedChild = 1;
    ASSERT_TRUE(doc.SaveQgf(folder / "t.qgf"));
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file((folder / "t.qgf").c_str()));
    const pugi::xml_node tree = xml.child("Game").child("Tree");
    std::string shape;
    for (pugi::xml_node e : tree.children()) {
        shape += std::string(e.name()) + "(";
        for (pugi::xml_attribute at : e.attributes())
            shape += std::string(at.name()) + "=" + at.value() + " ";
        for (pugi::xml_node inner : e.children())
            shape += std::string(inner.name()) + ":" + inner.attribute("move").value() + " ";
        shape += ")";
    }
    EXPECT_EQ(shape,
              "Black(move=D16 time=5 eval=61 )AddWhite(point=A19 )White(move=Q4 )"
              "Branch(Black:R3 )Branch(White:A1 )Branch(Black:C17 )");
    // The branch's move carries eval 0 (kept) and no time (0 is not written).
    EXPECT_NE(ReadBytes(folder / "t.qgf").find("<Black move=\"R3\" eval=\"0\"/>"), std::string::npos);
}

TEST_F(QgfRecord, ReadsBranchesWithTheFirstSelectedAndNamesInAnyCase) {
    const std::string tree =
        "<black move=\"D16\" time=\"4\"/><ADDWHITE point=\"A19\"/><comment>hi</comment>"
        "<Branch><White move=\"Q4\"/><Black move=\"pass\"/></Branch>"
        "<Branch><WHITE/><AddEmpty point=\"D16\"/></Branch>"
        "<Unknown move=\"A1\"/><!-- ignored -->text";
    ASSERT_TRUE(Open(Qgf("<BoardSize value=\"19\"/>", tree), "r.qgf"));
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
    const CQueltoNode* black = doc.m_pRoot->m_children.at(0);
    EXPECT_EQ(black->m_colour, 2);
    EXPECT_EQ(black->m_moveX, 3);
    EXPECT_EQ(black->m_moveY, 3);
    EXPECT_EQ(black->m_time, 4);
    EXPECT_EQ(black->m_eval, -1);
    EXPECT_EQ(black->m_comment, "hi");
    ASSERT_EQ(black->m_setupStones.size(), 1u);
    EXPECT_EQ(black->m_setupStones[0].colour, 1);
    ASSERT_EQ(black->m_children.size(), 2u);
    EXPECT_EQ(black->m_selectedChild, 0);
    const CQueltoNode* second = black->m_children[1];
    EXPECT_EQ(second->m_colour, 1);
    EXPECT_EQ(second->m_moveX, -1);  // a missing move is a pass
    EXPECT_EQ(second->m_setupStones.at(0).colour, 0);
    EXPECT_EQ(black->m_children[0]->m_children.at(0)->m_moveX, -1);
    EXPECT_EQ(doc.m_moveNumber, 3);
}

TEST_F(QgfRecord, ReadsTheHeaderWithItsDefaults) {
    struct Case {
        const char* what;
        std::string header;
        int size, handicap;
        float komi;
        bool clockOn;
        int mainTime, byo, num, seconds;
    } cases[] = {
        {"handicap without komi", "<Handicap value=\"2\"/>", 19, 2, 0.0f, false, 1800, 30, 10, 0},
        {"no handicap, no komi", "<Handicap value=\"0\"/><BoardSize value=\"9\"/>", 9, 0, 6.5f, false, 1800, 30, 10, 0},
        {"komi given", "<Komi value=\"-2.5\"/><MaxTime value=\"45\"/>", 19, 0, -2.5f, false, 1800, 30, 10, 45},
        {"unreadable numbers", "<BoardSize value=\"big\"/><Komi value=\"x\"/>", 19, 0, 6.5f, false, 1800, 30, 10, 0},
        {"timer with only use", "<Timer use=\"1\"/>", 19, 0, 6.5f, true, 0, 0, 0, 0},
        {"largest clock", "<Timer use=\"1\" time=\"359999\" byo=\"359999\" num=\"9999\"/>", 19, 0, 6.5f, true,
         359999, 359999, 9999, 0},
        // A resumed game would be lost on time at once: no clock.
        {"negative main time", "<Timer use=\"1\" time=\"-1800\" byo=\"30\" num=\"10\"/>", 19, 0, 6.5f, false,
         1800, 30, 10, 0},
        {"negative period", "<Timer use=\"1\" time=\"600\" byo=\"-5\" num=\"3\"/>", 19, 0, 6.5f, false, 1800, 30,
         10, 0},
        {"absurd main time", "<Timer use=\"1\" time=\"360000\" byo=\"30\" num=\"5\"/>", 19, 0, 6.5f, false, 1800,
         30, 10, 0},
        {"absurd periods", "<Timer use=\"1\" time=\"0\" byo=\"0\" num=\"2147483647\"/>", 19, 0, 6.5f, false, 1800,
         30, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();  // seconds per move 0, as a new document has
        ASSERT_TRUE(Open(Qgf(c.header, ""), "h.qgf"));
        EXPECT_EQ(doc.m_header.m_boardSize, c.size);
        EXPECT_EQ(doc.m_header.m_handicap, c.handicap);
        EXPECT_EQ(doc.m_header.m_komi, c.komi);
        EXPECT_EQ(doc.m_header.m_clockOn, c.clockOn);
        EXPECT_EQ(doc.m_header.m_mainTime, c.mainTime);
        EXPECT_EQ(doc.m_header.m_byoyomiPeriod, c.byo);
        EXPECT_EQ(doc.m_header.m_byoyomiPeriods, c.num);
        EXPECT_EQ(doc.m_header.m_secondsPerMove, c.seconds);
    }
}

TEST_F(QgfRecord, CommentsKeepMarkupAndOneLineBreakPerBreak) {
    const struct {
        std::string written, read;
    } cases[] = {
        {"<a href=\"x\">&amp; 'q' </a> & < >", "<a href=\"x\">&amp; 'q' </a> & < >"},
        {"line\nnext", "line\nnext"},
        {"crlf\r\nnext", "crlf\r\nnext"},
        {"中文\n\n第三行", "中文\n\n第三行"},
        {"   ", "   "},
        {" \n\t ", " \n\t "},
        {"\n", "\n"},
    };
    for (const auto& c : cases) {
        doc.OnNewDocument();
        AddNode(doc.m_pRoot, 3, 3, 2)->m_comment = c.written;
        ASSERT_TRUE(doc.SaveQgf(folder / "c.qgf"));
        ASSERT_TRUE(doc.OnOpenDocument(folder / "c.qgf"));
        EXPECT_EQ(doc.m_pRoot->m_children.at(0)->m_comment, c.read);
    }
}

TEST_F(QgfRecord, OpeningLooksAtTheContentNotTheExtension) {
    doc.m_pRoot->m_comment = "qgf inside";
    ASSERT_TRUE(doc.SaveQgf(folder / "x.sgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "x.sgf"));
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
    EXPECT_EQ(doc.m_pRoot->m_comment, "qgf inside");

    ASSERT_TRUE(Open("(;C[sgf inside])", "y.qgf"));
    EXPECT_TRUE(doc.m_header.m_sgfFormat);
    EXPECT_EQ(doc.m_pRoot->m_comment, "sgf inside");
}

TEST_F(QgfRecord, RefusedRecordsReportCannotOpen) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"header in lower case", "<Game><header/><Tree/></Game>"},
        {"no tree", "<Game><Header/></Game>"},
        {"not XML", "<Game><Header></Game>"},
        {"board too large", Qgf("<BoardSize value=\"25\"/>", "")},
        {"board too small", Qgf("<BoardSize value=\"1\"/>", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        EXPECT_FALSE(Open(c.bytes, "bad.qgf"));
        EXPECT_TRUE(ShownString(kCannotOpen));
        EXPECT_EQ(doc.m_header.m_boardSize, 19);
        EXPECT_TRUE(doc.m_pRoot->m_children.empty());
    }
}

// qgf has no document type: none is written, and its entities would let a small file make a large
// record, or have the reader read another file. A file with one, however plain, is refused as a
// file that starts as a record and is refused further on.
TEST_F(QgfRecord, AFileWithADocumentTypeIsRefused) {
    const std::string declaration = "<?xml version=\"1.0\"?>\n";
    const std::string body = "<Game><Header><BoardSize value=\"19\"/></Header><Tree><Comment>";
    const std::string end = "</Comment><Black move=\"Q16\"/></Tree></Game>";
    // Entities of ten times the one before: the last of n levels stands for 10^n letters.
    auto laughs = [](int levels) {
        std::string subset = "<!ENTITY l0 \"laughlaugh\">";
        for (int k = 1; k < levels; ++k) {
            subset += "<!ENTITY l" + std::to_string(k) + " \"";
            for (int i = 0; i < 10; ++i)
                subset += "&l" + std::to_string(k - 1) + ";";
            subset += "\">";
        }
        return subset;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a plain document type", declaration + "<!DOCTYPE Game>\n" + body + "no entity" + end},
        {"an external subset", declaration + "<!DOCTYPE Game SYSTEM \"qgf.dtd\">\n" + body + "no entity" + end},
        {"nested entities, a comment of a megabyte in a file of 449 bytes",
         declaration + "<!DOCTYPE Game [" + laughs(6) + "]>\n" + body + "&l5;" + end},
        {"nested entities, a comment of ten gigabytes (billion laughs)",
         declaration + "<!DOCTYPE Game [" + laughs(10) + "]>\n" + body + "&l9;" + end},
        {"an external entity", declaration + "<!DOCTYPE Game [<!ENTITY other SYSTEM \"file:///etc/os-release\">]>\n" +
                                   body + "&other;" + end},
        {"a parameter entity",
         declaration + "<!DOCTYPE Game [<!ENTITY % inner \"<!ENTITY hidden 'made by a parameter entity'>\"> %inner;]>\n" +
             body + "&hidden;" + end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefusedOnceStartedAsARecord(c.bytes, "doctype.qgf");
    }
}

// A file may hold its tree before its header: the reader reads the tree once it has the header,
// and the record opens whole, as from the file the program writes. Larger, with a long comment and
// name and megabytes of blanks after the header, the reader goes on past the header and must keep
// the tree it is still to read.
TEST_F(QgfRecord, ATreeBeforeItsHeaderOpensTheWholeRecord) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "read on past the header" : "small");
        doc.OnNewDocument();
        BuildRichRecord(doc);
        doc.m_header.m_clockOn = true;
        doc.m_header.m_mainTime = 600;
        doc.m_header.m_byoyomiPeriod = 20;
        doc.m_header.m_byoyomiPeriods = 5;
        if (large) {
            doc.m_pRoot->m_children[1]->m_comment = std::string(256 << 10, 'c');
            doc.m_header.m_whiteName = std::string(64 << 10, 'w');
        }
        const std::string before = DescribeRecord(doc, true);
        ASSERT_TRUE(doc.SaveQgf(folder / "header first.qgf"));
        const std::string written = ReadBytes(folder / "header first.qgf");
        const size_t header = written.find("<Header>");
        const size_t headerEnd = written.find("</Header>") + std::strlen("</Header>");
        const size_t treeEnd = written.find("</Tree>") + std::strlen("</Tree>");
        ASSERT_TRUE(header < headerEnd && headerEnd < written.find("<Tree>") && treeEnd < written.size());
        const std::string treeFirst = written.substr(0, header) + written.substr(headerEnd, treeEnd - headerEnd) +
                                      written.substr(header, headerEnd - header) +
                                      (large ? std::string(2 << 20, ' ') : "") + written.substr(treeEnd);
        doc.OnNewDocument();
        ASSERT_TRUE(Open(treeFirst, "tree first.qgf"));
        EXPECT_FALSE(doc.m_header.m_sgfFormat);
        EXPECT_TRUE(SameText(DescribeRecord(doc, true), before));
        EXPECT_TRUE(doc.m_header.m_clockOn);
        EXPECT_EQ(doc.m_header.m_mainTime, 600);
        EXPECT_EQ(doc.m_header.m_byoyomiPeriod, 20);
        EXPECT_EQ(doc.m_header.m_byoyomiPeriods, 5);
        // And it saves as the program writes it.
        ASSERT_TRUE(doc.SaveQgf(folder / "again.qgf"));
        EXPECT_TRUE(SameText(ReadBytes(folder / "again.qgf"), written));
    }
}

// A qgf file whose tree is missing is then read as SGF: the header it had must not stay.
TEST_F(QgfRecord, AFailedReadLeavesTheHeaderAsItWas) {
    doc.m_header.m_blackName = "before";
    WriteBytes(folder / "n.qgf", "<Game><Header><BlackPlayer name=\"qgf\"/><BoardSize value=\"9\"/></Header></Game>");
    EXPECT_FALSE(doc.LoadQgf(folder / "n.qgf"));
    EXPECT_EQ(doc.m_header.m_blackName, "before");
    EXPECT_EQ(doc.m_header.m_boardSize, 19);
}

// Every "Branch" nests one level deeper: a record with variations all along one line.
TEST_F(QgfRecord, ThousandsOfNestedBranchPointsSaveAndReopen) {
    constexpr int kDepth = 5000;
    CQueltoNode* n = doc.m_pRoot;
    for (int i = 0; i < kDepth; ++i) {
        AddNode(n, i % 19, 0, 1, 0, -1, i % 7 ? "" : "side");
        n = AddNode(n, i % 19, 1 + i % 17, 2, i % 5, i % 101);
        n->m_pParent->m_selectedChild = 1;
    }
    const std::string before = DescribeRecord(doc, true);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.OnSaveDocument(folder / "deep.qgf"));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.OnOpenDocument(folder / "deep.qgf"));
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
    EXPECT_EQ(doc.m_moveNumber, kDepth);
    EXPECT_TRUE(SameText(DescribeRecord(doc, true), before));
    ASSERT_TRUE(doc.SaveQgf(folder / "again.qgf"));
    EXPECT_TRUE(SameText(ReadBytes(folder / "again.qgf"), ReadBytes(folder / "deep.qgf")));
}

// Far deeper than any call stack holds a level per frame: read without recursion.
TEST_F(QgfRecord, AHundredThousandNestedBranchesAreRead) {
    constexpr int kDepth = 100000;
    std::string tree;
    for (int i = 0; i < kDepth; ++i)
        tree += i % 2 ? "<Branch><White move=\"pass\"/>" : "<Branch><Black move=\"pass\"/>";
    for (int i = 0; i < kDepth; ++i)
        tree += "</Branch>";
    ASSERT_TRUE(Open(Qgf("", tree), "deep.qgf"));
    EXPECT_EQ(doc.m_moveNumber, kDepth);
    const std::vector<const CQueltoNode*> line = MainLine();
    ASSERT_EQ(line.size(), static_cast<size_t>(kDepth) + 1);
    EXPECT_EQ(line.back()->m_colour, 1);
    EXPECT_TRUE(line.back()->IsPass());
}

// A node of set-up stones or of a comment only has no move: it must not come back as a pass.
TEST_F(QgfRecord, NodesWithoutAMoveStayWithoutAMove) {
    CQueltoNode* black = AddNode(doc.m_pRoot, 15, 3, 2);
    CQueltoNode* comment = AddNode(black, -2, -2, 0, 0, -1, "just a comment");
    CQueltoNode* setup = AddNode(comment, -2, -2, 0);
    setup->m_setupStones = {{2, 2, 2}, {4, 4, 1}};
    CQueltoNode* variation = AddNode(setup, 3, 3, 1);
    AddNode(setup, -2, -2, 0, 0, -1, "a variation without a move");
    AddNode(variation, 16, 16, 2);
    const std::string before = DescribeRecord(doc, true);
    ASSERT_TRUE(doc.SaveQgf(folder / "m.qgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "m.qgf"));
    EXPECT_EQ(DescribeRecord(doc, true), before);
    EXPECT_EQ(engine.Count("Pass"), 0);
    EXPECT_EQ(doc.m_moveNumber, 5);
}

// A move off the board reads as a pass, as the SGF reader has it; a set-up point off the board
// (or "pass", or none) sets nothing and is left out.
TEST_F(QgfRecord, PointsOffTheBoardReadAsPassesAndSetUpPointsAreDropped) {
    const struct {
        const char* point;
        int x, y;
    } cases[] = {
        {"A0", -1, -1},  {"A10", -1, -1}, {"T19", -1, -1}, {"K1", -1, -1}, {"Z5", -1, -1},
        {"A-3", -1, -1}, {"@1", -1, -1},  {"Z99", -1, -1}, {"pass", -1, -1}, {"A1", 0, 8}, {"J9", 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        const std::string point = c.point;
        ASSERT_TRUE(Open(Qgf("<BoardSize value=\"9\"/>", "<AddBlack point=\"" + point + "\"/><Black move=\"" +
                                                             point + "\"/><AddWhite point=\"" + point +
                                                             "\"/><AddEmpty/>"),
                         "p.qgf"));
        const bool onBoard = c.x >= 0;
        EXPECT_EQ(doc.m_pRoot->m_setupStones.size(), onBoard ? 1u : 0u);
        const CQueltoNode* black = doc.m_pRoot->m_children.at(0);
        EXPECT_EQ(black->m_colour, 2);
        EXPECT_EQ(black->m_moveX, c.x);
        EXPECT_EQ(black->m_moveY, c.y);
        ASSERT_EQ(black->m_setupStones.size(), onBoard ? 1u : 0u);
        if (onBoard) {
            EXPECT_EQ(black->m_setupStones[0].x, c.x);
            EXPECT_EQ(black->m_setupStones[0].y, c.y);
            EXPECT_EQ(black->m_setupStones[0].colour, 1);
        }
    }
    // Nor is such a point written, should the record hold one.
    doc.OnNewDocument();
    doc.m_pRoot->m_setupStones = {{-1, -1, 2}, {3, 3, 1}, {19, 0, 0}, {0, -5, 2}};
    ASSERT_TRUE(doc.SaveQgf(folder / "w.qgf"));
    const std::string text = ReadBytes(folder / "w.qgf");
    EXPECT_EQ(text.find("AddBlack"), std::string::npos) << text;
    EXPECT_EQ(text.find("AddEmpty"), std::string::npos) << text;
    EXPECT_NE(text.find("<AddWhite point=\"D16\"/>"), std::string::npos) << text;
}

// The qgf reader is tried only on a file that is XML from its first character on (after blanks
// and a byte-order mark); anything else, XML quoted in an SGF comment included, is left to SGF.
TEST_F(QgfRecord, OnlyAFileThatIsXmlFromItsStartOpensAsQgf) {
    const std::string qgf = Qgf("", "<Comment>qgf</Comment><Black move=\"Q16\"/>");
    const std::string quoting =
        "(;GM[1]FF[4]SZ[19]C[quoting a qgf file: <Game><Header/><Tree/></Game>];B[pd];W[dd])";
    const std::string bom = "\xEF\xBB\xBF";
    enum Kind { kQgf, kSgf, kRefused };
    const struct {
        const char* what;
        std::string bytes;
        Kind kind;
    } cases[] = {
        {"qgf", qgf, kQgf},
        {"leading blanks", " \t\r\n\n  " + qgf, kQgf},
        {"byte-order mark", bom + qgf, kQgf},
        {"byte-order mark and blanks", bom + "\r\n " + qgf, kQgf},
        {"no declaration", "<Game><Header/><Tree><Comment>qgf</Comment><Black move=\"Q16\"/></Tree></Game>", kQgf},
        {"declaration with encoding",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Game><Header/><Tree><Comment>qgf</Comment>"
         "<Black move=\"Q16\"/></Tree></Game>",
         kQgf},
        {"comment before the root",
         "<!-- <Game><Header/><Tree/></Game> -->\n<Game><Header/><Tree><Comment>qgf</Comment>"
         "<Black move=\"Q16\"/></Tree></Game>",
         kQgf},
        {"SGF quoting qgf", quoting, kSgf},
        {"SGF quoting qgf after blanks", "\r\n  " + quoting, kSgf},
        {"SGF quoting qgf after a byte-order mark", bom + quoting, kSgf},
        // The SGF reader takes nothing but blanks before its "(": refused, not read as an empty game.
        {"SGF quoting qgf after text", "Game of the week\n" + quoting, kRefused},
        {"text before qgf", "qgf follows: " + qgf, kRefused},
        {"a second byte-order mark", bom + bom + qgf, kRefused},
        {"garbage", "\x01\x02\xFF garbage >", kRefused},
        {"blanks only", " \r\n", kRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        messages.shown.clear();
        const bool opened = Open(c.bytes, "q.qgf");
        EXPECT_EQ(opened, c.kind != kRefused);
        EXPECT_EQ(ShownString(kCannotOpen), c.kind == kRefused);
        if (c.kind == kRefused)
            continue;
        EXPECT_EQ(doc.m_header.m_sgfFormat, c.kind == kSgf);
        if (c.kind == kQgf) {
            EXPECT_EQ(doc.m_pRoot->m_comment, "qgf");
            EXPECT_EQ(doc.m_moveNumber, 1);
            continue;
        }
        EXPECT_EQ(doc.m_pRoot->m_comment, "quoting a qgf file: <Game><Header/><Tree/></Game>");
        EXPECT_EQ(doc.m_moveNumber, 2);
        // Saved over, the record stays as it was.
        const std::string before = DescribeRecord(doc, false);
        doc.SetModifiedFlag(true);
        ASSERT_TRUE(doc.OnSaveDocument(folder / "q.qgf"));
        ASSERT_TRUE(doc.OnOpenDocument(folder / "q.qgf"));
        EXPECT_TRUE(doc.m_header.m_sgfFormat);
        EXPECT_EQ(DescribeRecord(doc, false), before);
    }
}

// Texts with the control characters XML 1.0 holds (TAB, LF, CR) and those it cannot hold: what
// the file can carry comes back as written, the rest is left out.
struct QgfText {
    const char* what;
    std::string written, read;
};
const QgfText kQgfTexts[] = {
    {"tab and a control", "Tab\tand\x01" "ctl", "Tab\tandctl"},
    {"bell", "bell\x07", "bell"},
    {"lone CR", "lone\rCR", "lone\rCR"},
    {"CR LF", "CR LF\r\nnext", "CR LF\r\nnext"},
    {"LF CR", "LF CR\n\rnext\r", "LF CR\n\rnext\r"},
    {"line breaks", "one\ntwo\n\n", "one\ntwo\n\n"},
    {"blanks only", "\t\n\r ", "\t\n\r "},
    {"NUL", std::string("nul\0rest", 8), "nulrest"},
    {"controls only", "\x1F\x0B\x0C\x1B", ""},
    {"DEL and C1 controls", "del\x7F next\xC2\x85 csi\xC2\x9B", "del\x7F next\xC2\x85 csi\xC2\x9B"},
    {"non-characters", "a\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c", "abc"},
    {"markup", "<&>\"'&amp;]]>", "<&>\"'&amp;]]>"},
    {"not UTF-8", "bad\xFF" "byte", "bad\xEF\xBF\xBD" "byte"},
};

void PutText(CQueltoDoc& doc, const std::string& text) {
    doc.m_header.m_blackName = text;
    doc.m_header.m_whiteRank = text;
    doc.m_header.m_date = text;
    doc.m_header.m_result = text;
    doc.m_pRoot->m_comment = text;
    AddNode(doc.m_pRoot, 3, 3, 2, 0, -1, "before " + text + " after");
}

TEST_F(QgfRecord, TextsComeBackAsWrittenWhereXmlCanHoldThem) {
    for (const QgfText& c : kQgfTexts) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        PutText(doc, c.written);
        ASSERT_TRUE(doc.SaveQgf(folder / "t.qgf"));
        ASSERT_TRUE(doc.OnOpenDocument(folder / "t.qgf"));
        EXPECT_FALSE(doc.m_header.m_sgfFormat);
        EXPECT_EQ(doc.m_header.m_blackName, c.read);
        EXPECT_EQ(doc.m_header.m_whiteRank, c.read);
        EXPECT_EQ(doc.m_header.m_date, c.read);
        EXPECT_EQ(doc.m_header.m_result, c.read);
        EXPECT_EQ(doc.m_pRoot->m_comment, c.read);
        EXPECT_EQ(doc.m_pRoot->m_children.at(0)->m_comment, "before " + c.read + " after");
        // Saved again, the file is the same.
        const std::string first = ReadBytes(folder / "t.qgf");
        ASSERT_TRUE(doc.SaveQgf(folder / "t.qgf"));
        EXPECT_EQ(ReadBytes(folder / "t.qgf"), first);
    }
}

// A strict parser takes every file we write and reads its texts as ours does: attribute values
// keep their tabs and line breaks, comments their CRs.
TEST_F(QgfRecord, SavedFilesParseInAStrictXmlParser) {
    const char* xmllint = FindXmllint();
    if (!xmllint)
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    for (const QgfText& c : kQgfTexts) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        PutText(doc, c.written);
        const std::string path = folder / "x.qgf";
        ASSERT_TRUE(doc.SaveQgf(path));
        // One run of the parser answers all four texts, each ended by a mark no text holds.
        const char* fields[] = {
            "/Game/Header/BlackPlayer/@name",
            "/Game/Header/Date/@value",
            "/Game/Tree/Comment[not(preceding-sibling::Black)]",
            "/Game/Tree/Black/following-sibling::Comment",
        };
        std::string expression = "concat(''";
        for (const char* field : fields)
            expression += std::string(", string(") + field + "), '|~|'";
        expression += ")";
        auto [status, text] =
            RunCommand(std::string(xmllint) + " --xpath " + ShellQuote(expression) + " " + ShellQuote(path) + " 2>&1");
        EXPECT_EQ(status, 0) << text << ReadBytes(path);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();  // xmllint ends its answer with a line break
        EXPECT_EQ(text, c.read + "|~|" + c.read + "|~|" + c.read + "|~|before " + c.read + " after|~|");
    }
}

// The program's application object sets the C library's locale from the user's environment;
// the numbers of the file must not follow it.
class QgfUnderDecimalComma : public RecordFixture {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not generated";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        RecordFixture::SetUp();
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(QgfUnderDecimalComma, KomiKeepsItsDecimalPoint) {
    const struct {
        const char* written;
        float komi;
        const char* saved;
    } cases[] = {
        {"6.5", 6.5f, "6.5"},
        {"-2.5", -2.5f, "-2.5"},
        {" 0.5", 0.5f, "0.5"},
        {"7.25", 7.25f, "7.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        ASSERT_TRUE(Open(Qgf(std::string("<Komi value=\"") + c.written + "\"/>", ""), "k.qgf"));
        EXPECT_EQ(doc.m_header.m_komi, c.komi);
        ASSERT_TRUE(doc.SaveQgf(folder / "s.qgf"));
        EXPECT_NE(ReadBytes(folder / "s.qgf").find(std::string("<Komi value=\"") + c.saved + "\"/>"),
                  std::string::npos);
    }
}

}  // namespace
