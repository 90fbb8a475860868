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
TUQ_API bool TuqAddStone(int x, int y, int colour);
TUQ_API void TuqSetNextColor(int colour);
TUQ_API bool TuqPlay(int x, int y, int colour);
TUQ_API void TuqPass(int colour);
TUQ_API bool TuqUndo(int n);
TUQ_API bool TuqIsLegal(int x, int y, int colour);
TUQ_API bool TuqIsSuicide(int x, int y, int colour);
TUQ_API int TuqGetBoardColor(int x, int y);
TUQ_API int TuqGetNextColor();
TUQ_API int TuqGetNumBlackPrisoners();
TUQ_API int TuqGetNumWhitePrisoners();
TUQ_API int TuqGetHistorySize();

// Time.
TUQ_API void TuqTimeSettings(int mainTime, int byoYomiTime, int byoYomiStones);
TUQ_API void TuqTimeLeft(int colour, int time, int stones);
