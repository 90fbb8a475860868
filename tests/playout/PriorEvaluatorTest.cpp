#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "BoardChecker.h"
#include "RandomPositions.h"
#include "StoneSetup.h"
#include "board/TacticalQueries.h"
#include "playout/PatternTables.h"
#include "playout/PriorEvaluator.h"

namespace {

int Pt(const char* text)
{
    return TuqMove(text).point;
}

// Evaluators here multiply gammas of the test's choosing, so that the expectations do not
// depend on the learned data compiled into the library.
class PriorEvaluatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PatternTables::Instance();
        neutral.assign(TuqHeavyParam::PARAM_SIZE, 1.0f);
    }

    PriorEvaluator NeutralEvaluator()
    {
        PriorEvaluator evaluator(&board);
        evaluator.gammas = neutral.data();
        return evaluator;
    }

    std::vector<int> Features(int p, int c, int sizeClasses = 12)
    {
        MoveFeatures features;
        CollectMoveFeatures(board, p, c, sizeClasses, PRIOR_PHASE_CAP_EVALUATOR, scratch, features);
        return std::vector<int>(features.ids, features.ids + features.count);
    }

    // The move features without the large-pattern id, which ends every list.
    std::vector<int> MoveIds(int p, int c)
    {
        std::vector<int> ids = Features(p, c);
        EXPECT_FALSE(ids.empty());
        if (!ids.empty()) {
            EXPECT_GE(ids.back(), PRIOR_PATTERN_BASE);
            ids.pop_back();
        }
        return ids;
    }

    TuqBoard board;
    PointList scratch;
    std::vector<float> neutral;
};

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(PriorPhaseTest, PhaseByStoneCount)
{
    EXPECT_EQ(PriorPhase(0, PRIOR_PHASE_CAP_EVALUATOR), 0);
    EXPECT_EQ(PriorPhase(9, PRIOR_PHASE_CAP_EVALUATOR), 0);
    EXPECT_EQ(PriorPhase(10, PRIOR_PHASE_CAP_EVALUATOR), 1);
    EXPECT_EQ(PriorPhase(20, PRIOR_PHASE_CAP_EVALUATOR), 2);
    EXPECT_EQ(PriorPhase(279, PRIOR_PHASE_CAP_EVALUATOR), 14);
    EXPECT_EQ(PriorPhase(361, PRIOR_PHASE_CAP_EVALUATOR), 14);
    EXPECT_EQ(PriorPhase(280, PRIOR_PHASE_CAP_LEARNER), 15);
}

// The empty board: only the eighth above the diagonal of the upper-right quadrant, with
// its 3-4 point taken below the diagonal; the first two lines are empty edge shapes.
TEST_F(PriorEvaluatorTest, EmptyBoardKeepsOneEighth)
{
    SetUpStones(board, 19, "", "");
    PriorEvaluator evaluator = NeutralEvaluator();
    evaluator.ComputePriors(false);

    auto kept = [](int x, int y) {
        if (x == 15 && y == 16)   // Q17 gives way to R16
            return false;
        if (x == 16 && y == 15)
            return true;
        return x >= 9 && y >= x && y <= 16;
    };
    int keptCount = 0;
    for (int x = 0; x < 19; ++x) {
        for (int y = 0; y < 19; ++y) {
            const int p = TuqMove::FromColumnRow(x, y);
            if (kept(x, y)) {
                ++keptCount;
                EXPECT_EQ(evaluator.priors[p], 1.0f) << TuqMove(p);
            } else {
                EXPECT_EQ(evaluator.priors[p], -1.0f) << TuqMove(p);
            }
        }
    }
    EXPECT_EQ(keptCount, 36);
    EXPECT_EQ(evaluator.priors[POINT_PASS], 0.0f);
    EXPECT_FALSE(evaluator.mirrorPlay);
}

