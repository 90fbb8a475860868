// The document against the real engine: whole games, hints and the analysis, with the engine's
// own threads searching while the test polls as the board view's timer does.
#include "DocumentHost.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "System.h"
#include "TuqEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

class EngineTurnRealTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
    }

    void SetUp() override
    {
        system.processors = 2;
        doc.NewGame(9, 6.5f, 0);
    }

    void TearDown() override { engine.StopThinking(); }

    // Polls like the view's timer until the search ends, however long a loaded machine makes it
    // (the test's timeout ends a search that never does).
    void WaitForSearch()
    {
        while (engine.IsThinking()) {
            doc.PollCandidates();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        doc.PollCandidates();
    }

    CTuqEngine engine;
    CFixedSystem system;
    CScriptedMessageBox messages;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, nullptr, &system, &host}};
};

TEST_F(EngineTurnRealTest, WholeGameAgainstLevelFifteenEndsInTwoPassesAndAScore)
{
    doc.SetPlayers(PLAYER_HUMAN, PLAYER_COMPUTER, 0, 15, 0, "你", "");
    doc.SetGameRunning(true);
    ASSERT_FALSE(doc.m_computerToMove); // Black, the person, begins

    // The person's moves: the first playable point of a weak script, then passes.
    std::vector<std::pair<int, int>> script;
    for (int x = 0; x < 9; ++x)
        script.emplace_back(x, 8);
    for (int x = 0; x < 9; ++x)
        script.emplace_back(x, 0);
    size_t nextScripted = 0;
    int computerMoves = 0, personMoves = 0;
    bool resigned = false;

    for (int turn = 0; turn < 400 && !doc.IsTwoPasses(); ++turn) {
        if (doc.m_computerToMove) {
            ASSERT_EQ(engine.GetNextColor(), 1);
            WaitForSearch();
            int x = 0, y = 0;
            bool pass = false, resign = false;
            engine.ReadGeneratedMove(x, y, pass, resign);
            if (resign) {
                resigned = true;
                break;
            }
            const CCandidateMove& best = doc.m_candidates[0];
            const int eval = best.winRate >= 0.0f ? static_cast<int>(best.winRate * 100.0f) : -1;
            if (pass) {
                ASSERT_TRUE(doc.PlayPass(1));
            } else {
                ASSERT_TRUE(doc.PlayMove(x, y, 1, eval)) << "the engine's move (" << x << ", " << y << ")";
            }
            ++computerMoves;
        } else {
            ASSERT_EQ(engine.GetNextColor(), 2);
            ASSERT_FALSE(engine.IsThinking());
            bool played = false;
            while (!played && nextScripted < script.size()) {
                auto [x, y] = script[nextScripted++];
                played = engine.IsLegal(x, y, 2) && doc.PlayMove(x, y, 2, -1);
            }
            if (!played) {
                ASSERT_TRUE(doc.PlayPass(2));
            }
            ++personMoves;
        }
    }
    ASSERT_FALSE(resigned) << "the computer resigned against a weak script";
    ASSERT_TRUE(doc.IsTwoPasses());
    EXPECT_GT(computerMoves, 5);
    EXPECT_GT(personMoves, 5);
    // Two passes stand: the computer's turn is not offered again.
    EXPECT_FALSE(doc.m_computerToMove);
    EXPECT_FALSE(engine.IsThinking());
    doc.StartComputerTurn();
    EXPECT_FALSE(engine.IsThinking());

    doc.SetGameRunning(false);
    doc.EstimateTerritory();
    ASSERT_TRUE(doc.m_territoryShown);
    int black = 0, white = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const int v = doc.m_territory[y][x];
            ASSERT_GE(v, -999);
            ASSERT_LE(v, 999);
            black += v > 300;
            white += v < -300;
        }
    EXPECT_GT(black + white, 40) << "a finished game has most points settled";
    const float score = doc.ComputeScore();
    doc.SetResultFromScore();
    RecordProperty("moves", doc.m_moveNumber);
    RecordProperty("result", doc.m_header.m_result);
    // The weak script loses.
    EXPECT_LT(score, 0.0f);
    EXPECT_EQ(doc.m_header.m_result.substr(0, 2), "W+");
    EXPECT_EQ(doc.GetScoreText().substr(0, 6), "白胜");
}

