// Placeholders for the computer's turn, hints, analysis and scoring until they are built.
// Delete this file together with adding the real ones.
#include "QueltoDoc.h"

void CQueltoDoc::SetGameRunning(bool start)
{
    m_clockRunning = false;
    m_gameState = start ? GAME_STATE_RUNNING : GAME_STATE_RECORD;
    UpdateClocks();
}
void CQueltoDoc::StartComputerTurn() {}
void CQueltoDoc::ResetCandidates()
{
    for (CCandidateMove& c : m_candidates)
        c = CCandidateMove();
}
