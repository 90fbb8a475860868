#include "EngineBoard.h"
#include "FileOperationLog.h"
#include "FileSizeLimit.h"
#include "ModelFixture.h"
#include "ProcessCounters.h"
#include "TextHelpers.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

class Document : public ModelFixture {
protected:
    fs::path dir;

    void SetUp() override
    {
        ModelFixture::SetUp();
        dir = fs::temp_directory_path() /
              ("quelto-doc-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Document, ConstructionDefaults)
{
    CQueltoDoc fresh{CModelServices{&engine, &messages, &dialog, &system, &host}};
    EXPECT_EQ(fresh.m_pRoot, nullptr);
    EXPECT_EQ(fresh.m_header.m_boardSize, 19);
    EXPECT_EQ(fresh.m_header.m_komi, 6.5f);
    EXPECT_EQ(fresh.m_header.m_secondsPerMove, 60);
    EXPECT_EQ(fresh.m_header.m_mainTime, 1800);
    EXPECT_EQ(fresh.m_header.m_byoyomiPeriod, 30);
    EXPECT_EQ(fresh.m_header.m_byoyomiPeriods, 10);
    EXPECT_EQ(fresh.m_lastMoveColour, 2);
    EXPECT_TRUE(fresh.m_variationOrder);
    EXPECT_EQ(fresh.m_pickedX, -1);
    EXPECT_FALSE(fresh.IsModified());
}

TEST_F(Document, DeleteContentsResetsTheRecordButNotTheGameSettings)
{
    doc.NewGame(9, 0.5f, 0);
    doc.PlayMove(1, 1, 2, -1);
    doc.m_header.m_secondsPerMove = 12;
    doc.m_hotspotsOn = doc.m_analysisThinking = doc.m_clockRunning = true;
    doc.m_ratedGame = doc.m_header.m_sgfFormat = doc.m_quizMode = doc.m_header.m_clockOn = true;
    doc.m_header.m_mainTime = 5;
    doc.m_blackClock.usedSeconds = 9;
    doc.m_header.m_result = "B+R";
    doc.DeleteContents();
    EXPECT_EQ(doc.m_pCurrent, doc.m_pRoot);
    EXPECT_TRUE(doc.m_pRoot->m_children.empty());
    EXPECT_EQ(doc.m_moveNumber, 0);
    EXPECT_EQ(doc.m_gameState, GAME_STATE_NONE);
    EXPECT_FALSE(doc.m_ratedGame || doc.m_header.m_sgfFormat || doc.m_quizMode || doc.m_header.m_clockOn);
    EXPECT_EQ(doc.m_header.m_mainTime, 1800);
    EXPECT_EQ(doc.m_blackClock.usedSeconds, 0);
    EXPECT_EQ(doc.m_header.m_result, "");
    EXPECT_EQ(doc.m_pathNumber[1][1], 0);
    // Kept: size, komi, seconds per move, hotspots, analysis and clock running.
    EXPECT_EQ(doc.m_header.m_boardSize, 9);
    EXPECT_EQ(doc.m_header.m_komi, 0.5f);
    EXPECT_EQ(doc.m_header.m_secondsPerMove, 12);
    EXPECT_TRUE(doc.m_hotspotsOn && doc.m_analysisThinking && doc.m_clockRunning);
}

TEST_F(Document, ModifiedFlagStartsTheRecord)
{
    EXPECT_EQ(doc.m_gameState, GAME_STATE_NONE);
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.m_gameState, GAME_STATE_NONE);
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_gameState, GAME_STATE_RECORD);
    doc.m_gameState = GAME_STATE_RUNNING;
    doc.SetModifiedFlag(true);
    EXPECT_EQ(doc.m_gameState, GAME_STATE_RUNNING);
}

TEST_F(Document, OpeningAMissingFileChangesNothing)
{
    doc.PlayMove(3, 3, 2, -1);
    CQueltoNode* current = doc.m_pCurrent;
    engine.ClearCalls();
    EXPECT_FALSE(doc.OnOpenDocument((dir / "missing.qgf").string()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "无法打开.");
    EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(doc.m_pCurrent, current);
    EXPECT_TRUE(engine.calls.empty());
}

namespace {
// Everything of the document and the engine that a failed open must leave as it was.
struct DocumentState {
    std::string tree; // the record as the SGF writer puts it
    const CQueltoNode* root;
    const CQueltoNode* current;
    int moveNumber, boardSize, handicap, secondsPerMove, timeMode, gameState;
    float komi;
    std::string names, date, result, charset, pathName, title, hostTitle;
    bool sgfFormat, modified, clockOn;
    int mainTime, byoyomiPeriod, byoyomiPeriods;
    std::string engineBoard;
    int engineHistory;

    bool operator==(const DocumentState&) const = default;
};

DocumentState StateOf(CQueltoDoc& d, CFakeEngine& e, CMemoryDocumentHost& h, const fs::path& scratch)
{
    EXPECT_TRUE(d.SaveSgf(scratch.string()));
    const CRecordHeader& r = d.m_header;
    DocumentState s{ReadFile(scratch), d.m_pRoot, d.m_pCurrent, d.m_moveNumber, r.m_boardSize, r.m_handicap,
                    r.m_secondsPerMove, r.m_timeMode, d.m_gameState, r.m_komi,
                    r.m_blackName + "|" + r.m_blackRank + "|" + r.m_whiteName + "|" + r.m_whiteRank, r.m_date,
                    r.m_result, r.m_charset, d.GetPathName(), d.GetTitle(), h.title, r.m_sgfFormat, d.IsModified(),
                    r.m_clockOn, r.m_mainTime, r.m_byoyomiPeriod, r.m_byoyomiPeriods, EngineBoardText(e, 19),
                    e.GetHistorySize()};
    return s;
}
} // namespace

// A file that exists but is no record (neither format from its first character) leaves the record
// on the board, its title, its modified flag and the engine's position as they were; the engine is
// not even stopped. A file that starts as a record and is refused further on (by a reader, whichever
// got how far, or by the board size) has emptied the document first, the engine stopped: the record
// is gone, and a new record takes its place (as OnNewDocument makes it: untitled, its board empty
// in the engine too), shown before the message and left marked changed, so that the window side
// knows the record it had is gone.
TEST_F(Document, AFailedOpenLeavesTheRecordOnlyForAFileThatIsNoRecord)
{
    const fs::path source = dir / "source.qgf";
    std::ofstream(source) << "<Game><Header><BoardSize value=\"9\"/><Komi value=\"0.5\"/>"
                             "<BlackPlayer name=\"Black\" rank=\"3d\"/><WhitePlayer name=\"White\"/>"
                             "<MaxTime value=\"45\"/><Timer use=\"1\" time=\"600\" byo=\"20\" num=\"3\"/>"
                             "<Date value=\"2020-01-02\"/><Result value=\"B+R\"/></Header>"
                             "<Tree><Black move=\"E5\"/><White move=\"C3\"/><Black move=\"G7\"/><White move=\"G3\"/>"
                             "</Tree></Game>";
    const std::string wholeQgf = ReadFile(source);
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
        bool kept; // the record stays; else the document is emptied
    };
    const Case cases[] = {
        {"garbage bytes named .sgf", "junk.sgf", std::string("\x00\xff\x13(;\x80 no record", 15), true},
        {"garbage bytes named .qgf", "junk.qgf", std::string("\x89PNG\r\n\x1a\n\x00\x00", 10), true},
        {"an empty file", "empty.sgf", "", true},
        {"text before a game tree", "text.sgf", "Game of the week (;SZ[9];B[aa])", true},
        // The SGF reader reads a record whose closing brackets are missing; one cut short just as a
        // variation opens has nothing to read there.
        {"an SGF record cut short", "cut.sgf", "(;GM[1]FF[4]SZ[13]PB[Other]KM[7.5];B[dd];W[pp](;B[cc])(", false},
        {"an SGF record of another board size", "big.sgf", "(;GM[1]SZ[25]PB[Other];B[aa];W[bb])", false},
        {"an SGF record of another game", "chess.sgf", "(;GM[3]SZ[9]PB[Other];B[aa])", false},
        {"a qgf record cut short", "cut.qgf", wholeQgf.substr(0, wholeQgf.size() / 2), false},
        // The qgf reader has read the header when it finds no tree.
        {"a qgf header without its tree", "notree.qgf",
         "<Game><Header><BoardSize value=\"13\"/><BlackPlayer name=\"Other\"/><Komi value=\"3.5\"/>"
         "<MaxTime value=\"5\"/><Timer use=\"0\" time=\"60\" byo=\"5\" num=\"1\"/></Header></Game>",
         false},
        {"a qgf record of another board size", "big.qgf",
         "<Game><Header><BoardSize value=\"25\"/><BlackPlayer name=\"Other\"/></Header>"
         "<Tree><Black move=\"A1\"/></Tree></Game>",
         false},
    };
    // A new record, as the document makes it.
    CFakeEngine freshEngine;
    CMemoryDocumentHost freshHost;
    CQueltoDoc freshDoc{CModelServices{&freshEngine, &messages, &dialog, &system, &freshHost}};
    freshDoc.OnNewDocument();
    const DocumentState fresh = StateOf(freshDoc, freshEngine, freshHost, dir / "fresh.sgf");
    for (const bool modified : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (modified ? ", record changed" : ", record unchanged"));
            ASSERT_TRUE(doc.OnOpenDocument(source.string()));
            doc.SetPathName(source.string());
            // A variation played from the middle, and a comment: the current node is off the line
            // the file had.
            ASSERT_TRUE(doc.GoToMove(2));
            ASSERT_TRUE(doc.PlayMove(5, 5, 2, -1));
            doc.m_pCurrent->m_comment = "mine";
            doc.SetModifiedFlag(modified);
            const DocumentState before = StateOf(doc, engine, host, dir / "before.sgf");
            ASSERT_EQ(std::count(before.engineBoard.begin(), before.engineBoard.end(), '.'), 19 * 19 - 3)
                << "the engine holds the position";

            const fs::path path = dir / c.name;
            {
                std::ofstream out(path, std::ios::binary);
                out.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
            }
            messages.shown.clear();
            engine.ClearCalls();
            host.waitCursorUses = 0;
            host.recordsShown = 0;
            EXPECT_FALSE(doc.OnOpenDocument(path.string()));
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, "无法打开.");
            EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(host.waitCursorDepth, 0);
            EXPECT_GT(host.waitCursorUses, 0);
            const DocumentState after = StateOf(doc, engine, host, dir / "after.sgf");
            if (c.kept) {
                EXPECT_EQ(host.recordsShown, 0);
                EXPECT_TRUE(engine.calls.empty()) << engine.calls.front();
                EXPECT_EQ(after.tree, before.tree);
                EXPECT_EQ(after.current, before.current);
                EXPECT_EQ(after.modified, before.modified);
                EXPECT_EQ(after.title, before.title);
                EXPECT_TRUE(after == before) << "header, path, game state or engine history";
                continue;
            }
            // The engine is stopped before the reader starts, and reached only by the new record.
            ASSERT_FALSE(engine.calls.empty());
            EXPECT_EQ(engine.calls.front(), "StopThinking");
            EXPECT_EQ(host.recordsShown, 1);
            EXPECT_TRUE(doc.m_pRoot->m_children.empty());
            EXPECT_TRUE(doc.m_pRoot->m_comment.empty());
            EXPECT_EQ(doc.m_pCurrent, doc.m_pRoot);
            EXPECT_EQ(doc.m_moveNumber, 0);
            EXPECT_EQ(after.tree, fresh.tree);
            EXPECT_EQ(after.boardSize, fresh.boardSize);
            EXPECT_EQ(after.komi, fresh.komi);
            EXPECT_EQ(after.handicap, fresh.handicap);
            EXPECT_EQ(after.names, fresh.names);
            EXPECT_EQ(after.date, fresh.date);
            EXPECT_EQ(after.result, "");
            EXPECT_EQ(after.gameState, fresh.gameState);
            EXPECT_NE(after.gameState, GAME_STATE_RUNNING);
            EXPECT_FALSE(after.sgfFormat);
            EXPECT_TRUE(after.modified);
            EXPECT_EQ(after.pathName, "");
            EXPECT_EQ(after.title, fresh.title);
            EXPECT_EQ(after.hostTitle, fresh.hostTitle);
            EXPECT_EQ(after.engineBoard, fresh.engineBoard);
            EXPECT_EQ(after.engineHistory, fresh.engineHistory);
        }
    }
}

