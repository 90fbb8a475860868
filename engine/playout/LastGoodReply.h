#pragma once

#include <atomic>

#include "board/TuqColor.h"
#include "board/TuqMove.h"

// For each colour and each point, the last reply that the search tree played to a move at that
// point, with the Code3x3 of both points before their moves so a reader can check it still fits.
// Shared by all search workers without a lock: each field is an atomic with relaxed ordering,
// so a reader may meet a record mixed from two writes, which its checks make harmless.
struct LastGoodReply {
    std::atomic<int> previousCode{0};   // Code3x3 of the answered move's point before that move
    std::atomic<int> reply{0};          // 0 none
    std::atomic<int> replyCode{0};      // Code3x3 of the reply's point before the reply

    void Store(int previous, int replyPoint, int code)
    {
        previousCode.store(previous, std::memory_order_relaxed);
        reply.store(replyPoint, std::memory_order_relaxed);
        replyCode.store(code, std::memory_order_relaxed);
    }
    int PreviousCode() const { return previousCode.load(std::memory_order_relaxed); }
    int Reply() const { return reply.load(std::memory_order_relaxed); }
    int ReplyCode() const { return replyCode.load(std::memory_order_relaxed); }
};

// Indexed by the point of the answered move; zero when the library is loaded.
extern LastGoodReply g_lastGoodReplyBlack[BOARD_CELLS];   // replies played by Black
extern LastGoodReply g_lastGoodReplyWhite[BOARD_CELLS];   // replies played by White

// The table of replies played by the colour: Black's for 2, White's otherwise.
inline LastGoodReply* LastGoodReplyTable(int color)
{
    LastGoodReply* const tables[2] = {g_lastGoodReplyWhite, g_lastGoodReplyBlack};
    return tables[color == COLOR_BLACK];
}

// Zeroes every field of both tables.
void ClearLastGoodReply();
