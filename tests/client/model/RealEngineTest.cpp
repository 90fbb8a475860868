// The model against the real engine: whatever is done to the record, the engine holds the
// position of the current node.
#include "DocumentHost.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"
#include "TuqEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

class RealEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
    }

    CTuqEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};

    using Board = std::vector<int>;

    Board EngineBoard()
    {
        Board b;
        for (int y = 0; y < doc.m_boardSize; ++y)
            for (int x = 0; x < doc.m_boardSize; ++x)
                b.push_back(engine.GetBoardColor(x, y));
        return b;
    }

    std::vector<CQueltoNode*> Path() const
    {
        std::vector<CQueltoNode*> path;
        for (CQueltoNode* n = doc.m_pCurrent; n; n = n->m_pParent)
            path.insert(path.begin(), n);
        return path;
    }

    // A node's set-up stones as a record means them: a stone on a point of the other colour, the
    // first the list names there, replaces it before any is placed.
    void PlaySetup(const std::vector<CQueltoStoneInfo>& stones)
    {
        bool named[19][19] = {};
        for (const CQueltoStoneInfo& s : stones) {
            if (!doc.IsOnBoard(s.x, s.y) || named[s.y][s.x])
                continue;
            named[s.y][s.x] = true;
            const int held = engine.GetBoardColor(s.x, s.y);
            if ((s.colour == 1 || s.colour == 2) && (held == 1 || held == 2) && held != s.colour)
                engine.Play(s.x, s.y, 0);
        }
        for (const CQueltoStoneInfo& s : stones)
            engine.Play(s.x, s.y, s.colour);
    }

    // Checks the document against a replay of its path from an empty board, which leaves the
    // engine in the same position the document expects.
    void CheckInvariants(const std::string& after)
    {
        SCOPED_TRACE(after);
        const std::vector<CQueltoNode*> path = Path();
        ASSERT_EQ(path.front(), doc.m_pRoot);
        ASSERT_EQ(doc.m_moveNumber, static_cast<int>(path.size()) - 1);

        int numbers[19][19] = {};
        for (size_t i = 0; i < path.size(); ++i) {
            const CQueltoNode* n = path[i];
            if (doc.IsOnBoard(n->m_moveX, n->m_moveY))
                numbers[n->m_moveY][n->m_moveX] = static_cast<int>(i);
            for (const CQueltoStoneInfo& s : n->m_setupStones)
                if (doc.IsOnBoard(s.x, s.y))
                    numbers[s.y][s.x] = 0;
        }
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 19; ++x)
                ASSERT_EQ(doc.m_pathNumber[y][x], numbers[y][x]) << x << "," << y;

        if (doc.m_moveNumber > 0) {
            ASSERT_EQ(doc.m_lastMoveX, doc.m_pCurrent->m_moveX);
            ASSERT_EQ(doc.m_lastMoveY, doc.m_pCurrent->m_moveY);
            ASSERT_EQ(doc.m_lastMoveColour, doc.m_pCurrent->m_colour);
        }
        const CClockState black = doc.m_blackClock, white = doc.m_whiteClock;
        doc.UpdateClocks();
        ASSERT_EQ(black.usedSeconds, doc.m_blackClock.usedSeconds);
        ASSERT_EQ(white.usedSeconds, doc.m_whiteClock.usedSeconds);
        ASSERT_EQ(black.leftSeconds, doc.m_blackClock.leftSeconds);
        ASSERT_EQ(white.periodsLeft, doc.m_whiteClock.periodsLeft);

        const Board actual = EngineBoard();
        engine.ClearBoard();
        PlaySetup(doc.m_pRoot->m_setupStones);
        for (size_t i = 1; i < path.size(); ++i) {
            const CQueltoNode* n = path[i];
            const int before = engine.GetHistorySize();
            const bool coloured = n->m_colour == 1 || n->m_colour == 2;
            if (n->IsPass() && coloured)
                engine.Pass(n->m_colour);
            else if (coloured)
                engine.Play(n->m_moveX, n->m_moveY, n->m_colour);
            PlaySetup(n->m_setupStones);
            ASSERT_EQ(engine.GetHistorySize() - before, n->m_engineStones) << "node at depth " << i;
        }
        ASSERT_EQ(EngineBoard(), actual);
    }

    void RandomWalk(unsigned seed, int size, int handicap, PlayerKind white, int steps)
    {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        doc.OnNewDocument();
        doc.NewGame(size, 6.5f, handicap);
        doc.m_whiteKind = white;
        doc.m_clockOn = true;
        doc.m_mainTime = 20;
        doc.m_byoyomiPeriod = 5;
        doc.m_byoyomiPeriods = 3;
        doc.UpdateClocks(); // as starting a game does
        CheckInvariants("NewGame");
        for (int step = 0; step < steps && !HasFatalFailure(); ++step) {
            const int op = pick(100);
            std::string name;
            doc.m_turnElapsed = static_cast<uint32_t>(pick(9000));
            if (op < 40) {
                int colour = pick(5) == 0 ? 3 - engine.GetNextColor() : engine.GetNextColor();
                int x = pick(size), y = pick(size);
                name = "PlayMove " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour);
                doc.PlayMove(x, y, colour, pick(100));
            } else if (op < 45) {
                name = "PlayPass";
                doc.PlayPass(engine.GetNextColor());
            } else if (op < 53) {
                int x = pick(size), y = pick(size), colour = pick(3);
                name = "AddSetupStone " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour);
                doc.AddSetupStone(x, y, colour);
            } else if (op < 61) {
                name = "TakeBack";
                doc.TakeBack();
            } else if (op < 65) {
                name = "DeleteCurrentNode";
                doc.DeleteCurrentNode();
            } else if (op < 68) {
                name = "DeleteChildren";
                doc.DeleteChildren();
            } else if (op < 78) {
                name = "GoBack";
                doc.GoBack();
            } else if (op < 86) {
                name = "GoForward";
                doc.GoForward();
            } else if (op < 89) {
                name = "GoToStart";
                doc.GoToStart();
            } else if (op < 94) {
                int n = pick(doc.m_moveNumber + 4);
                name = "GoToMove " + std::to_string(n);
                doc.GoToMove(n);
            } else if (op < 97) {
                name = "NextVariation";
                doc.NextVariation();
            } else {
                name = "PrevVariation";
                doc.PrevVariation();
            }
            CheckInvariants("step " + std::to_string(step) + ": " + name);
        }
    }
};