// A regular file is read only as far as tells whether it starts as a record before the record on
// the board goes: a large file that is no record is refused having read a little of it. A file
// may start with as much as a record may start with (blanks, a byte-order mark, an SGF charset's
// escape sequences) before its record, more than is read at once, and opens as it did when read
// whole; a qgf record after escape sequences is no record.
TEST_F(Document, AFileIsReadAsFarAsTellsWhetherItStartsAsARecord)
{
    const std::string sgf = "(;GM[1]SZ[9]PB[\x1B$)C\x0E" "9Y5O\x0F]CA[ISO-2022-KR];B[aa])";
    const std::string qgf = "<Game><Header><BoardSize value=\"9\"/><BlackPlayer name=\"바둑\"/></Header>"
                            "<Tree><Black move=\"A9\"/></Tree></Game>";
    auto repeat = [](const std::string& unit, size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += unit;
        return text;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
        long long mostRead; // bytes read of the file at most, or 0 for all of it
    };
    const Case cases[] = {
        {"32 MB that start as no record", "x" + std::string(32 << 20, '('), false, 1 << 20},
        {"32 MB of blanks, then no record", std::string(32 << 20, ' ') + "x(;SZ[9])", false, 0},
        {"SGF after 100 KB of blanks", std::string(100000, '\n') + sgf, true, 0},
        {"SGF after 100 KB of blanks and escape sequences", repeat(" \x1B$)C\r\n", 15000) + sgf, true, 0},
        {"SGF after an escape sequence across the first 64 KB read",
         std::string(65535, ' ') + "\x1B$)C" + std::string(70000, '\t') + "\x1B(B" + sgf, true, 0},
        {"an escape sequence cut short by the end of the file", std::string(70000, ' ') + "\x1B$", false, 0},
        {"an escape sequence that is none", std::string(70000, ' ') + "\x1B$\x01(;SZ[9])", false, 0},
        {"qgf after a byte-order mark and 100 KB of blanks", "\xEF\xBB\xBF" + std::string(100000, ' ') + qgf, true, 0},
        {"qgf after 100 KB of blanks and an escape sequence", std::string(100000, ' ') + "\x1B(B" + qgf, false, 0},
        {"qgf after 100 KB of blanks SGF passes over and qgf does not", std::string(100000, '\v') + qgf, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        ASSERT_TRUE(doc.PlayMove(2, 2, 2, -1));
        const fs::path path = dir / "record";
        {
            std::ofstream out(path, std::ios::binary);
            out.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        }
        messages.shown.clear();
        const ProcessCounters counters;
        EXPECT_EQ(doc.OnOpenDocument(path.string()), c.opens);
        if (c.mostRead && counters.MeasuresReads()) {
            EXPECT_LT(counters.BytesRead(), c.mostRead);
        }
        EXPECT_EQ(messages.shown.size(), c.opens ? 0u : 1u);
        if (c.opens) {
            EXPECT_EQ(doc.m_header.m_boardSize, 9);
            EXPECT_EQ(doc.m_header.m_blackName, "바둑");
            ASSERT_EQ(doc.m_pRoot->m_children.size(), 1u);
            EXPECT_EQ(doc.m_pRoot->m_children[0]->m_moveX, 0);
        } else if (c.mostRead) {
            // No record: the one on the board stays.
            ASSERT_EQ(doc.m_pRoot->m_children.size(), 1u);
            EXPECT_EQ(doc.m_pRoot->m_children[0]->m_moveX, 2);
        }
    }
}

// Opening, after a failed open too, gives the record the readers give: every header field, the
// tree, the position and the engine's.
TEST_F(Document, OpeningGivesTheRecordTheReadersGive)
{
    const fs::path junk = dir / "junk.qgf";
    std::ofstream(junk) << "<Game><Header><BoardSize value=\"13\"/><BlackPlayer name=\"Other\"/></Header></Game>";
    const fs::path qgf = dir / "full.qgf";
    std::ofstream(qgf) << "<Game><Header><BoardSize value=\"13\"/><Handicap value=\"2\"/><Komi value=\"0.5\"/>"
                          "<BlackPlayer name=\"Black\" rank=\"+\"/><WhitePlayer name=\"奎托围棋 1\" rank=\"2d\"/>"
                          "<MaxTime value=\"45\"/><Timer use=\"1\" time=\"600\" byo=\"20\" num=\"3\"/>"
                          "<Date value=\"2020-01-02\"/><Result value=\"W+R\"/></Header>"
                          "<Tree><AddBlack point=\"D4\"/><AddBlack point=\"K10\"/><White move=\"C3\" time=\"7\"/>"
                          "<Branch><White move=\"E5\"/></Branch><Black move=\"G7\"/><Comment>mine</Comment>"
                          "</Tree></Game>";
    const fs::path sgf = dir / "full.sgf";
    std::ofstream(sgf) << "(;GM[1]SZ[9]CA[UTF-8]HA[0]KM[0.5]PB[Black]BR[3d]PW[White]WR[+]ZT[30]DT[2021-03-04]"
                          "RE[B+R]AB[aa][bb];W[cc]C[first](;B[dd];W[ee])(;B[ff]))";
    for (const fs::path& file : {qgf, sgf}) {
        SCOPED_TRACE(file.filename().string());
        CFakeEngine readerEngine;
        CQueltoDoc reader{CModelServices{&readerEngine, &messages, &dialog, &system, &host}};
        reader.OnNewDocument();
        reader.DeleteContents();
        ASSERT_TRUE(reader.LoadQgf(file.string()) || reader.LoadSgf(file.string(), true));
        const DocumentState read = StateOf(reader, readerEngine, host, dir / "read.sgf");

        doc.OnNewDocument();
        doc.PlayMove(3, 3, 2, -1);
        EXPECT_FALSE(doc.OnOpenDocument(junk.string()));
        ASSERT_TRUE(doc.OnOpenDocument(file.string()));
        DocumentState opened = StateOf(doc, engine, host, dir / "opened.sgf");
        opened.root = read.root;
        opened.current = read.current;
        opened.engineHistory = read.engineHistory; // the engine here has had other games before
        EXPECT_EQ(opened.tree, read.tree);
        EXPECT_EQ(opened.names, read.names);
        EXPECT_EQ(opened.engineBoard, read.engineBoard);
        EXPECT_TRUE(opened == read) << "header, format, game state or position";
        EXPECT_EQ(doc.m_blackKind, reader.m_blackKind);
        EXPECT_EQ(doc.m_whiteKind, reader.m_whiteKind);
        EXPECT_EQ(engine.size, readerEngine.size);
        EXPECT_EQ(engine.komi, readerEngine.komi);
    }
}

TEST_F(Document, AFailedSaveKeepsTheFileThatWasThere)
{
    // Whatever makes the writer fail, the old file must survive, and the copy written beside it
    // goes: here every write beyond a few bytes fails.
    const fs::path p = dir / "game.qgf";
    std::ofstream(p) << "previous record";
    doc.PlayMove(3, 3, 2, -1);
    bool saved;
    {
        FileSizeLimit writesFail;
        saved = doc.OnSaveDocument(p.string());
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "无法保存.");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFile(p), "previous record");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The file names in a folder, links marked "->".
std::set<std::string> Listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string() +
                     (entry.is_symlink() ? " -> " + fs::read_symlink(entry.path()).string() : ""));
    return names;
}

