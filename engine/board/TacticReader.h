#pragma once

#include "board/TuqBoard.h"

// The capture and ladder reader. Built on the stack around a board for each question.
// Ladders are read by writing stones into the cell colours alone; chains, counts, codes and
// the hash go stale meanwhile, so every test inside a ladder looks at colours only. Every
// colour written is restored before a call returns. The reader uses mark buffer 1 (liberty
// collection), mark buffer 2 (chain walks) and the board's scratch list.
struct TacticReader {
    static constexpr int LADDER_DEPTH = 50;

    TuqBoard* board;
    // Set by FindCapturingMove on a chain with two liberties: the escaper's liberties after a
    // move at each listed liberty, LibertiesAfterMove with limit 4; both 0 otherwise.
    int escapeLiberties[2];

    explicit TacticReader(TuqBoard* b) : board(b), escapeLiberties{} {}
    explicit TacticReader(TuqBoard& b) : board(&b), escapeLiberties{} {}

    // The attacker's move that captures the chain of the stone, or 0 when it escapes.
    // A restriction other than 0 limits the ladder to that attacking move.
    int FindCapturingMove(int stone, int restriction);
    // A stone of colour c played at the empty point p could be captured.
    bool IsCapturableMove(int p, int c);
    // The chain of the stone (fewer than 3 liberties) is lost whatever its side does.
    bool IsChainCaptured(int stone);
    // The attacking move (a or b) with which the ladder on the stone's chain works, or 0.
    int ReadLadder(int stone, int a, int b, int restriction, int depth);

    // Liberties of the stone's chain by colours alone, at most limit of them, into out.
    int CollectLiberties(int stone, int limit, int* out);
    // The same count as CollectLiberties for a limit of 1 or more, with the points in no
    // particular order; out needs room for limit + 3 points. The stone must hold a stone.
    int FloodLiberties(int stone, int limit, int* out);
    // The count CollectLiberties would return, for callers that need no points.
    int CountLiberties(int stone, int limit);
    // Some opponent chain touching the stone's chain has fewer than 2 liberties.
    bool HasNeighborInAtari(int stone);
    // Some opponent stone next to the stone belongs to a chain without liberties.
    bool CapturesNeighbor(int stone);
    bool IsLoneStone(int stone) const;
    bool SharesBothLiberties(int stone);

private:
    bool LadderTryWorks(int stone, int attack, int escape, int depth);
};

// Free wrappers around a reader on the board.
int FindCapturingMove(TuqBoard& board, int stone);
bool IsSafeMove(TuqBoard& board, int p, int c);
// The reader's capture of the stone's chain, restricted to the move, is that move.
bool IsCapturingMove(TuqBoard& board, int move, int stone);

// Two small tactical tests the reader needs.
// A stone of colour c at p would have exactly one liberty.
bool IsAtariAfterMove(TuqBoard& board, int p, int c);
// Some stone of the chain has a cutting point against two opponent chains whose diagonal
// own stone is a ko stone or belongs to a chain with two or more liberties.
bool HasSafeCrossCut(TuqBoard& board, int stone);
