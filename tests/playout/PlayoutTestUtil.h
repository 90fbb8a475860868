#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BoardChecker.h"
#include "TestPositions.h"
#include "board/TuqBoard.h"
#include "playout/PatternTables.h"

#ifdef TUQ_SANITIZED
constexpr int RUN_SCALE = 3;   // sanitizer builds run a third of the playouts
#else
constexpr int RUN_SCALE = 1;
#endif

// Neutral 3x3 weights (every light gamma 1.0) in the shared tables while it lives, for tests whose
// positions or recorded runs must not depend on the compiled-in learned data. Playouts read the
// weights when they are built: build them inside the scope.
class NeutralLightWeights {
public:
    NeutralLightWeights()
    {
        const std::vector<float> ones(TuqLightParam::PARAM_SIZE, 1.0f);
        PatternTables::Instance()->Build3x3Weights(ones.data());
    }
    ~NeutralLightWeights() { PatternTables::Instance()->Build3x3Weights(); }
    NeutralLightWeights(const NeutralLightWeights&) = delete;
    NeutralLightWeights& operator=(const NeutralLightWeights&) = delete;
};