TEST_F(Document, SavingOverASymbolicLinkWritesTheFileItPointsTo)
{
    fs::create_directory(dir / "records");
    std::ofstream(dir / "records" / "real.sgf") << "old record";
    fs::create_symlink("records/real.sgf", dir / "game.sgf");    // relative to the link's folder
    fs::create_symlink(dir / "game.sgf", dir / "chain.sgf");      // a link to a link
    fs::create_symlink("missing.sgf", dir / "dangling.sgf");      // to no file yet
    doc.m_header.m_sgfFormat = true;
    doc.PlayMove(3, 3, 2, -1);
    for (const char* name : {"game.sgf", "chain.sgf"}) {
        SCOPED_TRACE(name);
        std::ofstream(dir / "records" / "real.sgf") << "old record";
        ASSERT_TRUE(doc.OnSaveDocument((dir / name).string()));
        EXPECT_EQ(ReadFile(dir / "records" / "real.sgf").rfind("(;GM[1]", 0), 0u);
    }
    ASSERT_TRUE(doc.OnSaveDocument((dir / "dangling.sgf").string()));
    EXPECT_EQ(ReadFile(dir / "missing.sgf").rfind("(;GM[1]", 0), 0u);
    // The links stay links, and nothing else is left beside them.
    EXPECT_EQ(Listing(dir), (std::set<std::string>{"records", "game.sgf -> records/real.sgf",
                                                   "chain.sgf -> " + (dir / "game.sgf").string(),
                                                   "dangling.sgf -> missing.sgf", "missing.sgf"}));
    EXPECT_EQ(Listing(dir / "records"), std::set<std::string>{"real.sgf"});
    // A loop of links is no file: the save fails.
    fs::create_symlink("loop-b.sgf", dir / "loop-a.sgf");
    fs::create_symlink("loop-a.sgf", dir / "loop-b.sgf");
    EXPECT_FALSE(doc.OnSaveDocument((dir / "loop-a.sgf").string()));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "无法保存.");
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a.sgf"));
}

