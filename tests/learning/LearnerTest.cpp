/*
 * Tests the MM learner on small synthetic records: single passes of Iterate, agreement between
 * threaded and inline passes, which moves count as positions, the clamping in UpdateGammas, the
 * three files Learn writes, a write and read-back of the gamma text, and that CollectFeatures
 * yields exactly the ids whose gammas PriorEvaluator multiplies. The fixture builds one folder of
 * six random 9 x 9 games of 50 moves in SetUpTestSuite and shares it among its tests, which only
 * read it. The learner logs to standard error, so every test captures that stream, either to
 * inspect it or to keep the output quiet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "LearningTestUtil.h"
#include "learning/TuqMMLearner.h"
#include "playout/PatternTables.h"
#include "playout/PriorEvaluator.h"

namespace {

// A folder of a few random 9 x 9 games, shared by the tests that only read it.
class LearnerTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test; odd-numbered files go under "sub/" so the walk must
    // enter a subfolder, and the fixed seeds 300 to 305 make the games the same on every run.
    static void SetUpTestSuite()
    {
        games = new TempFolder;
        for (int i = 0; i < 6; ++i)
            games->Write((i % 2 ? "sub/" : "") + std::to_string(i) + ".sgf", RandomGameSgf(9, 50, 300 + i));
    }
    static void TearDownTestSuite()
    {
        // Deleting the folder removes it and its files from disk; the pointer is then reset so
        // nothing keeps a dangling one.
        delete games;
        games = nullptr;
    }

    // Static because gtest's suite set-up and tear-down are static functions; it is null outside
    // the suite's run.
    static TempFolder* games;
};

TempFolder* LearnerTest::games = nullptr;

TEST_F(LearnerTest, FirstIterationRanksEveryMoveFirstAndWritesNoLine)
{
    // Both light and heavy learners must pass, each reading 6 files of 50 moves, so 300 positions.
    for (bool heavy : {false, true}) {
        TuqMMLearner learner(heavy);
        learner.rootFolder = games->Folder();
        learner.threads = 3;
        learner.iteration = 1;
        // Captured so the test can check that no '%' appears, that is, no prediction line is
        // printed on this pass.
        testing::internal::CaptureStderr();
        learner.Iterate();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(learner.files, 6);
        EXPECT_EQ(learner.positions, 6 * 50);
        // Every position counts as rank 0, so ranks[0] equals the position count.
        EXPECT_EQ(learner.ranks[0], learner.positions);
        EXPECT_EQ(log.find('%'), std::string::npos) << log;
        // Every played move's features won once per position.
        int wins = 0;
        for (int w : learner.counts.wins)
            wins += w;
        EXPECT_GE(wins, learner.positions);
    }
}

TEST_F(LearnerTest, ThreadedPassEqualsInlinePass)
{
    // Run with 0 threads, the pass runs inline, and with 4 it runs on workers; the counts must not
    // depend on which.
    TuqMMLearner inlined(false), threaded(false);
    inlined.rootFolder = threaded.rootFolder = games->Folder();
    inlined.threads = 0;
    threaded.threads = 4;
    for (TuqMMLearner* learner : {&inlined, &threaded}) {
        learner->iteration = 1;
        testing::internal::CaptureStderr();
        learner->Iterate();
        // A second pass makes the comparison cover a pass that follows another one, not only the
        // first.
        learner->Iterate();
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(inlined.counts.seen, threaded.counts.seen);
    EXPECT_EQ(inlined.counts.wins, threaded.counts.wins);
    EXPECT_EQ(std::vector<int>(inlined.ranks, inlined.ranks + 8), std::vector<int>(threaded.ranks, threaded.ranks + 8));
    for (int i = 0; i < inlined.featureCount; ++i)
        ASSERT_NEAR(inlined.counts.c[i], threaded.counts.c[i], 1e-9 * (1 + inlined.counts.c[i])) << i;
}

TEST(LearnerRecordTest, PassesAndMovesAfterAnIllegalOneAreNotTrained)
{
    struct Case {
        std::vector<std::string> moves;
        int positions;
    };
    const Case cases[] = {
        {{"B[]", "W[tt]"}, 0},
        {{"B[ee]", "W[]", "B[cc]"}, 2},
        {{"B[ee]", "W[ee]", "B[cc]", "W[dd]"}, 1},
    };
    // Two passes give 0 positions; a pass in the middle is skipped but the next move still counts,
    // giving 2; the occupied W[ee] ends the record after 1.
    for (const Case& test : cases) {
        TempFolder folder;
        folder.Write("game.sgf", SgfRecord(9, test.moves));
        TuqMMLearner learner(false);
        learner.rootFolder = folder.Folder();
        testing::internal::CaptureStderr();
        learner.Iterate();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(learner.positions, test.positions);
    }
}

TEST(LearnerUpdateTest, GammasAreClampedToTheirBounds)
{
    struct Case {
        int wins;
        double c, gamma, expected;
    };
    // One row each for no data, a result above the upper bound 9999.999, one below the lower bound
    // 0.001, and one that falls inside.
    const Case cases[] = {
        {0, 0.0, 1.0, 1.0},                  // unseen: stays 1
        {1000000, 1e-6, 1.0, 9999.999},      // would rise above
        {0, 1e7, 1.0, 0.001},                // would fall below
        {8, 2.0, 1.0, 10.0 / 4.0},           // (8 + 2) / (4 / 2 + 2)
    };
    TuqMMLearner learner(false);
    FeatureGammas g;
    FeatureCounts n;
    // Sized to exactly the four cases, so each row is its own feature.
    g.Reset(int(std::size(cases)));
    n.Reset(int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        g.gamma[i] = cases[i].gamma;
        n.wins[i] = cases[i].wins;
        n.c[i] = cases[i].c;
    }
    learner.UpdateGammas(g, n);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(g.gamma[i], cases[i].expected) << i;
}

TEST_F(LearnerTest, LearnWritesTheThreeFilesWithGammasInBounds)
{
    TempFolder out;
    TuqMMLearner learner(false);
    learner.rootFolder = games->Folder();
    learner.outputPrefix = out.Folder() + "/";
    // Four iterations with two threads; afterwards iteration reads 4 and every gamma lies within
    // the clamping bounds.
    learner.iterations = 4;
    learner.threads = 2;
    testing::internal::CaptureStderr();
    learner.Learn();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(learner.iteration, 4);
    for (double gamma : learner.gammas.gamma) {
        EXPECT_GE(gamma, 0.001);
        EXPECT_LE(gamma, 9999.999);
    }
    // From the second pass the gammas differ, so the prediction line appears.
    // After the pass's progress lines ("  2:      6\r").
    std::vector<std::string> shares = SplitText(LineAfter(log.substr(log.rfind("  2: ")), "  2: "), ' ');
    shares.erase(std::remove(shares.begin(), shares.end(), ""), shares.end());
    ASSERT_EQ(shares.size(), 8u) << log;
    for (const std::string& share : shares)
        EXPECT_TRUE(IsPrintedNumber(share, "%.1f%%")) << share;

    std::vector<std::string> learned = ReadLines(out / "Light_LearnMM.txt");
    // 1200 gammas at eight per line make 150 lines, plus the declaration, the opening brace and
    // the closing "};", so 153.
    ASSERT_EQ(learned.size(), 2u + 1200 / 8 + 1);
    EXPECT_EQ(learned[0], "float TuqLightParam::s_data[PARAM_SIZE] =");
    EXPECT_EQ(learned[1], "{");
    EXPECT_EQ(learned.back(), "};");
    for (size_t i = 2; i + 1 < learned.size(); ++i) {
        // Each value is printed as "%8.3f," and so takes 9 characters, 72 per line.
        ASSERT_EQ(learned[i].size(), 8u * 9) << learned[i];
        for (size_t k = 0; k < 8; ++k)
            ASSERT_TRUE(IsPrintedNumber(learned[i].substr(9 * k, 9), "%8.3f,")) << learned[i];
    }
    EXPECT_EQ(learned[2].substr(0, 9), "   1.000,");   // entry 0 is no feature

    std::vector<std::string> counted = ReadLines(out / "Light_CountMM.txt");
    ASSERT_EQ(counted.size(), 2u + 1200 / 8 + 1);
    EXPECT_EQ(counted[0], "// COUNT");
    // Count lines use 10 characters per value, 80 per line.
    EXPECT_EQ(counted[2].size(), 8u * 10);

    std::vector<std::string> prediction = ReadLines(out / "Light_Prediction.txt");
    // One line per phase, 30 in all, each holding eight tab-separated shares.
    ASSERT_EQ(prediction.size(), 30u);
    for (const std::string& line : prediction) {
        std::vector<std::string> phaseShares = SplitText(line, '\t');
        ASSERT_EQ(phaseShares.size(), 8u) << line;
        for (const std::string& share : phaseShares)
            ASSERT_TRUE(IsPrintedNumber(share, "%4.1f%%")) << line;
    }
    // Games of 50 moves have no positions in phases 5 to 29: 0.0, not a division by zero.
    EXPECT_EQ(prediction[29], " 0.0%\t 0.0%\t 0.0%\t 0.0%\t 0.0%\t 0.0%\t 0.0%\t 0.0%");
}

TEST(LearnerTextTest, GammaFilesReadBack)
{
    TempFolder out;
    TuqMMLearner learner(false);
    std::mt19937 random(5);
    // random() % 10000000 / 1000.0 runs from 0 to 9999.999, so the gammas span 0.001 to 10000.0.
    for (double& gamma : learner.gammas.gamma)
        gamma = 0.001 + (random() % 10000000) / 1000.0;
    learner.WriteGammas(out / "Light_LearnMM.txt");
    std::vector<float> values;
    ASSERT_TRUE(TuqMMLearner::ReadGammas(out / "Light_LearnMM.txt", 1200, values));
    for (int i = 0; i < 1200; ++i)
        ASSERT_NEAR(values[i], learner.gammas.gamma[i], 0.0006) << i;
    // Asking for more values than the file holds fails, as does a missing file.
    EXPECT_FALSE(TuqMMLearner::ReadGammas(out / "Light_LearnMM.txt", 1201, values));
    EXPECT_FALSE(TuqMMLearner::ReadGammas(out / "missing.txt", 1200, values));
}

// The learner collects exactly the ids whose gammas the evaluator multiplies.
TEST(LearnerFeatureTest, CollectFeaturesMatchesTheEvaluatorsStrength)
{
    // Gammas from 0.5 to 2.498 make each feature's factor count in the product, so a missing or
    // extra id changes it.
    std::vector<float> gammas(TuqHeavyParam::PARAM_SIZE);
    std::mt19937 random(11);
    for (float& g : gammas)
        g = 0.5f + (random() % 1000) / 500.0f;
    std::mt19937 moves(3);
    int checked = 0;
#ifdef TUQ_SANITIZED
    // Fewer games under the sanitizer build to keep its run time down.
    const int games = 2;
#else
    const int games = 4;
#endif
    for (int game = 0; game < games; ++game) {
        TuqBoard board;
        // Games alternate between 9 x 9 and 19 x 19.
        board.size = game % 2 ? 19 : 9;
        board.handicap = 0;
        board.Clear();
        int c = COLOR_BLACK;
        for (int n = 0; n < 60; ++n) {
            // A fresh evaluator for each move, built on the board as it stands.
            PriorEvaluator evaluator(&board);
            evaluator.gammas = gammas.data();
            std::vector<int> legal;
            for (int i = 0; i < board.position.emptyCount; ++i) {
                int p = board.position.emptyPoints[i];
                if (!board.IsLegal(p, c))
                    continue;
                legal.push_back(p);
                std::vector<int> ids;
                TuqMMLearner::CollectFeatures(board, p, c, ids);
                ASSERT_FALSE(ids.empty());
                EXPECT_GE(ids.back(), HEAVY_FEATURES);   // the pattern id comes last
                double product = 1.0;
                for (int id : ids)
                    product *= gammas[id];
                // Below 280 stones the learner's and the evaluator's phases agree.
                ASSERT_DOUBLE_EQ(product, evaluator.Strength(p, c, PATTERN_CLASSES));
                ++checked;
            }
            // A game stops early when the side to move has no legal point.
            if (legal.empty())
                break;
            int p = legal[moves() % legal.size()];
            board.Play(p, c);
            // Switches to the other colour for the next move.
            c = 3 - c;
        }
    }
    // Ensures enough points were actually compared for the test to mean something.
    EXPECT_GT(checked, 500);
}

}  // namespace
