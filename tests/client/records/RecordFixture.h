// A document wired to in-memory services and a scratch folder of record files.
#pragma once

#include "DocumentHost.h"
#include "FakeEngine.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Two texts compared as EXPECT_TRUE(SameText(a, b)): when they differ, the failure gives their
// sizes, the first offset where they part and a few bytes from there, where EXPECT_EQ would
// build a line-by-line difference of texts of megabytes and millions of lines.
inline ::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
    const size_t common = std::min(actual.size(), expected.size());
    size_t at = 0;
    while (at < common && actual[at] == expected[at])
        ++at;
    if (at == common && actual.size() == expected.size())
        return ::testing::AssertionSuccess();
    auto excerpt = [at](const std::string& text) { return ::testing::PrintToString(text.substr(at, 40)); };
    return ::testing::AssertionFailure() << "texts of " << actual.size() << " and " << expected.size()
                                         << " bytes differ from offset " << at << ": " << excerpt(actual)
                                         << " against " << excerpt(expected);
}

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelto-records-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The record as the user sees it: header, then the tree with each node's children listed
// from the selected one on, so a record and its reloaded copy read the same.
inline std::string DescribeRecord(const CQueltoDoc& doc, bool withTimes) {
    std::ostringstream out;
    const CRecordHeader& r = doc.m_header;
    out << "size " << r.m_boardSize << " komi " << r.m_komi << " handicap " << r.m_handicap << " B "
        << r.m_blackName << "/" << r.m_blackRank << " W " << r.m_whiteName << "/" << r.m_whiteRank
        << " date " << r.m_date << " result " << r.m_result << " seconds " << r.m_secondsPerMove << "\n";
    struct Item {
        const CQueltoNode* node;
        int depth;
    };
    std::vector<Item> pending{{doc.m_pRoot, 0}};
    while (!pending.empty()) {
        Item item = pending.back();
        pending.pop_back();
        const CQueltoNode* n = item.node;
        out << std::string(item.depth, ' ') << n->m_colour << "@" << n->m_moveX << "," << n->m_moveY;
        if (withTimes)
            out << " t" << n->m_time << " e" << n->m_eval;
        for (const CQueltoStoneInfo& s : n->m_setupStones)
            out << " +" << s.colour << "@" << s.x << "," << s.y;
        if (!n->m_comment.empty())
            out << " C{" << n->m_comment << "}";
        out << "\n";
        const int count = static_cast<int>(n->m_children.size());
        for (int k = count - 1; k >= 0; --k)
            pending.push_back({n->m_children[(n->m_selectedChild + k) % count], item.depth + 1});
    }
    return out.str();
}

class RecordFixture : public ::testing::Test {
protected:
    CFakeEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};
    ScratchFolder folder;

    void SetUp() override { doc.OnNewDocument(); }

    // Opens bytes as a record file named name, the way the Open command does.
    bool Open(const std::string& bytes, const std::string& name = "record.sgf") {
        WriteBytes(folder / name, bytes);
        return doc.OnOpenDocument(folder / name);
    }

    // The main line from the root: each selected child in turn.
    std::vector<const CQueltoNode*> MainLine() const {
        std::vector<const CQueltoNode*> line;
        for (const CQueltoNode* n = doc.m_pRoot; n; n = n->GetSelectedChild())
            line.push_back(n);
        return line;
    }

    bool ShownString(int id) const;

    // Opens bytes as the file name over a record of two moves with a name, a path and a title, and
    // expects what a file that starts as a record and is refused further on leaves: the one message
    // 无法打开., shown after the new record that took the place of the one before it (untitled, its
    // board empty in the engine too, marked changed for the window side to know the record went),
    // the engine stopped before anything else, and no other file in the folder.
    void ExpectRefusedOnceStartedAsARecord(const std::string& bytes, const std::string& name);
};

#include "StringTable.h"

inline bool RecordFixture::ShownString(int id) const {
    for (const auto& shown : messages.shown)
        if (shown.text == LoadString(id))
            return true;
    return false;
}

