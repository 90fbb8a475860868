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
