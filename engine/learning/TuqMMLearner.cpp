/*
 * Learns feature strengths (gammas) by minorization–maximization over a folder of professional
 * records. Each Iterate resets the counts and runs a threaded Search whose ProcessFile replays
 * every record. For each move, AccumulatePosition gathers every legal candidate's features: how
 * often each is seen and played, and its share of the position's total strength. UpdateGammas then
 * turns those sums into new gammas. Workers share the counts and rank tallies: seen and wins go in
 * atomically, the denominators and ranks under the searcher's mutex, and gammas are read without a
 * lock, as they change only after Search returns.
 */
#include "learning/TuqMMLearner.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <iostream>

#include "board/SgfTree.h"
#include "board/TuqBoard.h"
#include "playout/PatternTables.h"
#include "playout/PriorEvaluator.h"

// ---- Gammas and counts ----

void FeatureGammas::Reset(int n)
{
    count = n;
    // Every gamma starts at 1, so the first iteration's strengths are all 1 and every move ties
    // for first.
    gamma.assign(n, 1.0);
}

std::string FeatureGammas::ToText() const
{
    std::string text = "{\n";
    // Reserves about nine characters per value plus a newline per eight.
    text.reserve(text.size() + 9 * size_t(count) + size_t(count) / 8 + 4);
    char buffer[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buffer, sizeof buffer, "%8.3f,", gamma[i]);
        text += buffer;
        if (i % 8 == 7)
            text += '\n';
    }
    text += "};\n";
    return text;
}

void FeatureCounts::Reset(int n)
{
    count = n;
    wins.assign(n, 0);
    seen.assign(n, 0);
    c.assign(n, 0.0);
}

std::string FeatureCounts::ToText() const
{
    std::string text = "{\n";
    text.reserve(text.size() + 10 * size_t(count) + size_t(count) / 8 + 4);
    char buffer[64];
    for (int i = 0; i < count; ++i) {
        // Only the seen counts are written; wins and the denominators stay in memory.
        std::snprintf(buffer, sizeof buffer, "%9d,", seen[i]);
        text += buffer;
        if (i % 8 == 7)
            text += '\n';
    }
    text += "};\n";
    return text;
}

// ---- Learner ----

TuqMMLearner::TuqMMLearner(bool heavy)
    : heavy(heavy),
      featureCount(heavy ? HEAVY_FEATURE_COUNT : LIGHT_FEATURE_COUNT),
      iteration(0),
      files(0),
      positions(0),
      positionsByPhase{},
      ranks{},
      ranksByPhase{}
{
    gammas.Reset(featureCount);
    counts.Reset(featureCount);
}

void TuqMMLearner::Learn()
{
    std::string prefix = outputPrefix + Prefix();
    for (int i = 0; i < iterations; ++i) {
        ++iteration;
        Iterate();
        // Seen counts depend on the board alone, not on the gammas, so the first iteration's file
        // already holds them.
        if (iteration == 1)
            WriteCounts(prefix + "_CountMM.txt");
        // Each iteration overwrites the same files, so they end with the last iteration's results.
        WriteGammas(prefix + "_LearnMM.txt");
        WritePrediction(prefix + "_Prediction.txt");
    }
}

void TuqMMLearner::Iterate()
{
    // Every sum starts again, because the denominators depend on the current gammas.
    counts.Reset(featureCount);
    files = 0;
    positions = 0;
    std::fill(std::begin(positionsByPhase), std::end(positionsByPhase), 0);
    std::fill(std::begin(ranks), std::end(ranks), 0);
    std::fill(&ranksByPhase[0][0], &ranksByPhase[0][0] + PHASES * RANKS, 0);

    Search(rootFolder, threads);
    // Gammas change only here, after every worker of the Search has finished.
    UpdateGammas(gammas, counts);

    // With all gammas equal every move ranks first; the line says nothing then.
    if (ranks[0] < positions) {
        char line[256];
        int n = std::snprintf(line, sizeof line, "%3d: ", iteration);
        int cumulative = 0;
        // Prints the cumulative share of positions whose move ranked within the top k, for k from
        // 1 to 8.
        for (int k = 1; k <= 8; ++k) {
            cumulative += ranks[k - 1];
            n += std::snprintf(line + n, sizeof line - n, " %4.1f%%", 100.0 * cumulative / positions);
        }
        std::snprintf(line + n, sizeof line - n, "\n");
        std::cerr << line << std::flush;
    }
}

