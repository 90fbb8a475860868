// The real engine: every call goes to the exported function of libtuq of the same name.
#pragma once

#include "Engine.h"


// Final implementation of IEngine with no data members; every override is a one-line forward
// defined in TuqEngine.cpp, so any two objects act on the same library engine.
class CTuqEngine final : public IEngine {
public:
    // Starts the engine (its warm-up search runs on the caller's thread); logPath may be null.
    static void Initialize(const char* logPath);

    // Board setup and moves: the bool results are the library's answers, passed back untouched.
    void SetBoardSize(int size) override;
    void ClearBoard() override;
    void SetKomi(float komi) override;
    void FixedHandicap(int n) override;
    bool AddStone(int x, int y, int colour) override;
    void SetNextColor(int colour) override;
    bool Play(int x, int y, int colour) override;
    void Pass(int colour) override;
    bool Undo(int n) override;
    bool IsLegal(int x, int y, int colour) override;
    bool IsSuicide(int x, int y, int colour) override;
    int GetBoardColor(int x, int y) override;
    int GetNextColor() override;
    int GetNumBlackPrisoners() override;
    int GetNumWhitePrisoners() override;
    int GetHistorySize() override;
    void TimeSettings(int mainTime, int byoYomiTime, int byoYomiStones) override;
    void TimeLeft(int colour, int time, int stones) override;
    // The thinking calls only forward, so when a move becomes readable through ReadGeneratedMove
    // is decided by the library.
    void StartThinking(int colour) override;
    void StopThinking() override;
    bool IsThinking() override;
    void ReadGeneratedMove(int& x, int& y, bool& pass, bool& resign) override;
    void SetNumberOfThreads(int n) override;
    void SetNumberOfSimulations(int n) override;
    void SetMaxTime(float seconds) override;
    void SetAmafWeightFactor(float f) override;
    void SetPriorWeightFactor(float f) override;
    void GetTopMoveInfo(int i, int& x, int& y, int& visits, float& winRate, char* pv, int len) override;
    int GetBestMoveRate() override;
    // Both arrays are passed to the library as they are, so callers supply full 19 by 19 arrays.
    void GetPriorKnowledge(int out[19][19]) override;
    void GetTerritoryStatictics(int out[19][19]) override;
    void MakeShapeName(int x, int y, int colour, char* buf, int len) override;
};

