/*
 * Replays the main line of each SGF record that Search finds, using the given number of threads.
 * Every legal, on-board move not marked "BM" becomes a test position. Each empty point that is
 * neither the ko point nor suicide is scored by PriorEvaluator strength. The played move's rank
 * among the top eight and log(played / sum) are added to totals shared under the mutex. Run then
 * prints the cumulative share for ranks one to eight and the mean log-likelihood.
 */
#include "learning/TuqMMTester.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <vector>

#include "board/SgfTree.h"
#include "board/TuqBoard.h"
#include "playout/PatternTables.h"
#include "playout/PriorEvaluator.h"

// ranks{} zeroes all eight counters.
TuqMMTester::TuqMMTester() : files(0), positions(0), ranks{}, logLikelihood(0.0) {}

void TuqMMTester::Run()
{
    // Only files is reset here; positions, ranks and logLikelihood keep their values, so a second
    // Run adds to the first run's totals.
    files = 0;
    Search(rootFolder, threads);

    // An empty folder prints 0.0 rather than dividing by zero.
    char line[256];
    int n = std::snprintf(line, sizeof line, " Prediction =");
    int cumulative = 0;
    // The k-th figure is the share ranked k-th or better. For example, ranks {50, 20, 10, ...}
    // over 100 positions print 50.0%, 70.0%, 80.0% and so on.
    for (int k = 1; k <= 8; ++k) {
        cumulative += ranks[k - 1];
        n += std::snprintf(line + n, sizeof line - n, " %4.1f%%", positions > 0 ? 100.0 * cumulative / positions : 0.0);
    }
    std::cerr << "\n" << std::flush;
    std::cerr << line << "\n";
    std::cerr << " Mean log-likelihood = " << (positions > 0 ? logLikelihood / positions : 0.0) << "\n" << std::flush;
}

void TuqMMTester::ProcessFile(const std::string& path)
{
    SgfTree tree(ReadCountedRecord(path));
    if (!tree.root)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++files;
        std::cerr << files << ": " << path << "        \r" << std::flush;
    }
    TuqBoard board;
    // Moves marked as bad ("BM") are played but not tested; after an illegal move the board no
    // longer follows the game.
    ReplayMainLine(tree.root, board, false, [this, &board](const SgfNode* node, int m, int c) {
        std::string value;
        if (!node->FindProperty("BM", value))
            TestMove(board, m, c);
    });
}

void TuqMMTester::TestMove(TuqBoard& board, int m, int c)
{
    // A pass is no test position and is not counted.
    if (board.IsOnBoard(m) && board.IsLegal(m, c))
        TestPosition(board, m, c);
}

void TuqMMTester::TestPosition(TuqBoard& board, int m, int c)
{
    PriorEvaluator evaluator(&board);
    if (gammas)
        evaluator.gammas = gammas;
    // Each search thread keeps its own buffer, so the candidates are scored without holding the
    // lock and without reallocating per position.
    thread_local std::vector<double> strengths;
    strengths.clear();
    double sum = 0.0;
    double played = 0.0;
    const TuqPosition& pos = board.position;
    for (int i = 0; i < pos.emptyCount; ++i) {
        int p = pos.emptyPoints[i];
        if (p == board.KoPoint() || board.IsSuicide(p, c))
            continue;
        double s = evaluator.Strength(p, c, PATTERN_CLASSES);
        strengths.push_back(s);
        sum += s;
        if (p == m)
            played = s;
    }
    std::sort(strengths.begin(), strengths.end(), std::greater<double>());

    std::lock_guard<std::mutex> lock(mutex);
    // The played move takes the first of the top eight ranks whose strength does not exceed its
    // own, so ties rank it best. For example, sorted {5, 3, 3, 1} with played 3 counts ranks[1].
    // Moves ranked below eighth count only in positions.
    for (int i = 0; i < 8 && i < int(strengths.size()); ++i)
        if (strengths[i] <= played) {
            ++ranks[i];
            break;
        }
    // A played move with zero strength (or not among the candidates) is still counted in positions
    // but adds nothing here. This also keeps log(0) out; sum is then at least played.
    if (played > 0)
        logLikelihood += std::log(played / sum);
    ++positions;
}

void RunTester()
{
    TuqMMTester tester;
    tester.Run();
}
