#pragma once

// Counting finished and real positions, point ownership, and the pairing of chains in
// capturing races. Scores are from Black's side: positive means Black is ahead. The
// functions that take a non-const board only write its mark buffers and scratch list.

#include <string>
#include <vector>

#include "board/TuqBoard.h"

// A win needs more than this margin; anything within it is a draw (single-precision epsilon).
constexpr double SCORE_EPSILON = 1.0 / 8388608.0;   // 2^-23

// 2 (Black) when score > epsilon, 1 (White) when score < -epsilon, else 0.
int WinnerOfScore(double score);

// Fast count for the end of a playout: each empty point counts for the only colour that
// touches it (seki points excluded under territory scoring); no regions are followed.
double PlayoutScore(TuqBoard& board);
// The same count, writing PointOwner of every empty point into owners on the way.
double PlayoutScore(TuqBoard& board, int* owners);
int PlayoutWinner(TuqBoard& board, int offset);
// The cell's colour for a stone (the border code for a border cell); for an empty point the
// only colour that touches it, 0 for both, neither or a seki point under territory scoring.
int PointOwner(TuqBoard& board, int p);

// Count by empty regions: a region touching one colour only belongs to it.
double RegionScore(TuqBoard& board);
int WinnerByRegions(TuqBoard& board);
// RegionScore of a copy from which the chains of the listed stones were captured.
double ScoreWithDeadStonesRemoved(const TuqBoard& board, const PointList& dead);
int WinnerWithDeadStonesRemoved(const TuqBoard& board, const PointList& dead);
// With the listed chains removed: no ko left open and no contested gap except seki points.
bool IsScoreSettled(const TuqBoard& board, const PointList& dead);

// Writes the partner fields of Black and White chains in capturing races, from the number of
// finished runs and the per-point ownership balance (Black-owned minus White-owned runs) of
// the 625 cells.
void PairCapturingRaces(TuqBoard& board, int runs, const int* balance);

// Distances in chains from the last move for all 625 cells; 99 where nothing was reached.
std::vector<int> ChainDistanceMap(const TuqBoard& board);
// The map as text: rows from the top, each cell as a blank and the distance in double quotes.
std::string ChainDistanceText(const TuqBoard& board);