TEST_F(RealEngine, RandomEditsKeepTheEngineOnTheCurrentNode)
{
    struct Case {
        unsigned seed;
        int size, handicap;
        PlayerKind white;
    } cases[] = {
        {1, 9, 0, PLAYER_HUMAN},    {2, 9, 0, PLAYER_COMPUTER}, {3, 5, 0, PLAYER_HUMAN},
        {4, 19, 4, PLAYER_HUMAN},   {5, 13, 2, PLAYER_COMPUTER}, {6, 7, 0, PLAYER_HUMAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        RandomWalk(c.seed, c.size, c.handicap, c.white, 400);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(RealEngine, HandicapStonesAreCountedOnceReplayedFromTheStart)
{
    doc.NewGame(19, 0.5f, 4);
    EXPECT_EQ(doc.m_pRoot->m_engineStones, 0);
    const int history = engine.GetHistorySize();
    ASSERT_EQ(doc.m_pRoot->m_setupStones.size(), 4u);
    for (const CQueltoStoneInfo& s : doc.m_pRoot->m_setupStones)
        EXPECT_EQ(engine.GetBoardColor(s.x, s.y), 2);
    doc.GoToStart();
    EXPECT_EQ(doc.m_pRoot->m_engineStones, 4);
    EXPECT_EQ(engine.GetHistorySize(), history + 4);
    for (const CQueltoStoneInfo& s : doc.m_pRoot->m_setupStones)
        EXPECT_EQ(engine.GetBoardColor(s.x, s.y), 2);
    ASSERT_TRUE(doc.PlayMove(0, 0, 1, -1));
    EXPECT_EQ(doc.m_pCurrent->m_engineStones, 1);
}

TEST_F(RealEngine, CapturesAreUndoneByGoingBack)
{
    doc.NewGame(9, 6.5f, 0);
    // Black surrounds the white stone at (1, 0) and takes it.
    ASSERT_TRUE(doc.PlayMove(0, 0, 2, -1));
    ASSERT_TRUE(doc.PlayMove(1, 0, 1, -1));
    ASSERT_TRUE(doc.PlayMove(1, 1, 2, -1));
    ASSERT_TRUE(doc.PlayPass(1));
    ASSERT_TRUE(doc.PlayMove(2, 0, 2, -1));
    EXPECT_EQ(engine.GetBoardColor(1, 0), 0);
    EXPECT_EQ(doc.m_pathNumber[0][1], 2); // the path board keeps the captured stone's number
    doc.GoBack();
    EXPECT_EQ(engine.GetBoardColor(1, 0), 1);
    CheckInvariants("after going back over a capture");
}

TEST_F(RealEngine, HundredThousandMoveLineLoadsNavigatesAndIsFreed)
{
    doc.DeleteContents();
    doc.m_boardSize = 19;
    CQueltoNode* n = doc.m_pRoot;
    const int length = 100000;
    for (int i = 0; i < length; ++i) {
        n = n->FindOrAddChild(-1, -1, i % 2 ? 1 : 2);
        n->m_time = 1;
    }
    doc.ReplayToEngine();
    EXPECT_EQ(doc.m_moveNumber, length);
    EXPECT_EQ(doc.m_blackClock.usedSeconds, length / 2);
    EXPECT_TRUE(doc.GoToMove(length / 2));
    EXPECT_EQ(doc.m_moveNumber, length / 2);
    EXPECT_TRUE(doc.GoBack());
    EXPECT_TRUE(doc.GoToStart());
    EXPECT_TRUE(doc.GoToMove(length));
    EXPECT_EQ(doc.m_moveNumber, length);
    EXPECT_TRUE(doc.IsTwoPasses());
    doc.DeleteContents(); // frees the line
    EXPECT_EQ(doc.m_pRoot->m_children.size(), 0u);
}

// Lines of moves and set-up edits at random on small boards (stones set up, emptied, replaced
// and captured, points edited again and again in one node) reopen from SGF with the same
// position at every node of the main line.
TEST_F(RealEngine, RandomSetupEditsReopenFromSgfWithTheSamePositions)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quelto-real-engine-" + std::to_string(::getpid()) + ".sgf"))
                                 .string();
    auto positions = [&] {
        doc.GoToStart();
        std::vector<Board> boards{EngineBoard()};
        while (doc.GoForward())
            boards.push_back(EngineBoard());
        return boards;
    };
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int size = 3 + static_cast<int>(seed % 7);
        doc.OnNewDocument();
        doc.NewGame(size, 0.5f, 0);
        for (int step = 0; step < 300; ++step) {
            const int x = pick(size), y = pick(size);
            if (pick(6) == 0)
                doc.PlayMove(x, y, engine.GetNextColor(), -1);
            else
                doc.AddSetupStone(x, y, pick(3));
        }
        const std::vector<Board> before = positions();
        ASSERT_TRUE(doc.SaveSgf(path));
        ASSERT_TRUE(doc.OnOpenDocument(path));
        const std::vector<Board> reopened = positions();
        ASSERT_EQ(reopened.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            ASSERT_EQ(reopened[i], before[i]) << "move " << i;
        CheckInvariants("reopened");
    }
    std::filesystem::remove(path);
}

} // namespace
