#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BoardChecker.h"
#include "BoardTestUtil.h"
#include "PositionDiagram.h"
#include "TacticsTestUtil.h"
#include "board/Scoring.h"
#include "board/TacticReader.h"
#include "board/TacticalQueries.h"

// A position from a diagram, top row first; the diagram helper fails the test on captures.
static TuqBoard Board(const std::vector<std::string>& rows) { return MakeDiagram(rows).board; }

// 20 empty points touching Black only (columns A and C, D1, D9), 15 touching White only
// (G2-G4, G6-G8 and column J); column E touches Black only through stones.
static TuqBoard FinishedNineByNine()
{
    return Board({
        ". X . . X O O O .",
        ". X . X X O . O .",
        ". X . X X O . O .",
        ". X . X X O . O .",
        ". X . X X O O O .",
        ". X . X X O . O .",
        ". X . X X O . O .",
        ". X . X X O . O .",
        ". X . . X O O O ."});
}

TEST(PlayoutScore, WorkedExampleUnderTerritoryScoring)
{
    TuqBoard board = FinishedNineByNine();
    board.territoryScoring = true;
    board.komi = 6.5f;
    board.position.blackPrisoners = 3;
    board.position.whitePrisoners = 1;
    EXPECT_DOUBLE_EQ(PlayoutScore(board), 0.5);   // 3 + 20 - 1 - 15 - 6.5
    EXPECT_EQ(PlayoutWinner(board, 0), COLOR_BLACK);
    EXPECT_EQ(PlayoutWinner(board, -1), COLOR_WHITE);
    EXPECT_DOUBLE_EQ(RegionScore(board), 0.5);    // the regions give the same count here
    EXPECT_EQ(WinnerByRegions(board), COLOR_BLACK);

    board.komi = 7.0f;   // exactly even
    EXPECT_DOUBLE_EQ(PlayoutScore(board), 0.0);
    EXPECT_EQ(PlayoutWinner(board, 0), 0);
    EXPECT_EQ(WinnerByRegions(board), 0);
}

TEST(PlayoutScore, AreaScoringCountsStonesAndOptionallyTheHandicap)
{
    TuqBoard board = FinishedNineByNine();
    board.komi = 6.5f;
    board.position.blackPrisoners = 3;   // ignored under area scoring
    ASSERT_EQ(board.StoneCount(COLOR_BLACK), 25);
    ASSERT_EQ(board.StoneCount(COLOR_WHITE), 21);
    EXPECT_DOUBLE_EQ(PlayoutScore(board), 25 + 20 - 21 - 15 - 6.5);
    EXPECT_DOUBLE_EQ(RegionScore(board), 25 + 20 - 21 - 15 - 6.5);
    board.handicap = 2;
    EXPECT_DOUBLE_EQ(RegionScore(board), 25 + 20 - 21 - 15 - 6.5);
    board.handicapInAreaKomi = true;
    EXPECT_DOUBLE_EQ(PlayoutScore(board), 25 + 20 - 21 - 15 - 6.5 - 2);
    EXPECT_DOUBLE_EQ(RegionScore(board), 25 + 20 - 21 - 15 - 6.5 - 2);
}

TEST(PlayoutScore, PointsTouchingBothColorsCountForNobody)
{
    TuqBoard board = Board({
        ". . . . .",
        ". . . . .",
        ". . . . .",
        ". . . . .",
        "X . O . ."});
    board.komi = 0.0f;
    // B1 touches both; A2 and C2 and D1 touch one colour each; the rest touch none.
    EXPECT_EQ(PointOwner(board, Pt("B1")), 0);
    EXPECT_EQ(PointOwner(board, Pt("A2")), COLOR_BLACK);
    EXPECT_EQ(PointOwner(board, Pt("D1")), COLOR_WHITE);
    EXPECT_EQ(PointOwner(board, Pt("E5")), 0);
    EXPECT_EQ(PointOwner(board, Pt("A1")), COLOR_BLACK);
    EXPECT_DOUBLE_EQ(PlayoutScore(board), 1 + 1 - 1 - 2);   // stones 1 - 1, A2 +1, C2 and D1 -2
    // The region count sees one big region touching both colours.
    EXPECT_DOUBLE_EQ(RegionScore(board), 0.0);
}