TEST_F(PriorEvaluatorTest, EmptySmallBoardKeepsOneEighth)
{
    SetUpStones(board, 9, "", "");
    PriorEvaluator evaluator = NeutralEvaluator();
    evaluator.ComputePriors(true);
    std::vector<int> keptPoints;
    for (int i = 0; i < board.position.emptyCount; ++i) {
        const int p = board.position.emptyPoints[i];
        if (evaluator.priors[p] > 0.0f)
            keptPoints.push_back(p);
    }
    std::sort(keptPoints.begin(), keptPoints.end());
    std::vector<int> expected = ParsePoints("E5 E6 E7 F6 G6 G7");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keptPoints, expected);
}

TEST_F(PriorEvaluatorTest, AnswerToTheUsualFirstStoneKeepsHalfTheBoard)
{
    SetUpStones(board, 19, "", "");
    PlayMoves(board, "Q16");
    PriorEvaluator evaluator = NeutralEvaluator();
    evaluator.ComputePriors(false);
    for (int x = 10; x < 19; ++x)
        for (int y = 0; y < 19; ++y)
            EXPECT_LT(evaluator.priors[TuqMove::FromColumnRow(x, y)], 0.0f);
    EXPECT_EQ(evaluator.priors[Pt("D4")], 1.0f);
    EXPECT_EQ(evaluator.priors[Pt("K10")], 1.0f);

    // Any other lone stone leaves the whole board open.
    SetUpStones(board, 19, "", "");
    PlayMoves(board, "R16");
    evaluator.ComputePriors(false);
    EXPECT_EQ(evaluator.priors[Pt("Q4")], 1.0f);
    EXPECT_EQ(evaluator.priors[Pt("D4")], 1.0f);
}

// With neutral gammas every unfiltered point is worth the maximum, so its prior is 1.
TEST_F(PriorEvaluatorTest, NeutralGammasGiveOneToEveryUnfilteredPoint)
{
    std::mt19937 rng(7);
    PriorEvaluator evaluator = NeutralEvaluator();
    for (int game = 0; game < 3; ++game) {
        SetUpStones(board, 19, "", "");
        PlayRandomMoves(board, 60 + 40 * game, rng);
        evaluator.ComputePriors(game % 2 == 0);
        const int c = board.ColorToMove();
        int unfiltered = 0;
        for (int i = 0; i < board.position.emptyCount; ++i) {
            const int p = board.position.emptyPoints[i];
            if (evaluator.IsFiltered(p, c)) {
                EXPECT_EQ(evaluator.priors[p], -1.0f) << TuqMove(p);
            } else {
                ++unfiltered;
                EXPECT_EQ(evaluator.priors[p], 1.0f) << TuqMove(p);
            }
        }
        EXPECT_GT(unfiltered, 0);
        EXPECT_EQ(evaluator.priors[POINT_PASS], 0.0f);
        EXPECT_TRUE(CheckBoard(board));
    }
}

// Priors are relative to the best point: the strongest gets 1, others the square root of
// their share.
TEST_F(PriorEvaluatorTest, PriorsAreSquareRootsScaledByTheBest)
{
    SetUpStones(board, 19, "", "");
    PlayMoves(board, "D4 Q16 D16");
    // All White moves with the line id of the fourth line get gamma 4.
    std::vector<float> gammas = neutral;
    const int phase = PriorPhase(3, PRIOR_PHASE_CAP_EVALUATOR);
    gammas[PRIOR_LINE + 8 * phase + 3] = 4.0f;
    PriorEvaluator evaluator(&board);
    evaluator.gammas = gammas.data();
    evaluator.ComputePriors(false);
    EXPECT_FLOAT_EQ(evaluator.priors[Pt("Q4")], 1.0f);     // fourth line
    EXPECT_FLOAT_EQ(evaluator.priors[Pt("K10")], 0.5f);    // sqrt(1) / sqrt(4)
    EXPECT_FLOAT_EQ(evaluator.priors[Pt("R4")], 0.5f);     // third line
}