inline void RecordFixture::ExpectRefusedOnceStartedAsARecord(const std::string& bytes, const std::string& name) {
    doc.OnNewDocument();
    ASSERT_TRUE(doc.PlayMove(3, 3, 2, -1));
    ASSERT_TRUE(doc.PlayMove(15, 15, 1, -1));
    doc.m_header.m_blackName = "before";
    doc.m_pRoot->m_comment = "before";
    const std::string before = folder / "before.sgf";
    doc.SetPathName(before);
    doc.SetModifiedFlag(false);
    const std::string title = host.title;
    WriteBytes(folder / name, bytes);
    messages.shown.clear();
    engine.ClearCalls();
    host.recordsShown = 0;
    EXPECT_FALSE(doc.OnOpenDocument(folder / name));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "无法打开.");
    EXPECT_EQ(host.recordsShown, 1);
    ASSERT_FALSE(engine.calls.empty());
    EXPECT_EQ(engine.calls.front(), "StopThinking");
    // The new record's game, its board empty.
    EXPECT_NE(std::find(engine.calls.begin(), engine.calls.end(), "ClearBoard"), engine.calls.end());
    EXPECT_TRUE(doc.m_pRoot->m_children.empty());
    EXPECT_TRUE(doc.m_pRoot->m_setupStones.empty());
    EXPECT_TRUE(doc.m_pRoot->m_comment.empty());
    EXPECT_EQ(doc.m_pCurrent, doc.m_pRoot);
    EXPECT_EQ(doc.m_moveNumber, 0);
    EXPECT_NE(doc.m_header.m_blackName, "before");
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_NE(host.title, title);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{name});
    std::filesystem::remove(folder / name);
}

// Appends a child by hand, as a reader would.
inline CQueltoNode* AddNode(CQueltoNode* parent, int x, int y, int colour, int time = 0, int eval = -1,
                            const std::string& comment = "") {
    auto* node = new CQueltoNode(parent);
    node->m_moveX = x;
    node->m_moveY = y;
    node->m_colour = colour;
    node->m_time = time;
    node->m_eval = eval;
    node->m_comment = comment;
    parent->m_children.push_back(node);
    return node;
}

// A record with every kind of content either format keeps: header texts, set-up stones of all
// three kinds (in nodes without a move, each changing its point, emptied points first, then black,
// then white, row by row, as SGF writes them), comments with markup, brackets, backslashes, line
// breaks and Chinese, passes, variations whose selected child is not the first, times and
// evaluations.
inline void BuildRichRecord(CQueltoDoc& doc) {
    doc.m_header.m_boardSize = 19;
    doc.m_header.m_komi = 7.5f;
    doc.m_header.m_handicap = 0;
    doc.m_header.m_blackName = "黑方 <Kuro & \"Co\">";
    doc.m_header.m_blackRank = "3 段";
    doc.m_header.m_whiteName = "White [\\]";
    doc.m_header.m_whiteRank = "+";
    doc.m_header.m_date = "2026-12-13";
    doc.m_header.m_result = "W+R";
    doc.m_header.m_secondsPerMove = 15;
    CQueltoNode* root = doc.m_pRoot;
    root->m_setupStones = {{3, 3, 2}, {2, 16, 2}, {15, 15, 1}};
    root->m_comment = "开局 <b>bold</b> & 'quotes' \"too\"\nsecond line";
    CQueltoNode* a = AddNode(root, 15, 3, 2, 12, 55, "a]b [c] \\d\\");
    CQueltoNode* b = AddNode(root, 3, 15, 2, 0, 0);
    AddNode(root, -1, -1, 2, 3, -1);
    root->m_selectedChild = 1;
    CQueltoNode* a1 = AddNode(AddNode(a, 16, 5, 1, 7, 48), -2, -2, 0);
    a1->m_setupStones = {{15, 3, 0}};
    AddNode(AddNode(a1, 13, 2, 2), -1, -1, 1, 0, -1, "pass\n\n  indented");
    CQueltoNode* b1 = AddNode(b, 2, 2, 1);
    CQueltoNode* b2 = AddNode(b, 16, 16, 1, 1, 99, "变化");
    b->m_selectedChild = 1;
    AddNode(b1, 0, 0, 2);
    CQueltoNode* b21 = AddNode(b2, 18, 18, 2);
    AddNode(b21, 0, 18, 1);
    AddNode(b21, 18, 0, 1);
    AddNode(AddNode(b21, 9, 9, 1), -2, -2, 0)->m_setupStones = {{0, 0, 2}, {2, 0, 2}, {1, 0, 1}};
    b21->m_selectedChild = 2;
}