void TuqMMLearner::ProcessFile(const std::string& path)
{
    SgfTree tree(ReadCountedRecord(path));
    if (!tree.root)
        return;
    {
        // The file count is shared between workers, and the lock keeps each progress line whole;
        // the carriage return makes the next line overwrite it.
        std::lock_guard<std::mutex> lock(mutex);
        ++files;
        char line[64];
        std::snprintf(line, sizeof line, "%3d: %6d\r", iteration, files);
        std::cerr << line << std::flush;
    }
    // Each call has its own board, so workers replay records in parallel.
    TuqBoard board;
    // After an illegal move the board no longer follows the game: the learning from it stops.
    ReplayMainLine(tree.root, board, true,
                   [this, &board](const SgfNode*, int m, int c) { AccumulatePosition(board, m, c); });
}

void TuqMMLearner::CollectFeatures(TuqBoard& board, int p, int c, std::vector<int>& list)
{
    // The prior evaluator's own feature routine, with the learner's phase range and all classes.
    thread_local PointList scratch;
    MoveFeatures features;
    CollectMoveFeatures(board, p, c, PATTERN_CLASSES, PRIOR_PHASE_CAP_LEARNER, scratch, features);
    list.insert(list.end(), features.ids, features.ids + features.count);
}

void TuqMMLearner::AccumulatePosition(TuqBoard& board, int m, int c)
{
    // A pass or a point off the board gives no position to learn from.
    if (m == POINT_PASS || !board.IsOnBoard(m))
        return;

    // Per thread, reused: the candidates' features (flat, with ends) and strengths.
    thread_local std::vector<int> features;
    thread_local std::vector<int> featureEnds;
    thread_local std::vector<double> strengths;
    features.clear();
    featureEnds.clear();
    strengths.clear();

    const PatternTables& tables = *PatternTables::Instance();
    const double* gamma = gammas.gamma.data();
    double sum = 0.0;
    double played = 1.0;
    const TuqPosition& pos = board.position;
    // Candidates are the empty points without the ko point and suicide; if the played move is not
    // among them, played stays 1.0.
    for (int i = 0; i < pos.emptyCount; ++i) {
        int p = pos.emptyPoints[i];
        if (p == board.KoPoint() || board.IsSuicide(p, c))
            continue;
        size_t begin = features.size();
        if (heavy)
            CollectFeatures(board, p, c, features);
        else
            features.push_back(tables.Id3x3(board, p, c));
        // A candidate's strength is the product of its features' gammas; seen and wins are added
        // atomically because other workers add to the same counters.
        double s = 1.0;
        for (size_t k = begin; k < features.size(); ++k) {
            int f = features[k];
            s *= gamma[f];
            std::atomic_ref<int>(counts.seen[f]).fetch_add(1, std::memory_order_relaxed);
            if (p == m)
                std::atomic_ref<int>(counts.wins[f]).fetch_add(1, std::memory_order_relaxed);
        }
        // The end offset lets the second pass find each candidate's slice of the flat feature
        // list.
        featureEnds.push_back(static_cast<int>(features.size()));
        strengths.push_back(s);
        if (p == m)
            played = s;
        sum += s;
    }

    // Phases are tens of moves: history 0–9 is phase 0, 10–19 phase 1, and so on up to the last
    // phase.
    int phase = std::min(board.HistorySize() / 10, PHASES - 1);
    // Ties rank in the played move's favour: the first strength not above its own.
    thread_local std::vector<double> sorted;
    sorted.assign(strengths.begin(), strengths.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<double>());
    int r = 0;
    // The rank counts the strengths strictly above the played one: strengths 3, 2, 2, 1 with the
    // played move at 2 give rank 1.
    while (r < int(sorted.size()) && sorted[r] > played)
        ++r;
    r = std::min(r, RANKS - 1);

    // One position's denominators go in as a whole.
    std::lock_guard<std::mutex> lock(mutex);
    // With no candidate the sum is 0 and no denominator is added.
    if (sum > 0) {
        size_t begin = 0;
        for (size_t j = 0; j < strengths.size(); ++j) {
            for (size_t k = begin; k < size_t(featureEnds[j]); ++k) {
                int f = features[k];
                // Adds the candidate's strength without this feature's own gamma, over the
                // position's total, as the MM denominator term: s = 6, gamma 2 and sum 12 add
                // 0.25.
                counts.c[f] += strengths[j] / gamma[f] / sum;
            }
            begin = featureEnds[j];
        }
    }
    ++ranks[r];
    ++ranksByPhase[phase][r];
    ++positions;
    ++positionsByPhase[phase];
}