TEST_F(Document, AnExistingPartFileIsNeverWrittenThrough)
{
    // Someone left a link under the name a save once wrote beside the record.
    std::ofstream(dir / "victim.txt") << "keep me";
    fs::create_symlink(dir / "victim.txt", dir / "game.sgf.part");
    std::ofstream(dir / "game.sgf") << "old record";
    doc.m_header.m_sgfFormat = true;
    doc.PlayMove(3, 3, 2, -1);
    ASSERT_TRUE(doc.OnSaveDocument((dir / "game.sgf").string()));
    EXPECT_EQ(ReadFile(dir / "victim.txt"), "keep me");
    EXPECT_EQ(ReadFile(dir / "game.sgf").rfind("(;GM[1]", 0), 0u);
    EXPECT_EQ(Listing(dir), (std::set<std::string>{"victim.txt", "game.sgf", "game.sgf.part -> " +
                                                                                 (dir / "victim.txt").string()}));
}

TEST_F(Document, SavingKeepsTheRecordsPermissions)
{
    struct Umask {
        mode_t before = ::umask(022);
        ~Umask() { ::umask(before); }
    } umask022;
    doc.PlayMove(3, 3, 2, -1);
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0604)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const fs::path p = dir / "game.qgf";
        fs::remove(p);
        std::ofstream(p) << "old record";
        fs::permissions(p, mode);
        ASSERT_TRUE(doc.OnSaveDocument(p.string()));
        EXPECT_NE(ReadFile(p), "old record");
        EXPECT_EQ(fs::status(p).permissions(), mode);
    }
    // A new record gets what any new file gets.
    ASSERT_TRUE(doc.OnSaveDocument((dir / "new.qgf").string()));
    EXPECT_EQ(fs::status(dir / "new.qgf").permissions(), fs::perms(0644));
}

