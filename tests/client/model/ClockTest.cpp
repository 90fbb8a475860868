#include "ModelFixture.h"

#include <climits>
#include <vector>

namespace {
// Appends moves of alternating colour (first colour given) with the given times.
void AddLine(CQueltoDoc& doc, int firstColour, const std::vector<int>& times)
{
    CQueltoNode* n = doc.m_pCurrent;
    int colour = firstColour;
    int x = 0;
    for (int t : times) {
        n = n->FindOrAddChild(x++, 0, colour);
        n->m_time = t;
        colour = 3 - colour;
    }
    doc.m_pCurrent = n;
}
} // namespace

class Clocks : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        doc.m_header.m_clockOn = true;
        doc.m_header.m_mainTime = 10;
        doc.m_header.m_byoyomiPeriod = 5;
        doc.m_header.m_byoyomiPeriods = 3;
    }
};

TEST_F(Clocks, ByoyomiExample)
{
    // Black takes 3, 3, 3 and 6 seconds; White's moves in between take 1 second each.
    AddLine(doc, 2, {3, 1, 3, 1, 3, 1, 6});
    doc.UpdateClocks();
    const CClockState& b = doc.m_blackClock;
    EXPECT_TRUE(b.timerOn);
    EXPECT_EQ(b.leftSeconds, 5);
    EXPECT_EQ(b.periodsLeft, 2);
    EXPECT_TRUE(b.inByoyomi);
    EXPECT_EQ(b.usedSeconds, 15);
    EXPECT_EQ(b.periodSeconds, 5);
    const CClockState& w = doc.m_whiteClock;
    EXPECT_EQ(w.usedSeconds, 3);
    EXPECT_EQ(w.leftSeconds, 7);
    EXPECT_EQ(w.periodsLeft, 3);
    EXPECT_FALSE(w.inByoyomi);
}

TEST_F(Clocks, TimeAndEveryPeriodUsedUp)
{
    AddLine(doc, 2, {9, 0, 30});
    doc.UpdateClocks();
    EXPECT_EQ(doc.m_blackClock.leftSeconds, 0);
    EXPECT_EQ(doc.m_blackClock.periodsLeft, 0);
    EXPECT_FALSE(doc.m_blackClock.inByoyomi);
    EXPECT_EQ(doc.m_blackClock.usedSeconds, 39);
}

TEST_F(Clocks, ComputerSideOnlyCountsItsTime)
{
    doc.m_whiteKind = PLAYER_COMPUTER;
    AddLine(doc, 2, {1, 20, 1, 20});
    doc.UpdateClocks();
    EXPECT_FALSE(doc.m_whiteClock.timerOn);
    EXPECT_EQ(doc.m_whiteClock.usedSeconds, 40);
    EXPECT_EQ(doc.m_whiteClock.leftSeconds, 10);
    EXPECT_FALSE(doc.m_whiteClock.inByoyomi);
    EXPECT_TRUE(doc.m_blackClock.timerOn);
}

TEST_F(Clocks, ClockOffTimesNobody)
{
    doc.m_header.m_clockOn = false;
    AddLine(doc, 2, {50});
    doc.UpdateClocks();
    EXPECT_FALSE(doc.m_blackClock.timerOn);
    EXPECT_EQ(doc.m_blackClock.leftSeconds, 10);
    EXPECT_EQ(doc.m_blackClock.usedSeconds, 50);
}

TEST_F(Clocks, CraftedValuesAreBoundedAndFast)
{
    // Settings from a hostile record: billions of empty periods, huge and negative move times.
    struct Case {
        int mainTime, period, periods;
        std::vector<int> times;
        int left, periodsLeft;
        bool inByoyomi;
    } cases[] = {
        {0, 0, INT_MAX, {5}, 0, 0, false},         // zero-length periods are all drawn in vain
        {10, 1, INT_MAX, {INT_MAX}, 1, 9, true},   // INT_MAX - 9 periods of 1 s bring time back
        {10, 5, 3, {-100, 0, 3}, 7, 3, false},     // negative times count as nothing
        {-50, -5, -3, {1}, 0, 0, false},
    };
    for (const Case& c : cases) {
        doc.m_header.m_mainTime = c.mainTime;
        doc.m_header.m_byoyomiPeriod = c.period;
        doc.m_header.m_byoyomiPeriods = c.periods;
        doc.m_pCurrent = doc.m_pRoot;
        doc.m_pRoot->DeleteChildren();
        AddLine(doc, 2, c.times);
        doc.UpdateClocks();
        EXPECT_EQ(doc.m_blackClock.leftSeconds, c.left) << c.mainTime << " " << c.period << " " << c.periods;
        EXPECT_EQ(doc.m_blackClock.periodsLeft, c.periodsLeft);
        EXPECT_EQ(doc.m_blackClock.inByoyomi, c.inByoyomi);
        EXPECT_GE(doc.m_blackClock.usedSeconds, 0);
    }
}

TEST_F(Clocks, UsedSecondsDoNotOverflow)
{
    AddLine(doc, 2, {INT_MAX, 0, INT_MAX, 0, INT_MAX});
    doc.UpdateClocks();
    EXPECT_EQ(doc.m_blackClock.usedSeconds, INT_MAX);
}

// The time a pause keeps belongs to the position paused at: it is shown there, carried into the
// resumed turn there, and dropped when that position is deleted from the record.
TEST_F(Clocks, PausedTurnBelongsToItsPosition)
{
    doc.m_gameState = GAME_STATE_RUNNING;
    doc.StartComputerTurn();
    system.ticks += 7500;
    doc.SetGameRunning(false);
    EXPECT_EQ(doc.ShownTurnMs(), 7500u);
    EXPECT_EQ(doc.m_turnElapsed, 0u);

    // A move added while paused takes no time; deleting it keeps the paused position.
    ASSERT_TRUE(doc.PlayMove(3, 3, 2, -1));
    EXPECT_EQ(doc.m_pCurrent->m_time, 0);
    EXPECT_EQ(doc.ShownTurnMs(), 0u);
    ASSERT_TRUE(doc.DeleteCurrentNode());
    EXPECT_EQ(doc.ShownTurnMs(), 7500u);
    system.ticks += 60000;
    doc.SetGameRunning(true);
    EXPECT_EQ(doc.ShownTurnMs(), 7500u);
    system.ticks += 1000;
    doc.m_turnElapsed = system.ticks - doc.m_turnStart; // as the view's tick does
    ASSERT_TRUE(doc.PlayMove(3, 3, 2, -1));
    EXPECT_EQ(doc.m_pCurrent->m_time, 8);

    // Paused on a move that is then deleted: a node added in its place starts a new turn.
    doc.StartComputerTurn();
    system.ticks += 2000;
    doc.SetGameRunning(false);
    EXPECT_EQ(doc.ShownTurnMs(), 2000u);
    ASSERT_TRUE(doc.GoBack());
    ASSERT_TRUE(doc.DeleteChildren());
    ASSERT_TRUE(doc.PlayMove(3, 3, 2, -1));
    EXPECT_EQ(doc.ShownTurnMs(), 0u);
    doc.SetGameRunning(true);
    EXPECT_EQ(doc.m_turnElapsed, 0u);
    EXPECT_EQ(doc.m_turnStart, system.ticks);
}