void TuqMMLearner::UpdateGammas(FeatureGammas& g, FeatureCounts& n)
{
    for (int i = 0; i < g.count; ++i) {
        // MM step with a prior of two virtual wins: gamma 1, wins 10 and c 6 give 12 / (2 + 6) =
        // 1.5.
        double value = (double(unsigned(n.wins[i])) + 2.0) / (4.0 / (g.gamma[i] + 1.0) + n.c[i]);
        if (value <= 0.001)
            value = 0.001;
        if (value >= 9999.999)
            value = 9999.999;
        g.gamma[i] = value;
    }
}

static void WriteText(const std::string& fileName, const std::string& text)
{
    // A file that cannot be created is skipped without a message.
    FILE* file = std::fopen(fileName.c_str(), "w");
    if (!file)
        return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void TuqMMLearner::WriteGammas(const std::string& fileName) const
{
    // The header line makes the file a C++ array initialiser for the heavy or the light parameter
    // table.
    WriteText(fileName, std::string(heavy ? "float TuqHeavyParam::s_data[PARAM_SIZE] =\n"
                                          : "float TuqLightParam::s_data[PARAM_SIZE] =\n") +
                            gammas.ToText());
}

void TuqMMLearner::WriteCounts(const std::string& fileName) const
{
    WriteText(fileName, "// COUNT\n" + counts.ToText());
}

void TuqMMLearner::WritePrediction(const std::string& fileName) const
{
    std::string text;
    char buffer[32];
    for (int phase = 0; phase < PHASES; ++phase) {
        // Each cell is the share of the phase's positions whose move ranked exactly r, not the
        // cumulative share of Iterate's line.
        for (int r = 0; r < 8; ++r) {
            // An empty phase reads 0.0 rather than a division by zero.
            int n = positionsByPhase[phase];
            double share = n > 0 ? 100.0 * ranksByPhase[phase][r] / n : 0.0;
            std::snprintf(buffer, sizeof buffer, r == 0 ? "%4.1f%%" : "\t%4.1f%%", share);
            text += buffer;
        }
        text += '\n';
    }
    WriteText(fileName, text);
}

bool TuqMMLearner::ReadGammas(const std::string& fileName, int count, std::vector<float>& values)
{
    FILE* file = std::fopen(fileName.c_str(), "r");
    if (!file)
        return false;
    values.clear();
    // Skip the declaration line up to the brace list, then read "value," until "}".
    int ch;
    // Everything before the first brace, the declaration line, is skipped; without a brace the
    // read fails.
    while ((ch = std::fgetc(file)) != EOF && ch != '{') {
    }
    bool ok = ch == '{';
    while (ok) {
        double value;
        // Reads a value and its comma; at the closing brace the conversion fails and leaves the
        // brace unread for the check below.
        if (std::fscanf(file, " %lf ,", &value) != 1)
            break;
        values.push_back(static_cast<float>(value));
    }
    if (ok) {
        do
            ch = std::fgetc(file);
        while (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t');
        // True only when the list closes with a brace and holds exactly count values.
        ok = ch == '}' && int(values.size()) == count;
    }
    std::fclose(file);
    return ok;
}

void RunHeavyLearner()
{
    // Heavy: each candidate's full feature set from CollectMoveFeatures rather than its single 3x3
    // pattern id.
    TuqMMLearner learner(true);
    learner.Learn();
}