// Every point filtered: nothing to scale by, and nothing becomes infinite or NaN.
TEST_F(PriorEvaluatorTest, EveryPointFilteredGivesFiniteMinusOne)
{
    // Black's cross on 3x3 leaves four own eyes, and Black is to move.
    SetUpStones(board, 3, "B1 A2 B2 C2 B3", "");
    PriorEvaluator evaluator = NeutralEvaluator();
    evaluator.ComputePriors(true);
    ASSERT_EQ(board.position.emptyCount, 4);
    for (int i = 0; i < BOARD_CELLS; ++i)
        EXPECT_TRUE(std::isfinite(evaluator.priors[i])) << i;
    for (int i = 0; i < board.position.emptyCount; ++i)
        EXPECT_EQ(evaluator.priors[board.position.emptyPoints[i]], -1.0f);
    EXPECT_EQ(evaluator.priors[POINT_PASS], 0.0f);
}

// A ko point drops the distance and line ids and turns the tactical ids to their ko variant,
// which is the id + 1.
TEST_F(PriorEvaluatorTest, KoPointUsesKoVariants)
{
    // White D4 is taken by Black E4 in a ko; Black K10 has two liberties (L10, K9);
    // Black Q3 is in atari at Q2.
    SetUpStones(board, 19, "C4 D5 D3 K10 Q3", "E5 F4 E3 K11 J10 P3 Q4 R3", COLOR_WHITE);
    PlayMoves(board, "D4 E4");
    ASSERT_EQ(board.KoPoint(), Pt("D4"));
    ASSERT_EQ(board.ColorToMove(), COLOR_WHITE);

    const std::vector<int> atari = MoveIds(Pt("K9"), COLOR_WHITE);
    EXPECT_EQ(atari, std::vector<int>{79});   // plain atari, no self-atari, no double atari
    const std::vector<int> capture = MoveIds(Pt("Q2"), COLOR_WHITE);
    EXPECT_TRUE(Contains(capture, 4));
    for (int id : capture)
        EXPECT_LT(id, PRIOR_DISTANCE_LAST);

    // The same stones without a ko point.
    SetUpStones(board, 19, "C4 D5 D3 K10 Q3 E4", "E5 F4 E3 K11 J10 P3 Q4 R3", COLOR_WHITE);
    ASSERT_EQ(board.KoPoint(), POINT_NONE);
    const int phase = PriorPhase(14, PRIOR_PHASE_CAP_EVALUATOR);
    EXPECT_EQ(MoveIds(Pt("K9"), COLOR_WHITE), (std::vector<int>{PRIOR_LINE + 8 * phase + 7, 78}));
    EXPECT_FALSE(Contains(MoveIds(Pt("Q2"), COLOR_WHITE), 4));
}

TEST_F(PriorEvaluatorTest, DistanceAndLineIds)
{
    SetUpStones(board, 19, "", "");
    PlayMoves(board, "D4");
    // D6 is at move distance 0 + 2 + 2 = 4 from D4, on the fourth line; one stone is phase 0.
    EXPECT_EQ(MoveIds(Pt("D6"), COLOR_WHITE), (std::vector<int>{PRIOR_DISTANCE_LAST + 2, PRIOR_LINE + 3}));
    PlayMoves(board, "Q16");
    // Black's Q3: 0 + 13 + 13 = 26 from Q16, 12 + 1 + 12 = 25 from D4; the third line.
    EXPECT_EQ(MoveIds(Pt("Q3"), COLOR_BLACK),
              (std::vector<int>{PRIOR_DISTANCE_LAST + 24, PRIOR_DISTANCE_BEFORE_LAST + 23, PRIOR_LINE + 2}));
    // Far moves share the last distance id.
    EXPECT_EQ(MoveIds(Pt("A1"), COLOR_BLACK)[0], PRIOR_DISTANCE_LAST + 31);
}