// The exclusive creation of a save's temporary among the operations a save made.
const FileOperation* ExclusiveCreate(const std::vector<FileOperation>& operations)
{
    for (const FileOperation& op : operations)
        if (op.call == "open" && (op.flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL) && op.fd >= 0)
            return &op;
    return nullptr;
}

TEST_F(Document, EveryNameTheFolderTakesSaves)
{
    // The temporary beside the record adds to its name: at the folder's limit on names (255
    // bytes) that part is cut, never the save refused.
    std::string chinese80;
    for (int i = 0; i < 80; ++i)
        chinese80 += "棋";
    const std::string chinese83 = chinese80 + "黑白子";
    const std::string names[] = {
        std::string(234, 'a') + ".sgf", // 238 bytes
        std::string(251, 'a') + ".sgf", // 255
        chinese80 + ".sgf",             // 244
        chinese83 + "xx.sgf",           // 255
        "x" + chinese83 + "x.sgf",      // 255, the cut falls inside a character
    };
    doc.m_header.m_sgfFormat = true;
    doc.PlayMove(3, 3, 2, -1);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* save : {"new record", "over it"}) {
            SCOPED_TRACE(save);
            std::vector<FileOperation> operations;
            {
                FileOperationLog log;
                ASSERT_TRUE(doc.OnSaveDocument((dir / name).string()));
                operations = log.Operations();
            }
            EXPECT_EQ(ReadFile(dir / name).rfind("(;GM[1]", 0), 0u);
            EXPECT_EQ(Listing(dir), std::set<std::string>{name});
            // The temporary was beside the record, its name whole characters.
            const FileOperation* created = ExclusiveCreate(operations);
            ASSERT_NE(created, nullptr);
            const fs::path temporary(created->path);
            EXPECT_EQ(temporary.parent_path(), dir);
            EXPECT_LE(temporary.filename().string().size(), 255u);
            EXPECT_TRUE(IsValidUtf8(temporary.filename().string()));
        }
    }
}

