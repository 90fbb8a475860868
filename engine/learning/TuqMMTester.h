#pragma once

// The weight tester: how well the heavy gammas predict the professional moves of a folder
// of SGF records: the share ranked first to eighth and the mean log-likelihood.

#include <string>

#include "learning/SgfSearcher.h"

class TuqBoard;

class TuqMMTester : public SgfSearcher {
public:
    TuqMMTester();

    void Run();
    void ProcessFile(const std::string& path) override;
    void TestMove(TuqBoard& board, int m, int c);
    void TestPosition(TuqBoard& board, int m, int c);

    int files;
    int positions;            // positions tested
    int ranks[8];
    double logLikelihood;

    // Settings of the command-line harness.
    int threads = 14;
    // Heavy gammas to test, indexed like TuqHeavyParam::s_data; null: the compiled-in ones.
    const float* gammas = nullptr;
};

// Tests the compiled-in heavy gammas on the current directory.
void RunTester();