TEST(PointOwner, BorderCellsAndPassAreNobodysPoints)
{
    TuqBoard board = Board({
        "X X X X X X X X X",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "O O O O O O O O O"});
    board.territoryScoring = true;
    for (int p = 0; p < BOARD_CELLS; ++p) {
        int owner = PointOwner(board, p);
        if (!board.IsOnBoard(p)) {
            EXPECT_TRUE(owner != COLOR_BLACK && owner != COLOR_WHITE) << p;
        }
    }
    EXPECT_EQ(PointOwner(board, POINT_PASS), COLOR_BORDER);
    EXPECT_EQ(PointOwner(board, TuqMove::FromColumnRow(9, 0)), COLOR_BORDER);   // beyond the right edge
    EXPECT_EQ(PointOwner(board, Pt("A9")), COLOR_BLACK);
    EXPECT_EQ(PointOwner(board, Pt("A2")), COLOR_WHITE);
}

TEST(RegionScore, EmptyBoardIsMinusKomi)
{
    for (int size : {2, 9, 19}) {
        TuqBoard board;
        board.size = size;
        board.Clear();
        EXPECT_DOUBLE_EQ(RegionScore(board), -7.5) << size;
        board.territoryScoring = true;
        EXPECT_DOUBLE_EQ(RegionScore(board), -7.5) << size;
        EXPECT_EQ(WinnerByRegions(board), COLOR_WHITE);
    }
}

// Black and White each with an eye, sharing one liberty: a seki.
static TuqBoard EyeAgainstEyeSeki()
{
    return Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "X X X X X O O O O",
        "O O O O O X X X X",
        ". O O O . X X X ."});
}

TEST(RegionScore, SekiEyesAreNeutralUnderTerritoryScoringOnly)
{
    TuqBoard board = EyeAgainstEyeSeki();
    board.komi = 0.0f;
    ASSERT_TRUE(IsSekiPoint(board, Pt("A1")));
    ASSERT_TRUE(IsSekiPoint(board, Pt("J1")));
    EXPECT_EQ(PointOwner(board, Pt("A1")), COLOR_WHITE);
    EXPECT_EQ(PointOwner(board, Pt("J1")), COLOR_BLACK);
    board.territoryScoring = true;
    EXPECT_EQ(PointOwner(board, Pt("A1")), 0);
    EXPECT_EQ(PointOwner(board, Pt("J1")), 0);
    // Row 4 is the only counted territory: A4-E4 for Black, F4-J4 for White.
    EXPECT_DOUBLE_EQ(PlayoutScore(board), 5 - 4);
}

TEST(DeadStones, EmptyListEqualsRegionScoreAndTheBoardStaysUnchanged)
{
    for (bool territory : {false, true}) {
        TuqBoard board = FinishedNineByNine();
        board.territoryScoring = territory;
        TuqBoard before(board);
        PointList none;
        none.Clear();
        EXPECT_DOUBLE_EQ(ScoreWithDeadStonesRemoved(board, none), RegionScore(board));
        EXPECT_EQ(WinnerWithDeadStonesRemoved(board, none), WinnerByRegions(board));
        EXPECT_TRUE(SamePosition(board, before));
    }
}

TEST(DeadStones, ListedChainsAreRemovedOnceAsPrisoners)
{
    TuqBoard board = Board({
        ". . . . .",
        ". X X X .",
        ". X O X .",
        ". X O X .",
        ". X . X ."});
    board.territoryScoring = true;
    board.komi = 0.0f;
    TuqBoard before(board);
    PointList dead;
    dead.Clear();
    dead.Add(Pt("C3"));
    dead.Add(Pt("C2"));   // the same chain again
    dead.Add(Pt("A1"));   // empty: ignored
    // Two White prisoners, the three inner points and the 13 outside points, all Black's.
    EXPECT_DOUBLE_EQ(ScoreWithDeadStonesRemoved(board, dead), 2 + 3 + 13);
    EXPECT_EQ(WinnerWithDeadStonesRemoved(board, dead), COLOR_BLACK);
    EXPECT_TRUE(SamePosition(board, before));
}

