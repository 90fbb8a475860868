// The tree dump: the search tree as an SGF record for inspection in any SGF viewer.
#include <fstream>

#include "board/SgfGameRecord.h"
#include "board/SgfTree.h"
#include "board/SgfWriter.h"
#include "board/TuqBoard.h"
#include "search/TuqTree.h"

namespace {

// Each child of node as a move of colour with its report as comment, then its own children
// with the other colour. Passes are left out everywhere; below the root's own children so
// are unvisited children. The depth is bounded by the search's max depth.
void AddChildren(SgfNode* parent, const SearchNode* node, int color, int boardSize, bool keepUnvisited)
{
    for (const SearchNode* child = node->FirstChild(); child; child = child->nextSibling) {
        if (child->move == POINT_PASS)
            continue;
        if (!keepUnvisited && child->visits.load(std::memory_order_relaxed) == 0)
            continue;
        SgfNode* move = parent->AddMoveChild(child->move, boardSize, color);
        move->AddProperty("C", child->ReportText());
        AddChildren(move, child, OpponentOf(color), boardSize, false);
    }
}

}  // namespace

bool TuqTree::WriteDump(const TuqBoard& board) const
{
    std::ofstream file("Dump.sgf");
    if (!file)
        return false;
    const int size = board.size;
    SgfTree tree(new SgfNode());
    SgfNode* root = tree.root;
    SgfGameRecord::AddRootHeader(root, board);
    SgfGameRecord::AddSetupStones(root, board);
    SgfNode* last = root;
    for (int i = 0; i < board.HistorySize(); ++i) {
        const TuqMoveRecord& record = board.position.Record(i);
        last = last->AddMoveChild(record.point, size, record.color);
    }
    if (const SearchNode* top = Root())
        AddChildren(last, top, RootColor(), size, true);
    return SgfWriter(&file).Write(root);
}
