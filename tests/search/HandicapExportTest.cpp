// TuqFixedHandicap on the global engine's game.

#include <gtest/gtest.h>

#include "BoardChecker.h"
#include "SmallEngineTest.h"
#include "Tuq.h"
#include "api/TuqEngine.h"

namespace {

class HandicapExport : public SmallEngineTest {};

TEST_F(HandicapExport, FourStonesOnTheFourFourPoints)
{
    TuqFixedHandicap(4);
    EXPECT_EQ(Game().handicap, 4);
    EXPECT_EQ(Game().StoneCount(COLOR_BLACK), 4);
    EXPECT_EQ(Game().StoneCount(COLOR_WHITE), 0);
    for (const char* text : {"D4", "Q16", "D16", "Q4"})
        EXPECT_EQ(Game().Cell(Pt(text)), COLOR_BLACK) << text;
    EXPECT_EQ(TuqGetBoardColor(3, 15), COLOR_BLACK);   // D4 seen from the top left
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);
    EXPECT_EQ(Game().firstColor, COLOR_WHITE);
    EXPECT_EQ(TuqGetHistorySize(), 0);
    EXPECT_TRUE(CheckBoard(Game()));

    // The stones are set-up stones: undoing everything keeps them and White to move.
    EXPECT_TRUE(TuqUndo(0));
    EXPECT_EQ(Game().StoneCount(COLOR_BLACK), 4);
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);

    // A board with stones refuses another handicap.
    TuqFixedHandicap(2);
    EXPECT_EQ(Game().handicap, 4);
    EXPECT_EQ(Game().StoneCount(COLOR_BLACK), 4);
}

TEST_F(HandicapExport, RefusalsChangeNothing)
{
    struct Case {
        int size;
        int stones;
    };
    const Case cases[] = {{10, 5}, {6, 2}, {19, 10}, {19, 1}, {19, 0}, {19, -3}, {8, 6}};
    for (const Case& c : cases) {
        TuqSetBoardSize(c.size);
        TuqFixedHandicap(c.stones);
        EXPECT_EQ(Game().handicap, 0) << c.size << "/" << c.stones;
        EXPECT_EQ(Game().StoneCount(COLOR_BLACK), 0) << c.size << "/" << c.stones;
        EXPECT_EQ(TuqGetNextColor(), COLOR_BLACK) << c.size << "/" << c.stones;
    }

    // A stone of either colour on the board refuses it too.
    TuqSetBoardSize(19);
    ASSERT_TRUE(TuqPlay(9, 9, COLOR_WHITE));
    TuqFixedHandicap(3);
    EXPECT_EQ(Game().handicap, 0);
    EXPECT_EQ(Game().StoneCount(COLOR_BLACK), 0);
}

TEST_F(HandicapExport, NineStonesOnNineByNine)
{
    TuqSetBoardSize(9);
    TuqFixedHandicap(5);
    EXPECT_EQ(Game().handicap, 5);
    for (const char* text : {"C3", "G7", "C7", "G3", "E5"})
        EXPECT_EQ(Game().Cell(Pt(text)), COLOR_BLACK) << text;
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);

    // A later clear keeps the handicap count, so White moves first again.
    TuqClearBoard();
    EXPECT_EQ(Game().StoneCount(COLOR_BLACK), 0);
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);
}

}  // namespace
