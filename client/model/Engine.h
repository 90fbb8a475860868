// The engine as the game model sees it: the exported functions of Tuq, behind an interface so
// that the model's rules can be tested against a scripted engine as well as the real one.
#pragma once


// Declares the interface through which the game model drives the engine: board set-up and moves,
// undo, time control, a search that is started, polled and read, search settings, and analysis
// queries. Points are x,y pairs and colours are small integers; in the scripted engine 1 and 2 are
// the players and 0 an empty point. The grids are always 19 by 19, whatever size was set.
class IEngine {
public:
    virtual ~IEngine() = default;

    virtual void SetBoardSize(int size) = 0;
    virtual void ClearBoard() = 0;
    virtual void SetKomi(float komi) = 0;
    virtual void FixedHandicap(int n) = 0;
    virtual bool AddStone(int x, int y, int colour) = 0;
    virtual void SetNextColor(int colour) = 0;
    virtual bool Play(int x, int y, int colour) = 0;
    virtual void Pass(int colour) = 0;
    virtual bool Undo(int n) = 0;
    virtual bool IsLegal(int x, int y, int colour) = 0;
    virtual bool IsSuicide(int x, int y, int colour) = 0;
    virtual int GetBoardColor(int x, int y) = 0;
    virtual int GetNextColor() = 0;
    virtual int GetNumBlackPrisoners() = 0;
    virtual int GetNumWhitePrisoners() = 0;
    virtual int GetHistorySize() = 0;

    virtual void TimeSettings(int mainTime, int byoYomiTime, int byoYomiStones) = 0;
    virtual void TimeLeft(int colour, int time, int stones) = 0;

    virtual void StartThinking(int colour) = 0;
    virtual void StopThinking() = 0;
    virtual bool IsThinking() = 0;
    // Gives the move the last search chose; in the scripted engine every value is copied from
    // fields a test sets beforehand.
    virtual void ReadGeneratedMove(int& x, int& y, bool& pass, bool& resign) = 0;

    virtual void SetNumberOfThreads(int n) = 0;
    virtual void SetNumberOfSimulations(int n) = 0;
    virtual void SetMaxTime(float seconds) = 0;
    virtual void SetAmafWeightFactor(float f) = 0;
    virtual void SetPriorWeightFactor(float f) = 0;

    // pv is a caller buffer of len bytes; the scripted engine writes only an empty string there.
    virtual void GetTopMoveInfo(int i, int& x, int& y, int& visits, float& winRate, char* pv, int len) = 0;
    virtual int GetBestMoveRate() = 0;
    virtual void GetPriorKnowledge(int out[19][19]) = 0;
    virtual void GetTerritoryStatictics(int out[19][19]) = 0;
    virtual void MakeShapeName(int x, int y, int colour, char* buf, int len) = 0;
};

