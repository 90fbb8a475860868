#include "ReplyRules.h"

ReplyRules::ReplyRules(TuqBoard* b, PointStats** s, CandidateList* list)
    : LocalShape{b, COLOR_BLACK, COLOR_WHITE}, stats(s), candidates(list), playouts(0)
{
    chains.count = 0;
    for (int& p : chains.points)
        p = 0;
}

// PLACEHOLDER: proposes nothing until the reply rules are written.
void ReplyRules::Generate(int mover, int runs)
{
    color = mover;
    opponent = 3 - mover;
    playouts = runs;
}

// PLACEHOLDER: proposes nothing until the shape replies are written.
void ReplyRules::GenerateShapes(int mover, int runs)
{
    color = mover;
    opponent = 3 - mover;
    playouts = runs;
}
