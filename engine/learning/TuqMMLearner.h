#pragma once

// The weight learner: learns the gammas of a generalized Bradley-Terry move model from the
// professional moves of a folder of SGF records by minorization-maximization. The heavy model
// has the prior evaluator's feature ids, the light model one 3x3 pattern id per move.

#include <string>
#include <vector>

#include "learning/SgfSearcher.h"

class TuqBoard;

struct FeatureGammas {
    int count = 0;
    std::vector<double> gamma;

    void Reset(int n);
    // "{", every gamma by "%8.3f," eight to a line, "};".
    std::string ToText() const;
};

struct FeatureCounts {
    int count = 0;
    std::vector<int> wins;   // times a feature belonged to the played move
    std::vector<int> seen;   // times a feature belonged to any candidate move
    std::vector<double> c;   // the MM denominators

    void Reset(int n);
    // "{", every seen count by "%9d," eight to a line, "};".
    std::string ToText() const;
};

class TuqMMLearner : public SgfSearcher {
public:
    static constexpr int HEAVY_FEATURE_COUNT = 401536;
    static constexpr int LIGHT_FEATURE_COUNT = 1200;
    static constexpr int PHASES = 30;
    static constexpr int RANKS = 361;

    explicit TuqMMLearner(bool heavy);

    // The full run: iterations passes, writing the output files after each.
    void Learn();
    // One pass over all files and one MM update.
    void Iterate();
    void ProcessFile(const std::string& path) override;
    void AccumulatePosition(TuqBoard& board, int m, int c);
    // Appends the heavy feature ids of colour c's move at p to the list.
    static void CollectFeatures(TuqBoard& board, int p, int c, std::vector<int>& list);
    void UpdateGammas(FeatureGammas& g, FeatureCounts& n);
    void WriteGammas(const std::string& fileName) const;
    void WriteCounts(const std::string& fileName) const;
    void WritePrediction(const std::string& fileName) const;
    // Reads the gammas of a file that WriteGammas wrote (or a converted copy of one); false
    // when the file cannot be read or holds not exactly count values.
    static bool ReadGammas(const std::string& fileName, int count, std::vector<float>& values);

    // "Heavy" or "Light".
    const char* Prefix() const { return heavy ? "Heavy" : "Light"; }

    bool heavy;
    int featureCount;
    FeatureGammas gammas;
    FeatureCounts counts;
    int iteration;
    int files;
    int positions;
    int positionsByPhase[PHASES];
    int ranks[RANKS];
    int ranksByPhase[PHASES][RANKS];

    // Settings of the command-line harness.
    int iterations = 25;
    int threads = 14;
    std::string outputPrefix;   // put before the output file names, e.g. a folder and "/"
};

// Learns the heavy gammas from the current directory.
void RunHeavyLearner();
