// Random positions: the queries agree with what actually happens when the move is played on
// a copy, and neither the queries nor the reader change the board they are asked about.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "BoardChecker.h"
#include "board/TacticReader.h"
#include "board/TuqBoard.h"

namespace {

#ifdef TUQ_SANITIZED
// Sanitized builds check fewer random positions per board size.
constexpr int POSITIONS_9 = 30;
constexpr int POSITIONS_19 = 8;
#else
constexpr int POSITIONS_9 = 200;
constexpr int POSITIONS_19 = 40;
#endif

// A position after a random number of random legal moves (captures included).
TuqBoard RandomPosition(int size, std::mt19937& random)
{
    TuqBoard board;
    board.size = size;
    board.Clear();
    // The number of moves is drawn from 0 to 1.5 n²; on 9x9 that is 0 to 121 (81 * 3 / 2 with
    // integer division).
    int moves = std::uniform_int_distribution<int>(0, size * size * 3 / 2)(random);
    for (int m = 0; m < moves; ++m) {
        int color = board.ColorToMove();
        const TuqPosition& pos = board.position;
        int played = POINT_PASS;
        // Up to eight random empty points are tried; if none is legal for the side to move, or the
        // board is full, that side passes.
        for (int attempt = 0; attempt < 8 && pos.emptyCount > 0; ++attempt) {
            int p = pos.emptyPoints[std::uniform_int_distribution<int>(0, pos.emptyCount - 1)(random)];
            if (board.IsLegal(p, color)) {
                played = p;
                break;
            }
        }
        board.Play(played, color);
    }
    return board;
}

// Liberties of the chain at a stone, counted by flood fill.
int TrueLiberties(const TuqBoard& board, int stone)
{
    // The neighbour walk stops at cells that are neither empty nor the chain's colour, so the
    // border ends it; the sets count each shared liberty once and visit each stone once.
    const int* cell = board.position.cell;
    int color = cell[stone];
    std::vector<int> todo{stone};
    std::set<int> seen{stone};
    std::set<int> liberties;
    while (!todo.empty()) {
        int s = todo.back();
        todo.pop_back();
        for (int step : NEIGHBOR_STEPS) {
            int q = s + step;
            if (cell[q] == COLOR_EMPTY)
                liberties.insert(q);
            else if (cell[q] == color && seen.insert(q).second)
                todo.push_back(q);
        }
    }
    return static_cast<int>(liberties.size());
}

bool IsLibertyAfter(const TuqBoard& played, int p, int q)
{
    // A point counts only if it is empty and touches a stone whose chain id matches the one at p
    // after the move.
    if (played.Cell(q) != COLOR_EMPTY)
        return false;
    for (int step : NEIGHBOR_STEPS)
        if (played.Cell(q + step) == played.Cell(p) && played.ChainId(q + step) == played.ChainId(p))
            return true;
    return false;
}

void CheckMoveQueries(TuqBoard& board, int p, int c)
{
    // The move is played on a copy, and its results are the reference answers for the queries on
    // the unchanged board.
    TuqBoard played(board);
    played.PlayStone(p, c);
    int exact = TrueLiberties(played, p);
    // QuickLibertiesAfterMove and the limits 1 and 2 must be exact up to their cap; for example, a
    // real count of 3 must read as 2.
    int upToTwo = std::min(exact, 2);
    std::string where = TuqMove(p).ToString() + (c == COLOR_BLACK ? " black" : " white");

    EXPECT_EQ(board.QuickLibertiesAfterMove(p, c), upToTwo) << where;
    EXPECT_EQ(board.IsSelfAtari(p, c), exact < 2) << where;
    EXPECT_EQ(board.LibertiesAfterMove(p, c, 1), std::min(exact, 1)) << where;
    EXPECT_EQ(board.LibertiesAfterMove(p, c, 2), upToTwo) << where;
    // For limits above 2, only bounds are required: at least the capped count of 2 and at most the
    // real count or the limit, whichever is smaller.
    for (int limit : {3, 4, 5, 10}) {
        int bound = board.LibertiesAfterMove(p, c, limit);
        EXPECT_LE(bound, std::min(exact, limit)) << where << " limit " << limit;
        EXPECT_GE(bound, upToTwo) << where << " limit " << limit;
    }
    EXPECT_EQ(board.ChainSizeAfterMove(p, c), played.ChainStones(p)) << where;
    EXPECT_EQ(board.CountCapturedStones(p, c), played.position.capturedStones) << where;
    // A move counts as a ko capture exactly when playing it leaves a ko point on the copy.
    EXPECT_EQ(board.IsKoCaptureMove(p, c), played.KoPoint() != 0) << where;

    int liberty = board.LibertyAfterMoveExcept(p, c, 0);
    // A move that leaves no liberty must report 0; otherwise each named liberty must be real, and
    // a second one must differ from the first.
    if (exact == 0) {
        EXPECT_EQ(liberty, 0) << where;
    } else {
        EXPECT_TRUE(IsLibertyAfter(played, p, liberty)) << where << " names " << TuqMove(liberty).ToString();
        int second = board.LibertyAfterMoveExcept(p, c, liberty);
        if (second != 0) {
            EXPECT_NE(second, liberty) << where;
            EXPECT_TRUE(IsLibertyAfter(played, p, second)) << where;
        }
    }

    // An atari means any adjacent enemy chain left with exactly one liberty after the move.
    bool atari = false;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (played.Cell(q) == 3 - c && played.ChainLiberties(q) == 1)
            atari = true;
    }
    EXPECT_EQ(board.AtarisEnemyChain(p, c), atari) << where;
}