TEST_F(Document, ASaveWritesThroughTheDescriptorItCreatedExclusively)
{
    // Opened again by name, the temporary could be somebody else's file by then.
    std::ofstream(dir / "game.sgf") << "old record";
    doc.m_header.m_sgfFormat = true;
    doc.PlayMove(3, 3, 2, -1);
    std::vector<FileOperation> operations;
    {
        FileOperationLog log;
        ASSERT_TRUE(doc.OnSaveDocument((dir / "game.sgf").string()));
        operations = log.Operations();
    }
    std::vector<const FileOperation*> opened; // the files in the folder
    for (const FileOperation& op : operations)
        if (op.call == "open" && fs::path(op.path).parent_path() == dir)
            opened.push_back(&op);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], ExclusiveCreate(operations));
    // Every byte of the record went through that descriptor before it was closed, and the file
    // renamed is that one.
    const int fd = opened[0]->fd;
    long long written = 0;
    bool closed = false;
    for (const FileOperation* op = opened[0] + 1; op != operations.data() + operations.size() && !closed; ++op) {
        if (op->call == "write" && op->fd == fd && op->result > 0)
            written += op->result;
        closed = op->call == "close" && op->fd == fd;
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(written, static_cast<long long>(fs::file_size(dir / "game.sgf")));
    const auto renamed = std::find_if(operations.begin(), operations.end(),
                                      [](const FileOperation& op) { return op.call == "rename"; });
    ASSERT_NE(renamed, operations.end());
    EXPECT_EQ(renamed->path, opened[0]->path);
    EXPECT_EQ(fs::path(renamed->to), dir / "game.sgf");
}

TEST_F(Document, ASaveReachesTheDiskBeforeTheRenameAndTheFolderAfterIt)
{
    // After a power loss the record is the old one or the new one, never an empty file: the
    // temporary is synchronised before it replaces the record, and the record's folder (the
    // folder of the file a link leads to) after.
    fs::create_directory(dir / "records");
    std::ofstream(dir / "records" / "real.qgf") << "old record";
    fs::create_symlink("records/real.qgf", dir / "game.qgf");
    doc.PlayMove(3, 3, 2, -1);
    std::vector<FileOperation> operations;
    {
        FileOperationLog log;
        ASSERT_TRUE(doc.OnSaveDocument((dir / "game.qgf").string()));
        operations = log.Operations();
    }
    const FileOperation* created = ExclusiveCreate(operations);
    ASSERT_NE(created, nullptr);
    const auto at = [&](const FileOperation* op) { return op - operations.data(); };
    const auto find = [&](long from, const std::function<bool(const FileOperation&)>& what) -> long {
        for (long i = from; i < static_cast<long>(operations.size()); ++i)
            if (what(operations[i]))
                return i;
        return -1;
    };
    const long lastWrite = [&] {
        long last = -1;
        for (long i = at(created); i >= 0 && i < static_cast<long>(operations.size()); ++i)
            if (operations[i].call == "write" && operations[i].fd == created->fd)
                last = i;
        return last;
    }();
    const long synced = find(std::max(lastWrite, static_cast<long>(at(created))), [&](const FileOperation& op) {
        return op.call == "fsync" && op.fd == created->fd && op.result == 0;
    });
    EXPECT_NE(synced, -1);
    const long renamed = find(0, [](const FileOperation& op) { return op.call == "rename" && op.result == 0; });
    ASSERT_NE(renamed, -1);
    EXPECT_TRUE(fs::equivalent(operations[renamed].to, dir / "records" / "real.qgf"));
    EXPECT_LT(synced, renamed);
    const long folderOpened = find(renamed, [&](const FileOperation& op) {
        return op.call == "open" && (op.flags & O_DIRECTORY) && op.fd >= 0 &&
               fs::equivalent(op.path, dir / "records");
    });
    ASSERT_NE(folderOpened, -1);
    EXPECT_NE(find(folderOpened, [&](const FileOperation& op) {
                  return op.call == "fsync" && op.fd == operations[folderOpened].fd && op.result == 0;
              }),
              -1);
    EXPECT_TRUE(fs::is_symlink(dir / "game.qgf"));
}

