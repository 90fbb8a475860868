/*
 * Checks strength settings. A fixed table maps levels 15 to 25 to simulation counts and weight
 * factors, and ranks and display names convert to and from levels. In the fixture,
 * SetEngineStrength pushes either a level row or a time setting to an engine that records its
 * calls as strings, in the order they were made.
 */
#include "ModelFixture.h"
#include "Strength.h"

#include <string>
#include <vector>

TEST(Strength, LevelTable)
{
    struct Row {
        int level, simulations;
        float amaf, prior;
    } rows[] = {
        {15, 2000, 0.48f, 0.36f}, {16, 2000, 0.52f, 0.38f}, {17, 2000, 0.56f, 0.40f}, {18, 2000, 0.60f, 0.42f},
        {19, 2000, 0.65f, 0.44f}, {20, 2000, 0.70f, 0.46f}, {21, 2000, 0.75f, 0.48f}, {22, 2000, 0.80f, 0.50f},
        {23, 2000, 0.86f, 0.60f}, {24, 3000, 0.93f, 0.80f}, {25, 5000, 1.00f, 1.00f},
    };
    for (const Row& r : rows) {
        const CLevelRow& row = LevelRow(r.level);
        EXPECT_EQ(row.level, r.level);
        EXPECT_EQ(row.simulations, r.simulations) << r.level;
        EXPECT_EQ(row.amafWeightFactor, r.amaf) << r.level;
        EXPECT_EQ(row.priorWeightFactor, r.prior) << r.level;
    }
    // Levels outside the table are clamped to its nearest end.
    EXPECT_EQ(LevelRow(12).level, 15);
    EXPECT_EQ(LevelRow(30).level, 25);
}

TEST(Strength, RankTextsBothWays)
{
    struct Case {
        int level;
        const char* rank;
    } cases[] = {{15, "6k"}, {16, "5k"}, {20, "1k"}, {21, "1d"}, {23, "3d"}, {25, "5d"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelToRankText(c.level), c.rank);
        EXPECT_EQ(LevelFromRankText(c.rank), c.level) << c.rank;
    }
    // A leading '+' reads as 25. Ranks past either end are clamped, unreadable text gives 15, and
    // text after a valid rank is ignored, so "4d extra" gives 24.
    struct Read {
        const char* rank;
        int level;
    } reads[] = {{"+", 25}, {"+3k", 25}, {"k", 15}, {"", 15},  {"7d", 25}, {"9k", 15},
                 {"10k", 15}, {"3x", 15}, {"3", 15}, {"1k", 20}, {"4d extra", 24}};
    for (const Read& r : reads)
        EXPECT_EQ(LevelFromRankText(r.rank), r.level) << r.rank;
}

TEST(Strength, LevelNamesAndSecondsText)
{
    EXPECT_EQ(LevelDisplayName(15), "6 级");
    EXPECT_EQ(LevelDisplayName(21), "1 段");
    EXPECT_EQ(LevelDisplayName(30), "专业");
    // Names cover levels beyond the table, and an unknown level gives an empty name.
    EXPECT_EQ(LevelDisplayName(6), "15 级");
    EXPECT_EQ(LevelDisplayName(99), "");
    EXPECT_EQ(SecondsPerMoveText(5), "5 秒.");
}

class StrengthDoc : public ModelFixture {
protected:
    // A prefix test keeps the Set calls and StopThinking in recorded order, so the exact setting
    // sequence can be compared.
    std::vector<std::string> SettingCalls() const
    {
        std::vector<std::string> out;
        for (const std::string& c : engine.calls)
            if (c.rfind("Set", 0) == 0 || c == "StopThinking")
                out.push_back(c);
        return out;
    }
};

TEST_F(StrengthDoc, LevelModeSetsTheRowWithOneThreadAfterStopping)
{
    // Level mode uses one thread despite eight processors, and because the engine is thinking,
    // StopThinking must come before every Set call.
    system.processors = 8;
    engine.thinking = true;
    engine.ClearCalls();
    doc.SetEngineStrength(23);
    EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"StopThinking", "SetNumberOfThreads 1",
                                                        "SetNumberOfSimulations 2000", "SetAmafWeightFactor 0.86",
                                                        "SetPriorWeightFactor 0.6", "SetMaxTime 60"}));
}

TEST_F(StrengthDoc, LevelsAreClampedAndSmallBoardsHalveSimulations)
{
    // Small boards halve the row's simulations, so 9 at level 25 gives 2500 and 13 at level 24
    // gives 1500; the amaf factor is unchanged.
    struct Case {
        int size, level, simulations;
        float amaf;
    } cases[] = {{19, 12, 2000, 0.48f}, {19, 30, 5000, 1.0f}, {9, 25, 2500, 1.0f},
                 {13, 24, 1500, 0.93f}, {9, 15, 1000, 0.48f}};
    for (const Case& c : cases) {
        doc.NewGame(c.size, 6.5f, 0);
        doc.SetEngineStrength(c.level);
        EXPECT_EQ(engine.simulations, c.simulations) << c.size << " " << c.level;
        EXPECT_EQ(engine.amaf, c.amaf);
        EXPECT_EQ(engine.threads, 1);
    }
}

TEST_F(StrengthDoc, TimeModeUsesEveryProcessorAndTheSecondsPerMove)
{
    system.processors = 6;
    // In time mode, level 20's row is ignored: all six processors are used, with a million
    // simulations, weights of 1 and 7 seconds.
    doc.SetPlayers(PLAYER_HUMAN, PLAYER_COMPUTER, 1, 20, 7, "me", "");
    engine.ClearCalls();
    doc.SetEngineStrength(20);
    EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"StopThinking", "SetNumberOfThreads 6",
                                                        "SetNumberOfSimulations 1000000", "SetAmafWeightFactor 1",
                                                        "SetPriorWeightFactor 1", "SetMaxTime 7"}));
}

TEST_F(StrengthDoc, AnalysisStrengthStopsFirst)
{
    engine.thinking = true;
    engine.ClearCalls();
    // Analysis allows one hour, 3600 seconds.
    SetAnalysisStrength(engine, 3);
    EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"StopThinking", "SetNumberOfThreads 3",
                                                        "SetNumberOfSimulations 1000000", "SetAmafWeightFactor 1",
                                                        "SetPriorWeightFactor 1", "SetMaxTime 3600"}));
}

TEST_F(StrengthDoc, ComputerLevelIsReadBackFromTheRank)
{
    doc.SetPlayers(PLAYER_COMPUTER, PLAYER_HUMAN, 0, 22, 0, "", "me");
    EXPECT_EQ(doc.GetComputerLevel(2), 22);
    EXPECT_EQ(doc.GetComputerLevel(1), 1); // human
    EXPECT_EQ(doc.GetComputerLevel(0), 1);
    doc.SetPlayers(PLAYER_HUMAN, PLAYER_COMPUTER, 1, 22, 10, "me", "");
    // GetComputerLevel reads this "+" as 15, though LevelFromRankText gives it 25.
    EXPECT_EQ(doc.m_header.m_whiteRank, "+");
    EXPECT_EQ(doc.GetComputerLevel(1), 15); // time mode: one-character rank
    doc.m_header.m_whiteRank = "";
    EXPECT_EQ(doc.GetComputerLevel(1), 15);
}