void CheckReader(TuqBoard& board, const TuqBoard& before)
{
    // At empty points the reader's answers are not checked; they are asked only so that the later
    // position comparison covers them.
    TacticReader reader(board);
    const TuqPosition& pos = board.position;
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        int color = pos.cell[p];
        if (color == COLOR_EMPTY) {
            reader.IsCapturableMove(p, COLOR_BLACK);
            reader.IsCapturableMove(p, COLOR_WHITE);
            continue;
        }
        // Only chains with one or two liberties are read.
        if ((color != COLOR_BLACK && color != COLOR_WHITE) || board.ChainLiberties(p) > 2)
            continue;
        int move = reader.FindCapturingMove(p, 0);
        if (move != 0) {
            EXPECT_EQ(board.Cell(move), COLOR_EMPTY) << TuqMove(p).ToString();
            // A chain in atari can be captured only at its single liberty.
            if (board.ChainLiberties(p) == 1) {
                EXPECT_EQ(move, board.ChainLibertyAt(p, 0));
            }
        }
        // A search limited to one liberty must return that liberty exactly when IsCapturingMove
        // says that playing there captures.
        for (int k = 0; k < board.ChainLiberties(p); ++k) {
            int liberty = board.ChainLibertyAt(p, k);
            int restricted = reader.FindCapturingMove(p, liberty);
            EXPECT_EQ(IsCapturingMove(board, liberty, p), restricted == liberty);
        }
        reader.IsChainCaptured(p);
        // The position is compared after each chain, so a reader call that changes the board is
        // caught at the stone that caused it.
        EXPECT_TRUE(SamePosition(board, before)) << "after reading " << TuqMove(p).ToString() << "\n" << board;
    }
    EXPECT_TRUE(SamePosition(board, before));
}

void CheckPosition(TuqBoard& board)
{
    // A fatal failure here ends CheckPosition, so queries are never asked on an inconsistent
    // board.
    ASSERT_TRUE(CheckBoard(board));
    TuqBoard before(board);
    const TuqPosition& pos = board.position;
    // The empty points are copied first, so the loop does not read the board's own array while the
    // queries run.
    std::vector<int> empties(pos.emptyPoints, pos.emptyPoints + pos.emptyCount);
    for (int p : empties)
        for (int c : {COLOR_BLACK, COLOR_WHITE})
            CheckMoveQueries(board, p, c);
    EXPECT_TRUE(SamePosition(board, before));
    CheckReader(board, before);
}

TEST(QueryProperties, RandomPositions9x9)
{
    std::mt19937 random(9);
    for (int i = 0; i < POSITIONS_9; ++i) {
        TuqBoard board = RandomPosition(9, random);
        CheckPosition(board);
        // The loop stops at the first position with any failure and prints that position.
        if (HasFailure())
            FAIL() << "position " << i << "\n" << board;
    }
}

TEST(QueryProperties, RandomPositions19x19)
{
    std::mt19937 random(19);
    for (int i = 0; i < POSITIONS_19; ++i) {
        TuqBoard board = RandomPosition(19, random);
        CheckPosition(board);
        if (HasFailure())
            FAIL() << "position " << i << "\n" << board;
    }
}

}  // namespace
