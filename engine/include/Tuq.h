// Tuq: the engine's exported interface. Every function works on the one global
// engine object that TuqInitialize creates. Points cross the boundary as 0-based
// (x, y), x from the left and y from the top; colours are 0 empty, 1 White,
// 2 Black. Buffers are owned by the caller.
#pragma once

#if defined(TUQ_BUILDING_LIBRARY)
#define TUQ_API __attribute__((visibility("default")))
#else
#define TUQ_API
#endif

TUQ_API void TuqInitialize(const char* logPath);

// Board set-up, moves and queries.
TUQ_API void TuqSetBoardSize(int size);
TUQ_API void TuqClearBoard();
TUQ_API void TuqSetKomi(float komi);
TUQ_API void TuqFixedHandicap(int n);
TUQ_API bool TuqAddStone(int x, int y, int color);
TUQ_API void TuqSetNextColor(int color);
TUQ_API bool TuqPlay(int x, int y, int color);
TUQ_API void TuqPass(int color);
TUQ_API bool TuqUndo(int n);
TUQ_API bool TuqIsLegal(int x, int y, int color);
TUQ_API bool TuqIsSuicide(int x, int y, int color);
TUQ_API int TuqGetBoardColor(int x, int y);
TUQ_API int TuqGetNextColor();
TUQ_API int TuqGetNumBlackPrisoners();
TUQ_API int TuqGetNumWhitePrisoners();
TUQ_API int TuqGetHistorySize();

// Time.
TUQ_API void TuqTimeSettings(int mainTime, int byoYomiTime, int byoYomiStones);
TUQ_API void TuqTimeLeft(int color, int time, int stones);

// Thinking: one search at a time on a background thread; the caller polls and stops it.
// TuqStartThinking returns at once; TuqIsThinking stays true until the move and the resign
// flag are stored. A call that changes the game (a size, a clearing, a handicap, a stone, a
// move, a pass, an undo) first stops a running thinking, as TuqStopThinking does. The
// generated move is not played: the caller plays it. A pass reads as (-3, size + 3), no move
// as (-4, size + 3): any negative x is no board point.
TUQ_API void TuqStartThinking(int color);
TUQ_API void TuqStopThinking();
TUQ_API bool TuqIsThinking();
TUQ_API void TuqReadGeneratedMove(int& x, int& y, bool& pass, bool& resign);

// Search parameters, taking effect at the next search. A new thread count also discards the
// search tree.
TUQ_API void TuqSetNumberOfThreads(int n);
TUQ_API void TuqSetNumberOfSimulations(int n);
TUQ_API void TuqSetMaxTime(float seconds);
TUQ_API void TuqSetAmafWeightFactor(float f);
TUQ_API void TuqSetPriorWeightFactor(float f);

// Analysis. Board maps are [y][x] with 19 x 19 entries, zeroed and then filled for the board's
// size. Texts get at most len - 1 characters and a terminating NUL; a null buffer or len <= 0
// is left untouched.
TUQ_API void TuqGetTopMoveInfo(int i, int& x, int& y, int& visits, float& winRate, char* pv, int len);
TUQ_API int TuqGetBestMoveRate();
TUQ_API void TuqGetPriorKnowledge(int out[19][19]);
// Ownership of every point, -999 (White) to 999 (Black), by a search on the caller's thread.
// The name is spelt "Statictics" on purpose: it is the name callers of the library link
// against, so it stays as it is.
TUQ_API void TuqGetTerritoryStatictics(int out[19][19]);
TUQ_API void TuqMakeShapeName(int x, int y, int color, char* buf, int len);
