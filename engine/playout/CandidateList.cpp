/*
 * Contains and Remove scan only the first count entries. Remove fills the gap with the last entry
 * and keeps weightSum equal to the live weights' total. Pick relies on that total.
 */
#include "playout/CandidateList.h"

bool CandidateList::Contains(int point) const
{
    for (int i = 0; i < count; ++i)
        if (moves[i] == point)
            return true;
    return false;
}

int CandidateList::Remove(int point)
{
    for (int i = 0; i < count; ++i) {
        if (moves[i] != point)
            continue;
        weightSum -= weights[i];
        --count;
        moves[i] = moves[count];
        weights[i] = weights[count];
        return i;
    }
    return count;
}

int CandidateList::Pick()
{
    assert(count > 0);
    if (count == 1)
        return moves[0];
    assert(weightSum > 0);
    // r falls in [0, weightSum) and the loop subtracts weights until r fits. For example, weights
    // {2, 5, 3} with r = 6 give 6 - 2 = 4 < 5, the second move.
    unsigned r = static_cast<unsigned>(pickGenerator()) % static_cast<unsigned>(weightSum);
    for (int i = 0; i < count; ++i) {
        if (r < static_cast<unsigned>(weights[i]))
            return moves[i];
        r -= static_cast<unsigned>(weights[i]);
    }
    return moves[count - 1];   // not reached while the sum is the total of the weights
}
