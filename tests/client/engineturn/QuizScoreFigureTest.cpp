#include "EngineTurnTestUtil.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<int, int>;

class QuizTest : public FakeDocTest {
protected:
    void SetUp() override
    {
        NewGame(9);
        doc.PlayMove(2, 2, 2, -1);
        doc.PlayMove(6, 6, 1, -1);
        doc.PlayMove(2, 6, 2, -1);
        // The engine's priors at the start; the record's first move has the highest.
        engine.prior[2][2] = 900;
        engine.prior[4][4] = 500;
        engine.prior[1][5] = 700; // (5, 1): first of the two 700s in row order
        engine.prior[6][0] = 700; // (0, 6)
        engine.prior[0][0] = -5;  // stones and filtered points are never hints
        engine.prior[0][12] = 999; // beyond the 9x9 board
        engine.ClearCalls();
    }

    std::vector<Point> Hints() const
    {
        std::vector<Point> v;
        for (const CCandidateMove& c : doc.m_candidates) {
            v.emplace_back(c.x, c.y);
            EXPECT_EQ(c.playouts, 0);
            EXPECT_FLOAT_EQ(c.winRate, 0.0f);
        }
        return v;
    }
};

struct QuizCase {
    int hintCount;
    int storedCount;
    std::vector<Point> hints;
};

