#pragma once

// A reply-rule object on its own board, statistics and candidate list, for the reply-rule tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayoutTestUtil.h"
#include "PositionDiagram.h"
#include "StoneSetup.h"
#include "playout/ReplyFrame.h"
#include "playout/ReplyRules.h"

struct ReplyBench {
    TuqBoard board;
    PointStats stats[BOARD_CELLS] = {};
    PointStats* statsPointer = stats;
    CandidateList list;
    ReplyRules rules{&board, &statsPointer, &list};

    ReplyBench() = default;
    ReplyBench(const ReplyBench&) = delete;
    ReplyBench& operator=(const ReplyBench&) = delete;

    // The diagram's position; then, when lastMove names a point, the opponent of the mover plays it.
    void SetUp(const Diagram& diagram, int mover, int lastMove = 0)
    {
        board = diagram.board;
        if (lastMove != 0) {
            board.position.colorToMove = 3 - mover;
            board.Play(lastMove, 3 - mover);
        }
        board.position.colorToMove = mover;
        SetMover(mover);
    }

    // The colours the rules judge for, as Generate sets them, without running it.
    void SetMover(int mover, int playouts = 0)
    {
        rules.color = mover;
        rules.opponent = 3 - mover;
        rules.playouts = playouts;
    }

    ReplyFrame Frame(const char* x, const char* d, const char* n)
    {
        return ReplyFrame(rules, FramePoint::Of(PointOf(x)), FramePoint::Of(PointOf(d)), FramePoint::Of(PointOf(n)));
    }

    // Sum of the weights of the point's entries, and their number.
    int WeightOf(int p) const
    {
        int sum = 0;
        for (int i = 0; i < list.count; ++i)
            if (list.moves[i] == p)
                sum += list.weights[i];
        return sum;
    }
    int WeightOf(const char* text) const { return WeightOf(PointOf(text)); }
    int EntriesOf(int p) const
    {
        int n = 0;
        for (int i = 0; i < list.count; ++i)
            n += list.moves[i] == p;
        return n;
    }
    int EntriesOf(const char* text) const { return EntriesOf(PointOf(text)); }

    // "C3:5 D4:10", the entries in list order.
    std::string Entries() const
    {
        std::string text;
        for (int i = 0; i < list.count; ++i) {
            if (!text.empty())
                text += ' ';
            text += TuqMove(list.moves[i]).ToString() + ':' + std::to_string(list.weights[i]);
        }
        return text;
    }
};

inline std::unique_ptr<ReplyBench> MakeReplyBench()
{
    return std::make_unique<ReplyBench>();
}
