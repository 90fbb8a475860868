// Our records against other programs: GNU Go must reach the same final position from every
// SGF file we write, sgf2dg must typeset it, and every record of the test corpus must load in
// ours with the position GNU Go reports.
#include "EngineBoard.h"
#include "RecordFixture.h"
#include "ReferenceGo.h"

#include "TuqEngine.h"

#include <chrono>
#include <random>

#ifndef QUELTO_SOURCE_DIR
// When the build does not define QUELTO_SOURCE_DIR, it is the working directory, so CorpusArchive
// then looks for ./../shared/corpus relative to wherever the tests run.
#define QUELTO_SOURCE_DIR "."
#endif

namespace {

// A real CTuqEngine sits behind a CQueltoDoc whose other services are scripted or in memory.
// Google Test builds a new fixture object for each test, so each test gets its own engine,
// document and scratch folder.
class RealEngineRecords : public ::testing::Test {
protected:
    // The function-local flag outlives the suite, so CTuqEngine::Initialize runs at most once per
    // process even if this setup is entered again.
    static void SetUpTestSuite() {
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
    }
    void SetUp() override { doc.OnNewDocument(); }

    // Renders the engine's current position at the document's board size. This is the text that
    // BoardText of GNU Go's boards must equal.
    std::string OurBoard() { return EngineBoardText(engine, doc.m_header.m_boardSize); }

    // A point whose four neighbours are empty: a stone set there captures nothing and lives.
    bool Isolated(int x, int y) {
        // A neighbour off the board counts as empty, so a corner point needs only its two on-board
        // neighbours empty. The point itself must be empty too.
        const int size = doc.m_header.m_boardSize;
        if (engine.GetBoardColor(x, y) != 0)
            return false;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            int nx = x + dx[k], ny = y + dy[k];
            if (nx >= 0 && ny >= 0 && nx < size && ny < size && engine.GetBoardColor(nx, ny) != 0)
                return false;
        }
        return true;
    }

    // A random game of legal moves with captures, passes, set-up stones, comments and
    // variations whose selected child is not always the first.
    void BuildRandomRecord(int size, int moves, unsigned seed) {
        // The seed fixes the whole record, so a failing rN.sgf can be rebuilt from its N.
        std::mt19937 rng(seed);
        doc.OnNewDocument();
        doc.m_header.m_boardSize = size;
        // Komi is always a half point from 0.5 to 7.5. For example, rng() % 8 == 6 gives 6.5.
        doc.m_header.m_komi = 0.5f + rng() % 8;
        engine.SetBoardSize(size);
        engine.ClearBoard();
        // Up to three set-up stones go on the root. A draw that lands on or beside a stone is
        // dropped rather than redrawn.
        for (int i = rng() % 4; i > 0; --i) {
            int x = rng() % size, y = rng() % size;
            if (Isolated(x, y)) {
                const int colour = 1 + rng() % 2;
                engine.Play(x, y, colour);
                doc.m_pRoot->m_setupStones.push_back({x, y, colour});
            }
        }
        if (rng() % 2)
            doc.m_pRoot->m_comment = "start [x] \\ y]";
        CQueltoNode* node = doc.m_pRoot;
        // The main line starts with colour 2 and alternates through 3 - colour: 2, 1, 2, and so
        // on.
        int colour = 2;
        for (int i = 0; i < moves; ++i) {
            int x = -1, y = -1;
            // About one move in forty is a pass outright. Otherwise up to 60 random points are
            // tried, and if none is legal, x stays -1 and the move is a pass as well.
            if (rng() % 40 != 0) {
                for (int tries = 0; tries < 60; ++tries) {
                    int px = rng() % size, py = rng() % size;
                    if (engine.IsLegal(px, py, colour)) {
                        x = px;
                        y = py;
                        break;
                    }
                }
            }
            // About one node in eight gets a sibling variation. An illegal point or the main
            // move's own point turns it into a pass. When the main move is also a pass (x == y ==
            // -1), nothing is added, so no two children are the same move.
            if (rng() % 8 == 0) {
                // A variation beside the line: another legal point or a pass, not followed.
                int vx = rng() % size, vy = rng() % size;
                if (!engine.IsLegal(vx, vy, colour) || (vx == x && vy == y))
                    vx = vy = -1;
                if (vx != x || vy != y)
                    AddNode(node, vx, vy, colour);
            }
            // The engine follows only the main line. The variation is recorded but never played,
            // so the engine's position is what loading the selected line must give.
            if (x >= 0)
                engine.Play(x, y, colour);
            else
                engine.Pass(colour);
            // About one comment in ten holds brackets, a backslash and a line break, which the SGF
            // writer has to escape.
            CQueltoNode* next = AddNode(node, x, y, colour, 0, -1, rng() % 10 == 0 ? "c]o\\m[ment\n2" : "");
            // With a variation present, half the time the main move is swapped to the front and
            // selected as child 0. Otherwise the last child, the move just added, is selected.
            // Either way the selected child is the move that was played.
            if (node->m_children.size() > 1 && rng() % 2) {
                std::swap(node->m_children.front(), node->m_children.back());
                node->m_selectedChild = 0;
            } else {
                node->m_selectedChild = static_cast<int>(node->m_children.size()) - 1;
            }
            // About one node in fifteen also gets a set-up stone. It is played into the engine at
            // once, so the engine stays in step with what the file will load to.
            if (rng() % 15 == 0) {
                int sx = rng() % size, sy = rng() % size;
                if (Isolated(sx, sy)) {
                    const int c = 1 + rng() % 2;
                    engine.Play(sx, sy, c);
                    next->m_setupStones.push_back({sx, sy, c});
                }
            }
            node = next;
            colour = 3 - colour;
        }
    }

