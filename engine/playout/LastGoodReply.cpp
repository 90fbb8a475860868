/*
 * Defines both colours' reply tables and resets every record so that it holds no reply.
 */
#include "playout/LastGoodReply.h"

LastGoodReply g_lastGoodReplyBlack[BOARD_CELLS];
LastGoodReply g_lastGoodReplyWhite[BOARD_CELLS];

void ClearLastGoodReply()
{
    for (int p = 0; p < BOARD_CELLS; ++p) {
        // A reply of 0 marks the point as having no stored answer.
        g_lastGoodReplyBlack[p].Store(0, 0, 0);
        g_lastGoodReplyWhite[p].Store(0, 0, 0);
    }
}