TEST_F(Document, AReadOnlyRecordIsNotReplaced)
{
    std::ofstream(dir / "game.qgf") << "old record";
    fs::permissions(dir / "game.qgf", fs::perms(0444));
    fs::create_symlink("game.qgf", dir / "link.qgf");
    doc.PlayMove(3, 3, 2, -1);
    for (const char* name : {"game.qgf", "link.qgf"}) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        EXPECT_FALSE(doc.OnSaveDocument((dir / name).string()));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "无法保存.");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(ReadFile(dir / "game.qgf"), "old record");
        EXPECT_EQ(fs::status(dir / "game.qgf").permissions(), fs::perms(0444));
    }
    EXPECT_EQ(Listing(dir), (std::set<std::string>{"game.qgf", "link.qgf -> game.qgf"}));
}

TEST_F(Document, SaveAsProposesTheNameWithoutExtensionAndTheFormatsFilter)
{
    struct Case {
        const char* pathName;
        bool sgf;
        const char* proposed;
        int filter;
    } cases[] = {{"", false, "", 1}, {"", true, "", 2}, {"/r/game.SGF", true, "/r/game", 2},
                 {"/r/game.qgf", false, "/r/game", 1}, {"/r/game.txt", false, "/r/game.txt", 1}};
    for (const Case& c : cases) {
        dialog.asked.clear();
        doc.OnNewDocument();
        if (*c.pathName)
            doc.SetPathName(c.pathName);
        doc.m_header.m_sgfFormat = c.sgf;
        EXPECT_FALSE(doc.DoSave(nullptr, true)); // cancelled
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(dialog.asked[0].path, c.proposed) << c.pathName;
        EXPECT_EQ(dialog.asked[0].filterIndex, c.filter) << c.pathName;
        EXPECT_EQ(dialog.asked[0].titleId, 61441);
        EXPECT_EQ(dialog.asked[0].flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
        EXPECT_FALSE(dialog.asked[0].open);
        EXPECT_EQ(doc.m_header.m_sgfFormat, c.sgf);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Document, SaveAsTakesTheFormatFromTheNameOrTheFilter)
{
    struct Case {
        const char* chosen;
        int filter;
        bool startSgf;
        bool sgf;
    } cases[] = {
        {"a", 2, false, true},       {"a.qgf", 2, false, false}, {"a.SGF", 1, false, true},
        {"a.txt", 1, true, false},   {"a.Qgf", 2, true, false},  {"a", 1, true, false},
    };
    for (const Case& c : cases) {
        doc.OnNewDocument();
        doc.m_header.m_sgfFormat = c.startSgf;
        const std::string path = (dir / c.chosen).string();
        dialog.answers.push_back({true, path, c.filter});
        EXPECT_TRUE(doc.DoSave(nullptr, true));
        EXPECT_EQ(doc.m_header.m_sgfFormat, c.sgf) << c.chosen << " " << c.filter;
        EXPECT_EQ(doc.GetPathName(), path);
        // The file holds the chosen format, whatever its name says.
        EXPECT_EQ(ReadFile(path).rfind(c.sgf ? "(;" : "<?xml", 0), 0u) << c.chosen;
    }
}

TEST_F(Document, SaveAgainUnderTheSamePathKeepsTheFormatForAnUnknownExtension)
{
    const std::string path = (dir / "record.dat").string();
    doc.SetPathName(path);
    doc.m_header.m_sgfFormat = true;
    dialog.answers.push_back({true, path, 1});
    doc.DoSave(nullptr, true);
    EXPECT_TRUE(doc.m_header.m_sgfFormat);
    doc.DoSave(path.c_str(), true); // no dialog at all
    EXPECT_TRUE(doc.m_header.m_sgfFormat);
    EXPECT_EQ(dialog.asked.size(), 1u);
}

TEST_F(Document, SaveModifiedAsksAndFollowsTheAnswer)
{
    EXPECT_TRUE(doc.SaveModified()); // not modified: no question
    EXPECT_TRUE(messages.shown.empty());

    doc.SetModifiedFlag(true);
    messages.answers = {IDNO, IDCANCEL, IDYES};
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_FALSE(doc.SaveModified()); // Yes, then the name dialog is cancelled
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, "是否保存?");
    EXPECT_EQ(messages.shown[0].style & 0xF, static_cast<unsigned>(MB_YESNOCANCEL));
    EXPECT_EQ(dialog.asked.size(), 1u);

    doc.SetPathName((dir / "old.qgf").string());
    EXPECT_EQ(host.title, "old.qgf");
    messages.answers = {IDYES};
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(messages.shown[3].text, "Save changes to old.qgf?");
    EXPECT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(dialog.asked.size(), 1u); // saved under its own name, no dialog
    EXPECT_TRUE(fs::exists(dir / "old.qgf"));
    EXPECT_FALSE(doc.IsModified());

    // A save that fails answers false and leaves the record modified.
    doc.SetModifiedFlag(true);
    messages.answers = {IDYES};
    {
        FileSizeLimit writesFail;
        EXPECT_FALSE(doc.SaveModified());
    }
    EXPECT_EQ(messages.shown.back().text, "无法保存.");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Document, ClosingDuringARatedGameAsksToResign)
{
    doc.m_ratedGame = true;
    doc.SetModifiedFlag(true);
    messages.answers = {IDNO, IDYES};
    EXPECT_FALSE(doc.CanCloseFrame());
    EXPECT_TRUE(host.postedCommands.empty());
    EXPECT_FALSE(doc.CanCloseFrame());
    EXPECT_EQ(host.postedCommands, std::vector<int>{ID_GAME_RESIGN_AND_CLOSE});
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "你投降了?");
    EXPECT_EQ(messages.shown[0].style & 0xF, static_cast<unsigned>(MB_YESNO));

    doc.m_ratedGame = false;
    host.otherFrame = true;
    EXPECT_TRUE(doc.CanCloseFrame());
    host.otherFrame = false;
    messages.answers = {IDNO};
    EXPECT_TRUE(doc.CanCloseFrame());
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(doc.CanCloseFrame());
}