    // Members are constructed in declaration order, so every service the document's CModelServices
    // points at already exists when doc is built.
    CTuqEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};
    ScratchFolder folder;
};

// Eight sizes times three seeds give 24 random records from seeds 1 to 24, plus the rich record.
// The {19, 0} case holds only root set-up stones and perhaps a comment.
TEST_F(RealEngineRecords, GnuGoReadsOurSgfToTheSamePositionAndSgf2dgTypesetsIt) {
    if (!FindGnuGo())
        GTEST_SKIP() << "GNU Go is not installed (Debian package gnugo)";
    const bool haveSgf2dg = std::filesystem::exists("/usr/bin/sgf2dg");
    struct Case {
        int size, moves;
    } cases[] = {{19, 250}, {19, 400}, {13, 160}, {9, 120}, {9, 300}, {7, 60}, {5, 40}, {19, 0}};
    std::vector<std::string> files;
    std::vector<int> sizes;
    std::vector<std::string> ours;
    unsigned seed = 1;
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k, ++seed) {
            BuildRandomRecord(c.size, c.moves, seed);
            const std::string path = folder / ("r" + std::to_string(seed) + ".sgf");
            ASSERT_TRUE(doc.SaveSgf(path));
            // The record is reopened before OurBoard is read, so the position compared is the one
            // our loader makes of the saved file, not the one built in memory.
            ASSERT_TRUE(doc.OnOpenDocument(path));
            files.push_back(path);
            sizes.push_back(c.size);
            ours.push_back(OurBoard());
            if (haveSgf2dg) {
                // sgf2dg writes a .tex file beside the record with its output discarded. Only the
                // exit status is checked.
                const std::string command = "sgf2dg -o " + ShellQuote(path + ".tex") + " " + ShellQuote(path) +
                                            " > /dev/null 2>&1";
                EXPECT_EQ(std::system(command.c_str()), 0) << "sgf2dg refused " << path;
            }
        }
    }
    // The rich record too: markup, Chinese, variations selected in the middle.
    BuildRichRecord(doc);
    files.push_back(folder / "rich.sgf");
    ASSERT_TRUE(doc.SaveSgf(files.back()));
    ASSERT_TRUE(doc.OnOpenDocument(files.back()));
    sizes.push_back(19);
    ours.push_back(OurBoard());

    // All files go to GNU Go in one call, and the boards it returns are indexed like files. An
    // empty board means it refused that file.
    std::vector<StoneBoard> theirs = GnuGoFinalPositions(files, sizes, folder.path().string());
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_FALSE(theirs[i].empty()) << "GNU Go refused " << files[i];
        EXPECT_EQ(BoardText(theirs[i], sizes[i]), ours[i]) << files[i];
    }
}

// Forms other programs write: a move in the root node, compressed set-up lists, nodes with only a
// comment or set-up stones. GNU Go must reach our position from the file, and from our copy of it.
TEST_F(RealEngineRecords, GnuGoReadsOtherProgramsFormsAsWeDo) {
    if (!FindGnuGo())
        GTEST_SKIP() << "GNU Go is not installed (Debian package gnugo)";
    const struct {
        int size;
        const char* text;
    } cases[] = {
        {19, "(;FF[4]GM[1]SZ[19]B[pd];W[dp];B[pp])"},
        {19, "(;FF[4]GM[1]SZ[19]AB[aa:cc][pp]AW[dd:ed];B[qd];W[dq])"},
        {9, "(;FF[4]GM[1]SZ[9];B[ee];C[just a comment];W[cc];AB[gg:hh];B[cg])"},
        {13, "(;FF[4]GM[1]SZ[13]HA[2]AB[dd][jj]KM[0.5]W[gg];B[dj];AW[aa:bm];B[mm])"},
    };
    std::vector<std::string> files;
    std::vector<int> sizes;
    std::vector<std::string> ours;
    int n = 0;
    // Each text is opened and then saved by us. Both the original and our copy are paired with the
    // position loaded from the original, since saving does not move the engine.
    for (const auto& c : cases) {
        const std::string theirs = folder / ("theirs" + std::to_string(n) + ".sgf");
        const std::string saved = folder / ("ours" + std::to_string(n++) + ".sgf");
        WriteBytes(theirs, c.text);
        ASSERT_TRUE(doc.OnOpenDocument(theirs)) << c.text;
        ASSERT_TRUE(doc.SaveSgf(saved));
        for (const std::string& file : {theirs, saved}) {
            files.push_back(file);
            sizes.push_back(c.size);
            ours.push_back(OurBoard());
        }
    }
    const std::vector<StoneBoard> gnugo = GnuGoFinalPositions(files, sizes, folder.path().string());
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_FALSE(gnugo[i].empty()) << "GNU Go refused " << files[i];
        // On a mismatch the file's bytes are printed, since these records are short.
        EXPECT_EQ(BoardText(gnugo[i], sizes[i]), ours[i]) << ReadBytes(files[i]);
    }
}

