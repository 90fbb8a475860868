/*
 * Implements IEngine by passing every call, with its arguments unchanged, to the Tuq library
 * function of the same name and returning that function's result where there is one. The class
 * holds no state of its own, so the board, the move history, the search and the analysis all live
 * in the library and are shared by every CTuqEngine object. Any order of calls the engine needs is
 * the library's, since nothing here checks or reorders them.
 */
#include "TuqEngine.h"

#include <Tuq.h>


// Static, like its declaration, because it reaches the library directly and needs no object.
void CTuqEngine::Initialize(const char* logPath) { TuqInitialize(logPath); }
void CTuqEngine::SetBoardSize(int size) { TuqSetBoardSize(size); }
void CTuqEngine::ClearBoard() { TuqClearBoard(); }
void CTuqEngine::SetKomi(float komi) { TuqSetKomi(komi); }
void CTuqEngine::FixedHandicap(int n) { TuqFixedHandicap(n); }
bool CTuqEngine::AddStone(int x, int y, int colour) { return TuqAddStone(x, y, colour); }
void CTuqEngine::SetNextColor(int colour) { TuqSetNextColor(colour); }
bool CTuqEngine::Play(int x, int y, int colour) { return TuqPlay(x, y, colour); }
void CTuqEngine::Pass(int colour) { TuqPass(colour); }
bool CTuqEngine::Undo(int n) { return TuqUndo(n); }
bool CTuqEngine::IsLegal(int x, int y, int colour) { return TuqIsLegal(x, y, colour); }
bool CTuqEngine::IsSuicide(int x, int y, int colour) { return TuqIsSuicide(x, y, colour); }
int CTuqEngine::GetBoardColor(int x, int y) { return TuqGetBoardColor(x, y); }
int CTuqEngine::GetNextColor() { return TuqGetNextColor(); }
int CTuqEngine::GetNumBlackPrisoners() { return TuqGetNumBlackPrisoners(); }
int CTuqEngine::GetNumWhitePrisoners() { return TuqGetNumWhitePrisoners(); }
int CTuqEngine::GetHistorySize() { return TuqGetHistorySize(); }
void CTuqEngine::TimeSettings(int mainTime, int byoYomiTime, int byoYomiStones)
{
    TuqTimeSettings(mainTime, byoYomiTime, byoYomiStones);
}
void CTuqEngine::TimeLeft(int colour, int time, int stones) { TuqTimeLeft(colour, time, stones); }
void CTuqEngine::StartThinking(int colour) { TuqStartThinking(colour); }
void CTuqEngine::StopThinking() { TuqStopThinking(); }
bool CTuqEngine::IsThinking() { return TuqIsThinking(); }
// The four out parameters are passed by reference straight to the library, so their values on
// return are whatever the library writes.
void CTuqEngine::ReadGeneratedMove(int& x, int& y, bool& pass, bool& resign)
{
    TuqReadGeneratedMove(x, y, pass, resign);
}
void CTuqEngine::SetNumberOfThreads(int n) { TuqSetNumberOfThreads(n); }
void CTuqEngine::SetNumberOfSimulations(int n) { TuqSetNumberOfSimulations(n); }
void CTuqEngine::SetMaxTime(float seconds) { TuqSetMaxTime(seconds); }
void CTuqEngine::SetAmafWeightFactor(float f) { TuqSetAmafWeightFactor(f); }
void CTuqEngine::SetPriorWeightFactor(float f) { TuqSetPriorWeightFactor(f); }
// pv and len go to the library together, so len has to be the real size of pv's buffer.
void CTuqEngine::GetTopMoveInfo(int i, int& x, int& y, int& visits, float& winRate, char* pv, int len)
{
    TuqGetTopMoveInfo(i, x, y, visits, winRate, pv, len);
}
int CTuqEngine::GetBestMoveRate() { return TuqGetBestMoveRate(); }
// The int[19][19] parameter decays to a pointer to rows of 19 ints, so callers must pass a full 19
// by 19 array whatever board size was set.
void CTuqEngine::GetPriorKnowledge(int out[19][19]) { TuqGetPriorKnowledge(out); }
void CTuqEngine::GetTerritoryStatictics(int out[19][19]) { TuqGetTerritoryStatictics(out); }
void CTuqEngine::MakeShapeName(int x, int y, int colour, char* buf, int len)
{
    TuqMakeShapeName(x, y, colour, buf, len);
}

