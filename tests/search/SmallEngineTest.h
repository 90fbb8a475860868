// The global engine with a small node pool and without TuqInitialize's warm-up search, which
// tests of the board exports do not need; every test starts from a fresh game.
#pragma once

#include <gtest/gtest.h>

#include "api/TuqEngine.h"

class SmallEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TuqGetEngine() == nullptr)
            TuqExchangeEngine(new TuqEngine(20000));
        engine = TuqGetEngine();
        ASSERT_NE(engine, nullptr);
        engine->ResetGame();
    }

    TuqBoard& Game() { return engine->game; }

    TuqEngine* engine = nullptr;
};