TEST_F(RealEngineRecords, AHundredThousandMoveRecordLoadsIntoTheEngine) {
    std::string text = "(;SZ[19]";
    unsigned p = 0;
    // p steps by 97 modulo 361, and 97 shares no factor with 361, so p visits every point before
    // repeating. The first move is p = 97: column 97 % 19 = 2 gives 'c', row 97 / 19 = 5 gives
    // 'f', so it is B[cf].
    for (int i = 0; i < 100000; ++i) {
        p = (p + 97) % 361;
        text += (i % 2 ? ";W[" : ";B[") + std::string{static_cast<char>('a' + p % 19), static_cast<char>('a' + p / 19)} +
                "]";
    }
    ASSERT_TRUE(doc.LoadSgfText(text + ")"));
    // Loading leaves the document at the end of the main line, so GoBack has a move to undo and
    // GoToStart returns to move 0.
    EXPECT_EQ(doc.m_moveNumber, 100000);
    EXPECT_TRUE(doc.GoBack());
    EXPECT_TRUE(doc.GoToStart());
    EXPECT_EQ(doc.m_moveNumber, 0);
}

// The corpus lives beside the repository (../shared/corpus) and is never copied into it.
std::string CorpusArchive() {
    // A directory from QUELTO_CORPUS_DIR is tried first, then the sibling of the source tree. The
    // first that exists wins, and an empty string leads the test to skip.
    std::vector<std::filesystem::path> candidates;
    if (const char* dir = std::getenv("QUELTO_CORPUS_DIR"))
        candidates.push_back(std::filesystem::path(dir) / "test-2011-01.tar.xz");
    candidates.push_back(std::filesystem::path(QUELTO_SOURCE_DIR) / ".." / "shared" / "corpus" / "test-2011-01.tar.xz");
    for (const auto& p : candidates)
        if (std::filesystem::exists(p))
            return p.string();
    return {};
}

TEST_F(RealEngineRecords, CorpusRecordsLoadToTheFinalPositionGnuGoReports) {
    const std::string archive = CorpusArchive();
    if (archive.empty())
        GTEST_SKIP() << "corpus archive ../shared/corpus/test-2011-01.tar.xz not found beside the repository";
    if (!FindGnuGo())
        GTEST_SKIP() << "GNU Go is not installed (Debian package gnugo)";
    const std::string unpack = "tar -C " + ShellQuote(folder.path().string()) + " -xJf " + ShellQuote(archive);
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        if (entry.path().extension() == ".sgf")
            files.push_back(entry.path().string());
    // Sorting fixes the order independently of directory iteration, so the tenth-record sample and
    // the every-twentieth resave pick the same files on each run.
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 1000u);
#ifdef TUQ_SANITIZED
    // Sanitized builds take every tenth record.
    std::vector<std::string> sample;
    // The sample keeps indices 0, 10, 20 and so on. The every-twentieth rule below then counts
    // within the sample.
    for (size_t i = 0; i < files.size(); i += 10)
        sample.push_back(files[i]);
    files.swap(sample);
#endif
    std::vector<int> sizes(files.size(), 19);
    const std::vector<StoneBoard> theirs = GnuGoFinalPositions(files, sizes, folder.path().string());
    int compared = 0;
    // Every twentieth record is saved by us again and read by GNU Go too.
    std::vector<std::string> saved;
    std::vector<std::string> savedBoards;
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(doc.OnOpenDocument(files[i])) << files[i];
        ASSERT_EQ(doc.m_header.m_boardSize, 19) << files[i];
        ASSERT_FALSE(theirs[i].empty()) << "GNU Go refused " << files[i];
        EXPECT_EQ(OurBoard(), BoardText(theirs[i], 19)) << files[i];
        ++compared;
        // Records 0, 20, 40 and so on are saved again, each with the board as loaded, for a second
        // GNU Go pass.
        if (i % 20 == 0) {
            saved.push_back(folder / ("ours-" + std::to_string(i) + ".sgf"));
            ASSERT_TRUE(doc.SaveSgf(saved.back()));
            savedBoards.push_back(OurBoard());
        }
    }
    // GNU Go must reach from our copy the same position we had when we saved it.
    const std::vector<StoneBoard> again =
        GnuGoFinalPositions(saved, std::vector<int>(saved.size(), 19), folder.path().string());
    for (size_t i = 0; i < saved.size(); ++i) {
        ASSERT_FALSE(again[i].empty()) << "GNU Go refused " << saved[i];
        EXPECT_EQ(BoardText(again[i], 19), savedBoards[i]) << saved[i];
    }
    std::printf("compared %d corpus records with GNU Go, %zu of them saved again by us\n", compared, saved.size());
}

}  // namespace