TEST_F(EngineTurnRealTest, AnalysisShowsFiveCandidatesGrowingAndStopsCleanly)
{
    ASSERT_TRUE(doc.PlayMove(4, 4, 2, -1));
    ASSERT_TRUE(doc.PlayMove(2, 6, 1, -1));
    doc.StartAnalysis();
    ASSERT_TRUE(doc.m_analysisThinking);
    ASSERT_TRUE(engine.IsThinking());

    // The five slots fill once the search has ranked its moves; from then on their playout counts
    // grow while the analysis runs.
    auto pollTotal = [&](bool& allFive) {
        doc.PollCandidates();
        long total = 0;
        allFive = true;
        for (const CCandidateMove& c : doc.m_candidates) {
            total += c.playouts;
            allFive = allFive && c.playouts > 0;
        }
        return total;
    };
    // Polls until the condition holds; the search may take its time on a loaded machine, and
    // only an analysis that ends by itself (which it must not) ends the wait otherwise.
    bool allFive = false;
    while (!allFive && engine.IsThinking()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pollTotal(allFive);
    }
    ASSERT_TRUE(allFive) << "the analysis ended before its five candidates";
    // Three rises, and a sum above the first one. The slots are re-ranked now and then, so a
    // single poll may show a smaller sum.
    std::vector<long> totals{pollTotal(allFive)};
    EXPECT_TRUE(allFive);
    int rises = 0;
    while ((rises < 3 || totals.back() <= totals.front()) && engine.IsThinking()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        totals.push_back(pollTotal(allFive));
        EXPECT_TRUE(allFive);
        rises += totals.back() > totals[totals.size() - 2];
    }
    EXPECT_GE(rises, 3);
    EXPECT_GT(totals.back(), totals.front());
    std::set<std::pair<int, int>> points;
    for (const CCandidateMove& c : doc.m_candidates) {
        // An empty point, or the pass that the search also weighs.
        if (c.x != -1 || c.y != -1) {
            EXPECT_TRUE(doc.IsOnBoard(c.x, c.y)) << c.x << ", " << c.y;
            EXPECT_EQ(engine.GetBoardColor(c.x, c.y), 0);
        }
        EXPECT_GE(c.winRate, 0.0f);
        EXPECT_LE(c.winRate, 1.0f);
        points.insert({c.x, c.y});
    }
    EXPECT_EQ(points.size(), 5u);
    EXPECT_TRUE(engine.IsThinking()) << "an analysis runs until it is stopped";

    // Any navigation stops it (returning only once the search ended), and nothing searches
    // afterwards.
    ASSERT_TRUE(doc.GoBack());
    EXPECT_FALSE(doc.m_analysisThinking);
    EXPECT_FALSE(engine.IsThinking());
    doc.PollCandidates();
    const CCandidateMove first = doc.m_candidates[0];
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    doc.PollCandidates();
    EXPECT_EQ(doc.m_candidates[0].playouts, first.playouts);
    EXPECT_FALSE(engine.IsThinking());
}

TEST_F(EngineTurnRealTest, SecondHintDuringTheFirstRestartsTheSearchSafely)
{
    ASSERT_TRUE(doc.PlayMove(4, 4, 2, -1));
    doc.StartHint();
    ASSERT_TRUE(doc.m_hintThinking);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    doc.PollCandidates();
    doc.StartHint();
    doc.StartHint();
    ASSERT_TRUE(doc.m_hintThinking);
    WaitForSearch();
    // White to move: a point to play, or the pass suggestion.
    const CCandidateMove& best = doc.m_candidates[0];
    if (best.winRate >= 0.0f) {
        EXPECT_GT(best.playouts, 0);
        EXPECT_LE(best.winRate, 1.0f);
        EXPECT_NEAR(doc.GetBlackWinRate(), 1.0f - best.winRate, 1e-6);
    } else {
        EXPECT_FLOAT_EQ(doc.GetBlackWinRate(), -1.0f);
    }
}

TEST_F(EngineTurnRealTest, QuizHintsComeFromTheEnginesPriors)
{
    ASSERT_TRUE(doc.PlayMove(2, 2, 2, -1));
    ASSERT_TRUE(doc.PlayMove(6, 6, 1, -1));
    doc.StartReplayQuiz(true, true, 3);
    ASSERT_EQ(doc.m_moveNumber, 0);
    EXPECT_EQ(doc.m_candidates[0].x, 2);
    EXPECT_EQ(doc.m_candidates[0].y, 2);
    std::set<std::pair<int, int>> points;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(doc.IsOnBoard(doc.m_candidates[i].x, doc.m_candidates[i].y));
        points.insert({doc.m_candidates[i].x, doc.m_candidates[i].y});
    }
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(doc.m_candidates[3].x, -1);
    EXPECT_FALSE(engine.IsThinking());
}

TEST_F(EngineTurnRealTest, CaptureCountsForTheCapturerAndItsPointIsListedWhenPlayedAgain)
{
    const int moves[][3] = {{0, 0, 2}, {1, 0, 1}, {5, 5, 2}, {0, 1, 1}, {6, 6, 2}, {0, 0, 1}};
    for (const auto& m : moves)
        ASSERT_TRUE(doc.PlayMove(m[0], m[1], m[2], -1));
    EXPECT_EQ(engine.GetNumWhitePrisoners(), 1);
    EXPECT_EQ(engine.GetNumBlackPrisoners(), 0);
    // The stone White took counts against Black.
    EXPECT_FLOAT_EQ(doc.ComputeScore(), -7.5f);

    doc.BuildKifuFigure();
    EXPECT_EQ(doc.m_figureColour[0][0], 2);
    EXPECT_EQ(doc.m_figureNumber[0][0], 1);
    ASSERT_EQ(doc.m_figureAltMoves.size(), 1u);
    EXPECT_EQ(doc.m_figureAltMoves[0].moveNumber, 6);
    EXPECT_EQ(doc.m_figureAltMoves[0].colour, 1);
    EXPECT_EQ(doc.m_figureAltMoves[0].firstMoveNumber, 1);
}

} // namespace
