// qgf records through the document: the XML written, what is read back, what is refused.
#include "RecordFixture.h"

#include <tinyxml2.h>

namespace {

constexpr int kCannotOpen = 1133;
constexpr int kCannotSave = 1134;

using QgfRecord = RecordFixture;

std::string Qgf(const std::string& header, const std::string& tree) {
    return "<?xml version=\"1.0\"?>\n<Game><Header>" + header + "</Header><Tree>" + tree + "</Tree></Game>";
}

TEST_F(QgfRecord, RoundTripKeepsEverythingAndTheBytes) {
    BuildRichRecord(doc);
    doc.m_clockOn = true;
    doc.m_mainTime = 600;
    doc.m_byoyomiPeriod = 20;
    doc.m_byoyomiPeriods = 5;
    const std::string before = DescribeRecord(doc, true);
    ASSERT_TRUE(doc.SaveQgf(folder / "a.qgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "a.qgf"));
    EXPECT_FALSE(doc.m_sgfFormat);
    EXPECT_EQ(DescribeRecord(doc, true), before);
    EXPECT_TRUE(doc.m_clockOn);
    EXPECT_EQ(doc.m_mainTime, 600);
    EXPECT_EQ(doc.m_byoyomiPeriod, 20);
    EXPECT_EQ(doc.m_byoyomiPeriods, 5);
    EXPECT_EQ(doc.m_timeMode, 1);  // White's rank is "+"
    ASSERT_TRUE(doc.SaveQgf(folder / "b.qgf"));
    EXPECT_EQ(ReadBytes(folder / "a.qgf"), ReadBytes(folder / "b.qgf"));
}

TEST_F(QgfRecord, WritesTheDeclarationHeaderAndCrLfWithoutAByteOrderMark) {
    doc.m_blackName = "Kuro";
    doc.m_blackRank = "2 段";
    doc.m_whiteName.clear();
    doc.m_date = "2026-12-13";
    doc.m_komi = 0.5f;
    doc.m_secondsPerMove = 30;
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
    tinyxml2::XMLDocument xml;
    ASSERT_EQ(xml.LoadFile((folder / "t.qgf").c_str()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* tree = xml.FirstChildElement("Game")->FirstChildElement("Tree");
    std::string shape;
    for (auto* e = tree->FirstChildElement(); e; e = e->NextSiblingElement()) {
        shape += std::string(e->Name()) + "(";
        for (auto* at = e->FirstAttribute(); at; at = at->Next())
            shape += std::string(at->Name()) + "=" + at->Value() + " ";
        for (auto* inner = e->FirstChildElement(); inner; inner = inner->NextSiblingElement())
            shape += std::string(inner->Name()) + ":" + inner->Attribute("move") + " ";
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
    EXPECT_FALSE(doc.m_sgfFormat);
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
        {"hostile timer is clamped", "<Timer use=\"1\" time=\"-5\" byo=\"0\" num=\"2147483647\"/>", 19, 0, 6.5f, true,
         0, 0, 9999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();  // seconds per move 0, as a new document has
        ASSERT_TRUE(Open(Qgf(c.header, ""), "h.qgf"));
        EXPECT_EQ(doc.m_boardSize, c.size);
        EXPECT_EQ(doc.m_handicap, c.handicap);
        EXPECT_EQ(doc.m_komi, c.komi);
        EXPECT_EQ(doc.m_clockOn, c.clockOn);
        EXPECT_EQ(doc.m_mainTime, c.mainTime);
        EXPECT_EQ(doc.m_byoyomiPeriod, c.byo);
        EXPECT_EQ(doc.m_byoyomiPeriods, c.num);
        EXPECT_EQ(doc.m_secondsPerMove, c.seconds);
    }
}

TEST_F(QgfRecord, CommentsKeepMarkupAndOneLineBreakPerBreak) {
    const struct {
        std::string written, read;
    } cases[] = {
        {"<a href=\"x\">&amp; 'q' </a> & < >", "<a href=\"x\">&amp; 'q' </a> & < >"},
        {"line\nnext", "line\nnext"},
        {"crlf\r\nnext", "crlf\nnext"},
        {"中文\n\n第三行", "中文\n\n第三行"},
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
    EXPECT_FALSE(doc.m_sgfFormat);
    EXPECT_EQ(doc.m_pRoot->m_comment, "qgf inside");

    ASSERT_TRUE(Open("(;C[sgf inside])", "y.qgf"));
    EXPECT_TRUE(doc.m_sgfFormat);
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
        EXPECT_EQ(doc.m_boardSize, 19);
        EXPECT_TRUE(doc.m_pRoot->m_children.empty());
    }
}

// A qgf file whose tree is missing is then read as SGF: the header it had must not stay.
TEST_F(QgfRecord, AFailedReadLeavesTheHeaderAsItWas) {
    doc.m_blackName = "before";
    WriteBytes(folder / "n.qgf", "<Game><Header><BlackPlayer name=\"qgf\"/><BoardSize value=\"9\"/></Header></Game>");
    EXPECT_FALSE(doc.LoadQgf(folder / "n.qgf"));
    EXPECT_EQ(doc.m_blackName, "before");
    EXPECT_EQ(doc.m_boardSize, 19);
}

// The XML reader bounds element nesting; a record it could not read back is not written.
TEST_F(QgfRecord, BranchNestingIsWrittenOnlyAsDeepAsItCanBeRead) {
    auto build = [&](int depth) {
        doc.OnNewDocument();
        CQueltoNode* n = doc.m_pRoot;
        for (int i = 0; i < depth; ++i) {
            AddNode(n, i % 19, 0, 1);
            n = AddNode(n, i % 19, 1, 2);
            n->m_pParent->m_selectedChild = 1;
        }
    };
    int depth = 1;
    for (;; ++depth) {
        build(depth);
        if (!doc.SaveQgf(folder / "deep.qgf"))
            break;
        ASSERT_TRUE(doc.OnOpenDocument(folder / "deep.qgf")) << depth;
        EXPECT_EQ(doc.m_moveNumber, depth);
    }
    EXPECT_GT(depth, 50);
    build(depth);
    messages.shown.clear();
    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.OnSaveDocument(folder / "deep.qgf"));
    EXPECT_TRUE(ShownString(kCannotSave));
    EXPECT_TRUE(doc.IsModified());
    // Such a record is kept by SGF.
    doc.m_sgfFormat = true;
    EXPECT_TRUE(doc.OnSaveDocument(folder / "deep.sgf"));
    ASSERT_TRUE(doc.OnOpenDocument(folder / "deep.sgf"));
    EXPECT_EQ(doc.m_moveNumber, depth);
}

}  // namespace