namespace {
// Notes, for every box, whether the document's wait cursor was still up when it was shown.
class CursorCheckingMessages final : public IMessageBox {
public:
    explicit CursorCheckingMessages(const CMemoryDocumentHost& host) : m_host(host) {}
    std::vector<std::string> shownUnderWaitCursor;
    std::vector<std::string> shown;
    int answer = IDOK;
    int Show(const std::string& text, unsigned) override
    {
        shown.push_back(text);
        if (m_host.waitCursorDepth != 0)
            shownUnderWaitCursor.push_back(text);
        return answer;
    }

private:
    const CMemoryDocumentHost& m_host;
};
} // namespace

// The wait cursor ends before any failure is reported: no box comes up under a busy cursor.
TEST_F(Document, FailuresAreReportedAfterTheWaitCursor)
{
    CursorCheckingMessages checked(host);
    CQueltoDoc d{CModelServices{&engine, &checked, &dialog, &system, &host}};
    d.OnNewDocument();
    const std::string junk = (dir / "junk.sgf").string();
    std::ofstream(junk) << "this is no game record";
    const std::string unwritable = (dir / "missing-folder" / "game.qgf").string();
    struct Case {
        const char* name;
        std::function<bool()> run;
        const char* message;
    };
    const Case cases[] = {
        {"save", [&] { return d.DoSave(unwritable.c_str(), true); }, "无法保存."},
        {"save as",
         [&] {
             dialog.answers.push_back({true, unwritable, 1});
             return d.DoSave(nullptr, true);
         },
         "无法保存."},
        {"save on the way out",
         [&] {
             d.SetPathName(unwritable);
             d.SetModifiedFlag(true);
             checked.answer = IDYES;
             const bool ok = d.SaveModified();
             checked.answer = IDOK;
             return ok;
         },
         "无法保存."},
        {"open a missing file", [&] { return d.OnOpenDocument((dir / "missing.qgf").string()); }, "无法打开."},
        {"open no record", [&] { return d.OnOpenDocument(junk); }, "无法打开."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checked.shown.clear();
        EXPECT_FALSE(c.run());
        ASSERT_FALSE(checked.shown.empty());
        EXPECT_EQ(checked.shown.back(), c.message);
        EXPECT_TRUE(checked.shownUnderWaitCursor.empty());
        EXPECT_EQ(host.waitCursorDepth, 0);
        checked.shownUnderWaitCursor.clear();
    }
}
