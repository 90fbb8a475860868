// Strength levels: the search settings of each level and the texts that name levels and ranks.
#pragma once

#include <string>

class IEngine;

// Levels 15 (6 kyu) to 25 (5 dan).
constexpr int kMinComputerLevel = 15;
constexpr int kMaxComputerLevel = 25;

struct CLevelRow {
    int level;
    int simulations;
    float amafWeightFactor;
    float priorWeightFactor;
};

// The row of a level, clamped to 15..25.
const CLevelRow& LevelRow(int level);

// Search settings for the analysis mode: every processor, an hour, a million simulations.
void SetAnalysisStrength(IEngine& engine, int processorCount);

// "3d" -> 23, "6k" -> 15, "+" -> 25; anything unreadable 15; clamped to 15..25.
int LevelFromRankText(const std::string& rank);
// 15 -> "6k", 20 -> "1k", 21 -> "1d".
std::string LevelToRankText(int level);
// String 1000 + level ("6 级", "1 段", "专业"); empty when there is none.
std::string LevelDisplayName(int level);
// String 1040 with the seconds.
std::string SecondsPerMoveText(int seconds);