// Area count by a flood fill of the test's own over a plain grid.
static double ReferenceAreaScore(const TuqBoard& board)
{
    int n = board.size;
    std::vector<int> grid(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            grid[y * n + x] = board.Cell(TuqMove::FromColumnRow(x, y));
    std::vector<bool> seen(n * n, false);
    int score = 0;
    for (int i = 0; i < n * n; ++i) {
        if (grid[i] == COLOR_BLACK)
            ++score;
        else if (grid[i] == COLOR_WHITE)
            --score;
        if (grid[i] != COLOR_EMPTY || seen[i])
            continue;
        std::vector<int> todo{i};
        seen[i] = true;
        int size = 0;
        bool black = false;
        bool white = false;
        while (!todo.empty()) {
            int j = todo.back();
            todo.pop_back();
            ++size;
            int x = j % n;
            int y = j / n;
            const int dx[4] = {1, -1, 0, 0};
            const int dy[4] = {0, 0, 1, -1};
            for (int d = 0; d < 4; ++d) {
                int u = x + dx[d];
                int v = y + dy[d];
                if (u < 0 || v < 0 || u >= n || v >= n)
                    continue;
                int k = v * n + u;
                black = black || grid[k] == COLOR_BLACK;
                white = white || grid[k] == COLOR_WHITE;
                if (grid[k] == COLOR_EMPTY && !seen[k]) {
                    seen[k] = true;
                    todo.push_back(k);
                }
            }
        }
        if (black && !white)
            score += size;
        else if (white && !black)
            score -= size;
    }
    return score - static_cast<double>(board.komi);
}

TEST(RegionScore, AgreesWithAFloodFillOnFinishedRandomGames)
{
    std::mt19937 random(20240611u);
    const int games = 300 / TACTICS_TEST_SCALE;
    int finished = 0;
    for (int g = 0; g < games; ++g) {
        TuqBoard board;
        board.size = g % 4 == 0 ? 7 : 9;
        board.Clear();
        if (!PlayRandomGameToTheEnd(board, random, 1000))
            continue;
        ++finished;
        double expected = ReferenceAreaScore(board);
        ASSERT_DOUBLE_EQ(RegionScore(board), expected) << board;
        // At the end of such a game every empty point is an eye, so the fast count agrees.
        ASSERT_DOUBLE_EQ(PlayoutScore(board), expected) << board;
    }
    EXPECT_GT(finished, games * 3 / 4);   // the rest run into long capture cycles
}

TEST(ScoreSettled, FalseWhileASingleStoneCanBeTakenByKo)
{
    TuqBoard board = Board({
        ". X O . .",
        "X X O . .",
        "X O . O .",
        "X X O . .",
        ". X O . ."});
    ASSERT_TRUE(board.IsKoStone(Pt("B3")));
    PointList none;
    none.Clear();
    EXPECT_FALSE(IsScoreSettled(board, none));
    // White connects the ko: nothing is left to decide.
    board.Play(Pt("C3"), COLOR_WHITE);
    EXPECT_TRUE(IsScoreSettled(board, none));
}

TEST(ScoreSettled, ContestedGapsAndDeadStones)
{
    TuqBoard board = Board({
        ". . . . .",
        ". X X X .",
        ". X O X .",
        ". X . X .",
        ". X X X ."});
    PointList none;
    none.Clear();
    EXPECT_FALSE(IsScoreSettled(board, none));   // C2 touches both colours
    PointList dead;
    dead.Clear();
    dead.Add(Pt("C3"));
    EXPECT_TRUE(IsScoreSettled(board, dead));

    TuqBoard empty;
    empty.size = 5;
    empty.Clear();
    EXPECT_TRUE(IsScoreSettled(empty, none));   // one region touching nobody
}

// ---------------------------------------------------------------------------------------
// Capturing races

class CapturingRaceTest : public ::testing::Test {
protected:
    // Black A3 B3 B2 B1 (left and bottom edge, 2 liberties) against White A4 B4 C4 C3 C2 C1
    // (left and bottom edge); a two-stone Black chain with a safe cross-cut on the right.
    TuqBoard board = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "O O O . . . . . .",
        "X X O . . . O X .",
        ". X O . . . X O .",
        ". X O . . . X . ."});
    int balance[BOARD_CELLS] = {};

    int Partner(const char* stone) { return board.ChainAt(Pt(stone)).partner; }
    int Anchor(const char* stone) { return board.ChainAnchor(Pt(stone)); }
};

