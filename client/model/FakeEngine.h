// A scripted stand-in for the engine, for tests of the model's rules: a board without captures
// whose legality, thinking state, candidates and maps a test sets, and a log of every call in
// order, so a test can check what the model asked and when.
#pragma once

#include "Engine.h"

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class CFakeEngine final : public IEngine {
public:
    struct Candidate {
        int x = -1, y = -1, visits = 0;
        float winRate = 0.0f;
    };

    CFakeEngine();

    // Script.
    std::set<std::pair<int, int>> illegalPoints; // IsLegal and Play refuse these
    std::set<std::tuple<int, int, int>> suicides; // (x, y, colour) that IsSuicide answers true for
    bool thinking = false;                       // what IsThinking answers
    bool finishOnStart = false;                  // StartThinking leaves thinking false
    int generatedX = -3, generatedY = 0;         // what ReadGeneratedMove reports
    bool generatedPass = true, generatedResign = false;
    std::vector<Candidate> candidates;           // GetTopMoveInfo(i) answers entry i, else a blank
    int prior[19][19] = {};
    int territory[19][19] = {};
    int blackPrisoners = 0, whitePrisoners = 0;
    std::string shapeName;

    // Observed.
    std::vector<std::string> calls; // "Play 3 4 2", "StopThinking", ...
    int priorKnowledgeCalls = 0;    // GetPriorKnowledge, which the log leaves out
    int size = 19;
    float komi = 0.0f;
    int threads = 1, simulations = 1000;
    float maxTime = 60.0f, amaf = 1.0f, priorFactor = 1.0f;
    int nextColor = 2;

    int Count(const std::string& callPrefix) const;
    void ClearCalls() { calls.clear(); }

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
    void GetPriorKnowledge(int out[19][19]) override;
    void GetTerritoryStatictics(int out[19][19]) override;
    void MakeShapeName(int x, int y, int colour, char* buf, int len) override;

private:
    struct Record {
        int x, y, before; // the point changed (x < 0: a pass) and its colour before
        int nextBefore;
    };
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size; }
    void Log(const std::string& line) { calls.push_back(line); }

    int m_board[19][19] = {};
    std::vector<Record> m_history;
};