TEST_F(PriorEvaluatorTest, CaptureExtensionAndSelfAtariIds)
{
    // White E4 in atari at D4 between Black E3 E5 F4, with no history: the fourth line,
    // then a capture of a chain that is not a recent move (3); White could still run.
    SetUpStones(board, 19, "E3 E5 F4", "E4");
    EXPECT_EQ(MoveIds(Pt("D4"), COLOR_BLACK), (std::vector<int>{PRIOR_LINE + 3, 3}));
    // White's extension of its lone stone in atari (t = 1) to three liberties (e = 1); with
    // no last move the chain does not touch it (j = 1).
    EXPECT_EQ(MoveIds(Pt("D4"), COLOR_WHITE), (std::vector<int>{PRIOR_LINE + 3, 112 + 1 + 4}));

    // With D5 and D3 Black too, the stone is lost whatever White does (5).
    SetUpStones(board, 19, "E3 E5 F4 D5 D3", "E4");
    EXPECT_EQ(MoveIds(Pt("D4"), COLOR_BLACK), (std::vector<int>{PRIOR_LINE + 3, 3, 5}));

    // Black's lone stone at A1 next to White B1 (three liberties): a self-atari of one stone.
    SetUpStones(board, 19, "", "B1");
    EXPECT_EQ(MoveIds(Pt("A1"), COLOR_BLACK), (std::vector<int>{PRIOR_LINE + 0, 88, 96}));
}

TEST_F(PriorEvaluatorTest, PassHasNoStrength)
{
    SetUpStones(board, 19, "", "");
    PriorEvaluator evaluator = NeutralEvaluator();
    EXPECT_EQ(evaluator.Strength(POINT_PASS, COLOR_BLACK, 12), 0.0);
    EXPECT_EQ(evaluator.Strength(Pt("K10"), COLOR_BLACK, 12), 1.0);
}

// A filled own eye on the first line is filtered, except when it makes a five-stone chain
// in atari (it may be a useful throw-in of the own group there).
TEST_F(PriorEvaluatorTest, FirstLineFiveStoneSelfAtariIsNotFiltered)
{
    PriorEvaluator evaluator = NeutralEvaluator();
    SetUpStones(board, 19, "A1 A2 B2 C1", "A3 B3 D1");
    ASSERT_TRUE(IsZeroWeightEnclosed(board, Pt("B1"), COLOR_BLACK));
    EXPECT_FALSE(evaluator.IsFiltered(Pt("B1"), COLOR_BLACK));

    // Without the atari it is an ordinary filled eye.
    SetUpStones(board, 19, "A1 A2 B2 C1", "A3 B3");
    ASSERT_TRUE(IsZeroWeightEnclosed(board, Pt("B1"), COLOR_BLACK));
    EXPECT_TRUE(evaluator.IsFiltered(Pt("B1"), COLOR_BLACK));
}

TEST_F(PriorEvaluatorTest, ZeroWeightEnclosedNeedsNoEmptyNeighbour)
{
    SetUpStones(board, 19, "J10 L10 K11 K9", "");
    EXPECT_TRUE(IsZeroWeightEnclosed(board, Pt("K10"), COLOR_BLACK));
    EXPECT_FALSE(IsZeroWeightEnclosed(board, Pt("K10"), COLOR_WHITE));   // not White's eye
    SetUpStones(board, 19, "J10 L10 K11", "");
    EXPECT_FALSE(IsZeroWeightEnclosed(board, Pt("K10"), COLOR_BLACK));
}

TEST_F(PriorEvaluatorTest, EdgeShapeFilterAsksForTheColor)
{
    // C1 with an own stone two lines above is an empty edge shape, unless the opponent
    // stands beside that stone.
    SetUpStones(board, 19, "C3", "");
    EXPECT_TRUE(IsEmptyEdgeShapeFor(board, Pt("C1"), COLOR_BLACK));
    SetUpStones(board, 19, "C3", "D3");
    EXPECT_FALSE(IsEmptyEdgeShapeFor(board, Pt("C1"), COLOR_BLACK));
    // For White the same stones make C1 the shape with an opponent stone two lines above.
    EXPECT_TRUE(IsEmptyEdgeShapeFor(board, Pt("C1"), COLOR_WHITE));
}