TEST_F(CapturingRaceTest, PairsBothWaysWhenTheFateIsOpen)
{
    ASSERT_TRUE(TouchesTwoEdges(board, Pt("B2")));
    ASSERT_TRUE(TouchesTwoEdges(board, Pt("C2")));
    PairCapturingRaces(board, 100, balance);
    EXPECT_EQ(Partner("B2"), Anchor("C2"));
    EXPECT_EQ(Partner("C2"), Anchor("B2"));
}

TEST_F(CapturingRaceTest, NeverPairsChainsOfFewerThanThreeStones)
{
    ASSERT_TRUE(HasSafeCrossCut(board, Pt("G2")));
    PairCapturingRaces(board, 100, balance);
    EXPECT_EQ(Partner("G2"), 0);
    EXPECT_EQ(Partner("H2"), 0);
    EXPECT_EQ(Partner("G3"), 0);
}

TEST_F(CapturingRaceTest, BalancesMustBeCloseAndUncertain)
{
    // N = 100: the window is 80 and balances must differ by less than 5.
    balance[Anchor("B2")] = 10;
    balance[Anchor("C2")] = 15;
    PairCapturingRaces(board, 100, balance);
    EXPECT_EQ(Partner("B2"), 0);
    balance[Anchor("C2")] = 14;
    PairCapturingRaces(board, 100, balance);
    EXPECT_EQ(Partner("B2"), Anchor("C2"));

    board.ChainAt(Pt("B2")).partner = 0;
    board.ChainAt(Pt("C2")).partner = 0;
    balance[Anchor("B2")] = 81;   // Black's fate looks decided
    balance[Anchor("C2")] = 80;
    PairCapturingRaces(board, 100, balance);
    EXPECT_EQ(Partner("B2"), 0);
    EXPECT_EQ(Partner("C2"), 0);
    balance[Anchor("B2")] = -80;
    balance[Anchor("C2")] = -79;
    PairCapturingRaces(board, 100, balance);
    EXPECT_EQ(Partner("B2"), Anchor("C2"));
}

TEST_F(CapturingRaceTest, TooFewRunsPairNothing)
{
    PairCapturingRaces(board, 19, balance);   // N / 20 = 0: no balance is strictly that close
    EXPECT_EQ(Partner("B2"), 0);
}

// ---------------------------------------------------------------------------------------
// Chain distance

TEST(ChainDistance, AfterAPassEverythingIsUnreached)
{
    TuqBoard board = Board({". . . . .", ". X O . .", ". . . . .", ". . . . .", ". . . . ."});
    board.Play(POINT_PASS, COLOR_BLACK);
    std::vector<int> map = ChainDistanceMap(board);
    ASSERT_EQ(map.size(), static_cast<size_t>(BOARD_CELLS));
    for (int d : map)
        EXPECT_EQ(d, 99);
    TuqBoard fresh;
    for (int d : ChainDistanceMap(fresh))
        EXPECT_EQ(d, 99);   // no last move at all
}

TEST(ChainDistance, StepsThroughChainsFromTheLastMove)
{
    TuqBoard board = Board({
        ". . . . .",
        ". . . . .",
        ". X X . .",
        ". . O . .",
        ". . . . ."});
    board.Play(Pt("D2"), COLOR_BLACK);
    std::vector<int> map = ChainDistanceMap(board);
    auto at = [&](const char* p) { return map[Pt(p)]; };
    EXPECT_EQ(at("D2"), 0);   // the last move
    EXPECT_EQ(at("C2"), 0);   // the opponent chain it touches
    EXPECT_EQ(at("C3"), 1);   // the chain touching C2
    EXPECT_EQ(at("B3"), 1);
    EXPECT_EQ(at("E2"), 1);   // an empty point next to the last move
    EXPECT_EQ(at("B2"), 1);   // next to C2
    EXPECT_EQ(at("A3"), 2);   // next to the B3 C3 chain
    EXPECT_EQ(at("A1"), 99);  // empty points are never expanded
    EXPECT_EQ(map[0], 99);

    std::string text = ChainDistanceText(board);
    int lines = 1;
    for (char ch : text)
        lines += ch == '\n';
    EXPECT_EQ(lines, 5);
    EXPECT_NE(text.back(), '\n');
    // Bottom row: A1 "" B1 "" C1 "1" (next to C2) D1 "1" E1 "".
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), " \"\" \"\" \"1\" \"1\" \"\"");
}
