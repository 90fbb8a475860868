/*
 * Runs TuqMMTester over small folders of records with every gamma 1 and checks its results: the
 * number of positions tested, the rank counts, the summed log-likelihood, and the "Prediction" and
 * "Mean log-likelihood" lines it prints to standard error. RunOn wraps one run by setting the
 * folder, thread count and gammas, capturing the log, and copying the results into a TestRun so
 * that runs can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LearningTestUtil.h"
#include "learning/TuqMMTester.h"
#include "playout/PatternTables.h"

namespace {

// Tests run on their own neutral gammas, whatever data the engine has compiled in.
const std::vector<float>& NeutralGammas()
{
    // Static, so the data pointer handed to the tester stays valid for every run; sized to the
    // heavy parameter count.
    static const std::vector<float> gammas(TuqHeavyParam::PARAM_SIZE, 1.0f);
    return gammas;
}

struct TestRun {
    int positions;
    double logLikelihood;
    int ranks[8];
    std::string log;
};

TestRun RunOn(const std::string& folder, int threads)
{
    TuqMMTester tester;
    tester.rootFolder = folder;
    tester.threads = threads;
    tester.gammas = NeutralGammas().data();
    testing::internal::CaptureStderr();
    tester.Run();
    // The capture started before Run ends here, so the log holds only this run's output.
    TestRun run{tester.positions, tester.logLikelihood, {}, testing::internal::GetCapturedStderr()};
    std::copy(tester.ranks, tester.ranks + 8, run.ranks);
    return run;
}

TEST(TesterTest, PrintsPredictionAndMeanLogLikelihood)
{
    TempFolder folder;
    // 81 candidates for Black's first move, 80 for White's answer; all gammas equal.
    folder.Write("game.sgf", SgfRecord(9, {"B[ee]", "W[cc]"}));
    TestRun run = RunOn(folder.Folder(), 2);
    EXPECT_EQ(run.positions, 2);
    EXPECT_EQ(run.ranks[0], 2);   // ties rank first
    // With all gammas equal each candidate has probability 1/n, so the mean is (ln(1/81) +
    // ln(1/80)) / 2, about -4.388.
    double mean = (std::log(1.0 / 81) + std::log(1.0 / 80)) / 2;
    EXPECT_NEAR(run.logLikelihood / run.positions, mean, 1e-12);
    EXPECT_NE(run.log.find("\n Prediction = 100.0% 100.0% 100.0% 100.0% 100.0% 100.0% 100.0% 100.0%\n"),
              std::string::npos)
        << run.log;
    std::string printed = LineAfter(run.log, " Mean log-likelihood = ");
    ASSERT_FALSE(printed.empty()) << run.log;
    // The printed mean carries fewer digits than the double, hence the looser 1e-4.
    EXPECT_NEAR(std::stod(printed), mean, 1e-4);
}

TEST(TesterTest, EmptyFolderPrintsZeros)
{
    TempFolder folder;
    // Many threads on an empty folder: zero positions must print zero shares and a mean of 0.
    TestRun run = RunOn(folder.Folder(), 14);
    EXPECT_EQ(run.positions, 0);
    EXPECT_NE(run.log.find(" Prediction =  0.0%  0.0%  0.0%  0.0%  0.0%  0.0%  0.0%  0.0%\n"), std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find(" Mean log-likelihood = 0\n"), std::string::npos) << run.log;
}

TEST(TesterTest, SkipsBadMovesPassesAndWhatFollowsAnIllegalMove)
{
    struct Case {
        std::vector<std::string> nodes;
        std::string root;
        int positions;
    };
    const Case cases[] = {
        {{"B[ee]BM[1]", "W[cc]"}, "", 1},            // a bad move is played but not tested
        {{"B[ee]", "W[]", "B[tt]", "W[cc]"}, "", 2},  // passes are not positions
        {{"B[ee]", "W[ee]", "B[cc]"}, "", 1},         // the record ends at an occupied point
        {{"B[ee]"}, "AB[ee]", 0},                     // on a set-up stone
        {{"W[cc]"}, "AB[aa]AB[ab]", 1},
    };
    for (const Case& test : cases) {
        TempFolder folder;
        folder.Write("game.sgf", SgfRecord(9, test.nodes, test.root));
        // Run inline so each case is checked without workers.
        EXPECT_EQ(RunOn(folder.Folder(), 0).positions, test.positions) << test.nodes[0] << " " << test.root;
    }
}

TEST(TesterTest, WorkersCountEveryPosition)
{
    TempFolder folder;
    for (int i = 0; i < 8; ++i)
        folder.Write(std::to_string(i) + ".sgf", RandomGameSgf(9, 30, 400 + i));
    TestRun inlined = RunOn(folder.Folder(), 0);
    TestRun threaded = RunOn(folder.Folder(), 4);
    EXPECT_EQ(inlined.positions, 8 * 30);
    EXPECT_EQ(threaded.positions, inlined.positions);
    // Workers may add the log-likelihoods in another order, so the sums match only within 1e-9.
    EXPECT_NEAR(threaded.logLikelihood, inlined.logLikelihood, 1e-9);
}

}  // namespace