TEST_F(QuizTest, HintsAreTheRecordsMoveAndThenTheHighestPriors)
{
    const Point none{-1, -1};
    const QuizCase cases[] = {
        {0, 0, {none, none, none, none, none}},
        {1, 1, {{2, 2}, none, none, none, none}},
        {3, 3, {{2, 2}, {5, 1}, {0, 6}, none, none}},
        // Only three points have a positive prior besides the record's move.
        {5, 5, {{2, 2}, {5, 1}, {0, 6}, {4, 4}, none}},
        // The count comes from the settings: more than five hints have no room.
        {9, 5, {{2, 2}, {5, 1}, {0, 6}, {4, 4}, none}},
        {-2, 0, {none, none, none, none, none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hint count " + std::to_string(c.hintCount));
        doc.StartReplayQuiz(true, true, c.hintCount);
        EXPECT_TRUE(doc.m_quizMode);
        EXPECT_EQ(doc.m_quizHintCount, c.storedCount);
        EXPECT_EQ(doc.m_moveNumber, 0);
        EXPECT_EQ(doc.m_gameState, GAME_STATE_RUNNING);
        EXPECT_FALSE(doc.m_computerToMove);
        EXPECT_EQ(Hints(), c.hints);
    }
    // The quiz never searches.
    EXPECT_EQ(engine.Count("StartThinking"), 0);
}

TEST_F(QuizTest, NoHintsAtTheEndOfTheRecordOrBeforeAPass)
{
    doc.StartReplayQuiz(true, true, 3);
    ASSERT_EQ(doc.m_candidates[0].x, 2);
    while (doc.GoForward()) {
    }
    doc.StartComputerTurn();
    EXPECT_EQ(doc.m_candidates[0].x, -1);
    EXPECT_EQ(doc.m_candidates[1].x, -1);

    doc.m_quizMode = false;
    doc.PlayPass(1);
    doc.GoBack();
    doc.m_quizMode = true;
    doc.StartComputerTurn();
    EXPECT_EQ(doc.m_candidates[0].x, -1);
    EXPECT_EQ(doc.m_candidates[1].x, -1);
}

TEST_F(QuizTest, TheRecordPlaysTheSideTheUserDoesNotGuess)
{
    doc.StartReplayQuiz(true, false, 3);
    EXPECT_FALSE(doc.m_computerToMove); // Black: the user guesses
    EXPECT_EQ(doc.m_candidates[0].x, 2);
    doc.GoForward();
    doc.StartComputerTurn();
    EXPECT_TRUE(doc.m_computerToMove); // White: the record's move is replayed
    EXPECT_EQ(doc.m_candidates[0].x, -1);
    EXPECT_EQ(engine.Count("StartThinking"), 0);

    doc.StartReplayQuiz(false, true, 3);
    EXPECT_TRUE(doc.m_computerToMove);
    EXPECT_TRUE(doc.m_clockRunning); // the turn is timed like any other
    doc.SetGameRunning(false);
    EXPECT_FALSE(doc.m_quizMode);
}

TEST_F(FakeDocTest, ScoreWithoutTerritoryIsPrisonersAndKomi)
{
    NewGame(9);
    EXPECT_FLOAT_EQ(doc.ComputeScore(), -6.5f);
    EXPECT_EQ(doc.GetScoreText(), "白胜 6.5 目");
    doc.SetResultFromScore();
    EXPECT_EQ(doc.m_header.m_result, "W+6.5");
    EXPECT_EQ(doc.GetResultDisplayText(), "白+6.5");

    engine.blackPrisoners = 12;
    engine.whitePrisoners = 2;
    EXPECT_FLOAT_EQ(doc.ComputeScore(), 3.5f);
    doc.SetResultFromScore();
    EXPECT_EQ(doc.m_header.m_result, "B+3.5");

    // The map is only counted while it is shown.
    for (auto& row : doc.m_territory)
        for (int& v : row)
            v = 999;
    EXPECT_FLOAT_EQ(doc.ComputeScore(), 3.5f);
}

// A 5x5 board: White's area in columns 0 and 1, Black's in columns 2 to 4; a black stone dead in
// White's area at (0, 0), a white stone dead in Black's at (4, 4), a living stone of each side.
TEST_F(FakeDocTest, TerritoryZeroesTheBorderAndCountsDeadStonesTwice)
{
    NewGame(5);
    ASSERT_TRUE(doc.AddSetupStone(0, 0, 2));
    ASSERT_TRUE(doc.AddSetupStone(4, 4, 1));
    ASSERT_TRUE(doc.AddSetupStone(3, 0, 2));
    ASSERT_TRUE(doc.AddSetupStone(0, 3, 1));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            engine.territory[y][x] = x < 2 ? -800 : 800;
    engine.territory[2][2] = 200; // unsettled inside Black's area
    engine.thinking = true;
    engine.ClearCalls();

    doc.EstimateTerritory();
    EXPECT_TRUE(doc.m_territoryShown);
    EXPECT_FALSE(engine.thinking);
    ASSERT_GE(IndexOf("GetTerritoryStatictics"), 0);
    EXPECT_LT(IndexOf("StopThinking"), IndexOf("SetNumberOfThreads 1"));
    EXPECT_LT(IndexOf("SetNumberOfThreads 1"), IndexOf("GetTerritoryStatictics"));
    EXPECT_EQ(engine.threads, 1);

    // Empty points beside another class lose their value; stones keep theirs. Every class is
    // decided before any point is zeroed: (3, 3) stays Black's although its neighbour (3, 2) is
    // zeroed for bordering the unsettled (2, 2).
    const int expected[5][5] = {
        {-800, 0, 0, 800, 800},
        {-800, 0, 0, 800, 800},
        {-800, 0, 0, 0, 800},
        {-800, 0, 0, 800, 800},
        {-800, 0, 0, 800, 800},
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(doc.m_territory[y][x], expected[y][x]) << "at (" << x << ", " << y << ")";

    // Black: seven empty points and the dead white stone, 2; its own stone at (3, 0) nothing.
    // White: three empty points and the dead black stone, 2; its own stone at (0, 3) nothing.
    EXPECT_FLOAT_EQ(doc.ComputeScore(), -6.5f + 7 + 2 - 3 - 2);
    EXPECT_EQ(doc.GetScoreText(), "白胜 2.5 目");
}

TEST_F(FakeDocTest, KifuFigureListsMovesOnNumberedPoints)
{
    NewGame(9);
    // A record built directly: Black's stone at (2, 2) is captured later and White plays there.
    CQueltoNode* n = doc.m_pRoot;
    doc.m_pRoot->m_setupStones.push_back({4, 4, 2});
    n = n->FindOrAddChild(2, 2, 2);             // 1
    n = n->FindOrAddChild(3, 3, 1);             // 2
    n->m_setupStones.push_back({3, 3, 2});      // a set-up stone on a numbered point keeps it
    n->m_setupStones.push_back({7, 7, 1});      // and on an empty one adds a stone without a number
    n = n->FindOrAddChild(-1, -1, 2);           // 3: a pass
    n = n->FindOrAddChild(2, 2, 1);             // 4: on the captured stone's point
    n->m_setupStones.push_back({5, 5, 0});      // erases nothing there, but the point is empty
    n = n->FindOrAddChild(20, 3, 2);            // 5: off the board, never drawn
    CQueltoNode* current = n->FindOrAddChild(3, 3, 2); // 6: again on a numbered point
    current->FindOrAddChild(0, 0, 1);           // beyond the current node: not drawn
    doc.m_pCurrent = current;

    doc.BuildKifuFigure();
    EXPECT_EQ(doc.m_figureColour[4][4], 2);
    EXPECT_EQ(doc.m_figureNumber[4][4], 0);
    EXPECT_EQ(doc.m_figureColour[2][2], 2);
    EXPECT_EQ(doc.m_figureNumber[2][2], 1);
    EXPECT_EQ(doc.m_figureColour[3][3], 1);
    EXPECT_EQ(doc.m_figureNumber[3][3], 2);
    EXPECT_EQ(doc.m_figureColour[7][7], 1);
    EXPECT_EQ(doc.m_figureNumber[7][7], 0);
    EXPECT_EQ(doc.m_figureColour[0][0], 0);
    ASSERT_EQ(doc.m_figureAltMoves.size(), 2u);
    EXPECT_EQ(doc.m_figureAltMoves[0].moveNumber, 4);
    EXPECT_EQ(doc.m_figureAltMoves[0].colour, 1);
    EXPECT_EQ(doc.m_figureAltMoves[0].firstMoveNumber, 1);
    EXPECT_EQ(doc.m_figureAltMoves[1].moveNumber, 6);
    EXPECT_EQ(doc.m_figureAltMoves[1].colour, 2);
    EXPECT_EQ(doc.m_figureAltMoves[1].firstMoveNumber, 2);

    // Built again for an earlier position, nothing of the later one stays.
    doc.m_pCurrent = doc.m_pRoot->GetSelectedChild();
    doc.BuildKifuFigure();
    EXPECT_TRUE(doc.m_figureAltMoves.empty());
    EXPECT_EQ(doc.m_figureColour[3][3], 0);
    EXPECT_EQ(doc.m_figureColour[7][7], 0);
    EXPECT_EQ(doc.m_figureColour[2][2], 2);
    doc.m_pCurrent = doc.m_pRoot;
}

TEST_F(FakeDocTest, KifuFigureEraseEmptiesANumberedPoint)
{
    NewGame(9);
    CQueltoNode* n = doc.m_pRoot->FindOrAddChild(2, 2, 2); // 1
    n->m_setupStones.push_back({2, 2, 0});                  // taken off by hand
    n = n->FindOrAddChild(2, 2, 1);                         // 2: a fresh number, not an extra move
    doc.m_pCurrent = n;
    doc.BuildKifuFigure();
    EXPECT_EQ(doc.m_figureColour[2][2], 1);
    EXPECT_EQ(doc.m_figureNumber[2][2], 2);
    EXPECT_TRUE(doc.m_figureAltMoves.empty());
    doc.m_pCurrent = doc.m_pRoot;
}

} // namespace
