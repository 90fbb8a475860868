#pragma once

#include <cstdint>

#include "board/TuqBoard.h"

// A small book of 9x9 openings. Each record is n (1 to 30) followed by 30 move slots, the
// first n of them point codes, Black first; the last move answers the moves before it.
// A record with n = 0 ends the table.
constexpr int BOOK_RECORD_SLOTS = 31;
extern const int16_t OpeningBook9x9[][BOOK_RECORD_SLOTS];

// The record answers the current position under symmetry s (0 to 7).
bool BookRecordMatches(const TuqBoard& board, int s, const int16_t* record);
// Every book answer for the position, each once, in table order. Only for a 9x9 game
// played from an empty board without captures, shorter than 30 moves.
void BookMoves(const TuqBoard& board, PointList& out);
// Logs every book answer and returns the first; 0 when there is none.
int BookMove(const TuqBoard& board);
