/*
 * Maps computer levels 15 to 25 to rows of search settings and to rank texts, sets the engine's
 * limits for analysis, and looks up the level and per-move texts in the string table by fixed ids.
 */
#include "Strength.h"

#include "Engine.h"
#include "StringTable.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int IDS_LEVEL_BASE = 1000;
constexpr int IDS_SECONDS_PER_MOVE = 1040;

// One row per level, in order from kMinComputerLevel, so LevelRow indexes it by level minus 15 and
// level 25 sits at index 10.
const CLevelRow kLevelTable[] = {
    {15, 2000, 0.48f, 0.36f}, {16, 2000, 0.52f, 0.38f}, {17, 2000, 0.56f, 0.40f}, {18, 2000, 0.60f, 0.42f},
    {19, 2000, 0.65f, 0.44f}, {20, 2000, 0.70f, 0.46f}, {21, 2000, 0.75f, 0.48f}, {22, 2000, 0.80f, 0.50f},
    {23, 2000, 0.86f, 0.60f}, {24, 3000, 0.93f, 0.80f}, {25, 5000, 1.00f, 1.00f},
};
} // namespace

const CLevelRow& LevelRow(int level)
{
    level = std::clamp(level, kMinComputerLevel, kMaxComputerLevel);
    return kLevelTable[level - kMinComputerLevel];
}

void SetAnalysisStrength(IEngine& engine, int processorCount)
{
    // The engine's limits may only change while no search runs.
    engine.StopThinking();
    engine.SetNumberOfThreads(processorCount);
    engine.SetNumberOfSimulations(1000000);
    engine.SetAmafWeightFactor(1.0f);
    engine.SetPriorWeightFactor(1.0f);
    engine.SetMaxTime(3600.0f);
}

int LevelFromRankText(const std::string& rank)
{
    if (!rank.empty() && rank[0] == '+')
        return kMaxComputerLevel;
    if (rank.empty() || rank[0] < '0' || rank[0] > '9')
        return kMinComputerLevel;
    const int d = rank[0] - '0';
    const char unit = rank.size() > 1 ? rank[1] : 0;
    // A kyu digit counts down from 21 and a dan digit up from 20, so "6k" gives 15 and "3d" gives
    // 23. Only the first character is read as the number, so "10k" has '0' as its unit and gives
    // the minimum.
    int level = unit == 'k' ? 21 - d : unit == 'd' ? 20 + d : kMinComputerLevel;
    return std::clamp(level, kMinComputerLevel, kMaxComputerLevel);
}

std::string LevelToRankText(int level)
{
    char buf[32];
    if (level > 20)
        std::snprintf(buf, sizeof buf, "%dd", level - 20);
    else
        std::snprintf(buf, sizeof buf, "%dk", 21 - level);
    return buf;
}

std::string LevelDisplayName(int level) { return LoadString(IDS_LEVEL_BASE + level); }

std::string SecondsPerMoveText(int seconds) { return FormatInt(IDS_SECONDS_PER_MOVE, seconds); }
