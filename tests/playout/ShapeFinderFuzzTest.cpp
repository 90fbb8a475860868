// The shape finder on random positions of every size from 2 to 19: it reads only board points
// (the sanitizer build catches any read outside the arrays), leaves the position as it was,
// and proposes nothing but the point itself or an empty board point. The random move never
// passes on a replacement the mover cannot play.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "PlayoutTestUtil.h"
#include "playout/Playout.h"
#include "playout/ShapeFinder.h"

namespace {

#ifdef TUQ_SANITIZED
constexpr int POSITIONS = 72;
#else
constexpr int POSITIONS = 288;
#endif

// Sizes 2..19 in turn, filled from a few stones to crowded positions with captures and kos.
TuqBoard FuzzPosition(int index)
{
    const int size = 2 + index % 18;
    const int moves = (index / 18 % 4 + 1) * size * size / 3;
    return RandomPosition(size, moves, 9000 + index);
}

TEST(ShapeFinderFuzz, ProposesOnlyEmptyBoardPointsAndLeavesTheBoardAlone)
{
    int replaced = 0;
    for (int index = 0; index < POSITIONS; ++index) {
        TuqBoard board = FuzzPosition(index);
        const TuqPosition& pos = board.position;
        int cells[BOARD_CELLS];
        std::memcpy(cells, pos.cell, sizeof(cells));
        const uint64_t hash = board.Hash();
        for (int k = 0; k < pos.emptyCount; ++k) {
            const int p = pos.emptyPoints[k];
            for (int c : {COLOR_BLACK, COLOR_WHITE}) {
                const int q = FindLocalShape(&board, p, c);
                if (q == p)
                    continue;
                ++replaced;
                ASSERT_TRUE(board.IsOnBoard(q) && board.Cell(q) == COLOR_EMPTY)
                    << "size " << board.size << " position " << index << ": " << TuqMove(p).ToString() << " -> "
                    << TuqMove(q).ToString();
            }
        }
        ASSERT_EQ(board.Hash(), hash);
        ASSERT_EQ(std::memcmp(cells, pos.cell, sizeof(cells)), 0);
        ASSERT_TRUE(CheckBoard(board));
    }
    EXPECT_GT(replaced, 0);
}

// Over the same positions, every random move with the finder in place is legal or a pass.
TEST(ShapeFinderFuzz, RandomMoveStaysLegal)
{
    for (int index = 0; index < POSITIONS / 2; ++index) {
        TuqBoard board = FuzzPosition(index);
        Playout playout(&board, index);
        for (int c : {COLOR_BLACK, COLOR_WHITE}) {
            board.position.colorToMove = c;
            for (int draw = 0; draw < 20; ++draw) {
                const int move = playout.RandomMove();
                ASSERT_TRUE(move == POINT_PASS || board.IsLegal(move, c)) << TuqMove(move).ToString();
            }
        }
        ASSERT_TRUE(CheckBoard(board));
    }
}

}  // namespace