// Mirror go: the answer that mirrors the opponent's last move gets the full prior, even when
// the point is filtered otherwise; a mirrored pass still leaves the pass at 0.
TEST_F(PriorEvaluatorTest, MirrorPlayRaisesTheMirrorPoint)
{
    const std::string mirrored = "D4 Q16 F3 O17 C5 R15 H4 M16 E7 P13";
    SetUpStones(board, 19, "", "");
    PlayMoves(board, mirrored + " A10");
    PriorEvaluator evaluator = NeutralEvaluator();
    ASSERT_TRUE(IsEmptyEdgeShapeFor(board, Pt("T10"), COLOR_WHITE));
    evaluator.ComputePriors(false);
    EXPECT_TRUE(evaluator.mirrorPlay);
    EXPECT_EQ(evaluator.priors[Pt("T10")], 1.0f);

    SetUpStones(board, 19, "", "");
    PlayMoves(board, mirrored);
    board.Play(POINT_PASS, COLOR_BLACK);
    evaluator.ComputePriors(false);
    EXPECT_TRUE(evaluator.mirrorPlay);
    EXPECT_EQ(evaluator.priors[POINT_PASS], 0.0f);
}

TEST_F(PriorEvaluatorTest, DiagramFormat)
{
    SetUpStones(board, 3, "A1", "C3");
    PriorEvaluator evaluator(&board);
    const struct {
        const char* point;
        float prior;
    } values[] = {{"A3", 1.0f},    {"B3", 0.25f}, {"C3", -1.0f}, {"A2", -0.5f}, {"B2", 0.0123f},
                  {"C2", 0.75f},   {"A1", -1.0f}, {"B1", 0.5f},  {"C1", -1.0f}};
    for (const auto& v : values)
        evaluator.priors[Pt(v.point)] = v.prior;
    EXPECT_EQ(evaluator.ToString(false),
              "    A   B   C \n"
              " 3 999 250  O \n"
              " 2 --- 012 750\n"
              " 1  X  500 ---\n");
    EXPECT_EQ(evaluator.ToString(true),
              " \"1\" \"0.25\" \"\"\n"
              " \"\" \"0.0123\" \"0.75\"\n"
              " \"\" \"0.5\" \"\"\n");
}

// Property: the strength is the product of the gammas of the features that the shared
// collection lists, on random positions, with random gammas, for both size-class counts;
// the features are valid ids and the questions leave the board as it was.
TEST_F(PriorEvaluatorTest, StrengthIsTheProductOfTheCollectedGammas)
{
#ifdef TUQ_SANITIZED
    const int positions = 3;
#else
    const int positions = 12;
#endif
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> gammaDraw(0.25f, 4.0f);
    std::vector<float> gammas(TuqHeavyParam::PARAM_SIZE);
    for (float& g : gammas)
        g = gammaDraw(rng);
    PriorEvaluator evaluator(&board);
    evaluator.gammas = gammas.data();

    for (int n = 0; n < positions; ++n) {
        SetUpStones(board, n % 3 == 0 ? 9 : 19, "", "");
        PlayRandomMoves(board, 20 + 25 * n, rng);
        const uint64_t hash = board.Hash();
        for (int c : {COLOR_BLACK, COLOR_WHITE}) {
            for (int i = 0; i < board.position.emptyCount; ++i) {
                const int p = board.position.emptyPoints[i];
                if (board.IsSuicide(p, c))
                    continue;
                for (int sizeClasses : {3, 12}) {
                    const std::vector<int> ids = Features(p, c, sizeClasses);
                    double product = 1.0;
                    for (int id : ids) {
                        ASSERT_GE(id, 0);
                        ASSERT_LT(id, TuqHeavyParam::PARAM_SIZE);
                        product *= gammas[id];
                    }
                    ASSERT_EQ(evaluator.Strength(p, c, sizeClasses), product) << TuqMove(p);
                }
            }
        }
        EXPECT_EQ(board.Hash(), hash);
        EXPECT_TRUE(CheckBoard(board));
    }
}

}  // namespace
