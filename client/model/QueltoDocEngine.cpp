// The document putting the engine to work: the computer's turn, hints, the continuous analysis,
// the replay quiz, the territory estimate and the score, and the printed figure. Everything runs
// on the caller's thread; the engine searches on its own threads and is only started, stopped
// and polled from here.
#include "QueltoDoc.h"

#include "Engine.h"
#include "Strength.h"
#include "System.h"
#include "TextHelpers.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kCandidateCount = 5;
// Candidates 0 to 2 blink on the board; 3 and 4 are only listed.
constexpr int kBlinkingCandidates = 3;
constexpr int kMaxQuizHints = 5;
// Ownership beyond this (of -999..999) counts as a side's area.
constexpr int kOwnershipThreshold = 300;
constexpr int kTextBufferSize = 256;

int OwnershipClass(int value)
{
    return value > kOwnershipThreshold ? 2 : value < -kOwnershipThreshold ? 1 : 0;
}

} // namespace

void CQueltoDoc::SetGameRunning(bool start)
{
    // A pause charges the turn's time so far; resuming at the same position goes on from it, so
    // pausing never gives time back.
    if (!start && m_gameState == GAME_STATE_RUNNING) {
        if (m_clockRunning && m_services.system)
            m_turnElapsed = m_services.system->GetTickCount() - m_turnStart;
        m_pausedAt = m_pCurrent;
        m_pausedTurnMs = m_turnElapsed;
        // No turn runs while paused: a move added to the record meanwhile took no time.
        m_turnElapsed = 0;
    }
    const uint32_t carried = start && m_pausedAt && m_pausedAt == m_pCurrent ? m_pausedTurnMs : 0;
    m_clockRunning = false;
    m_gameState = start ? GAME_STATE_RUNNING : GAME_STATE_RECORD;
    if (m_analysisThinking)
        Stop();
    UpdateClocks();
    if (start) {
        StartComputerTurn();
        m_turnStart -= carried;
        m_turnElapsed = carried;
    } else {
        m_quizMode = false;
        if (Engine().IsThinking())
            Stop();
    }
}

void CQueltoDoc::StartComputerTurn()
{
    if (m_gameState != GAME_STATE_RUNNING)
        return;
    IEngine& engine = Engine();
    const int next = engine.GetNextColor();
    m_turnStart = m_services.system ? m_services.system->GetTickCount() : 0;
    m_turnElapsed = 0;
    m_clockRunning = true;
    m_computerToMove = false;
    m_pausedAt = nullptr;

    if (m_quizMode) {
        // The record's move is replayed for a side the user does not guess.
        m_computerToMove = (next == 2 && !m_quizUserBlack) || (next == 1 && !m_quizUserWhite);
        BuildQuizHints();
        return;
    }
    if (IsTwoPasses())
        return;
    m_computerToMove = (next == 2 && m_blackKind == PLAYER_COMPUTER) || (next == 1 && m_whiteKind == PLAYER_COMPUTER);
    if (m_computerToMove) {
        SetEngineStrength(GetComputerLevel(next));
        engine.StartThinking(next);
    }
}

void CQueltoDoc::ResetCandidates()
{
    for (CCandidateMove& c : m_candidates)
        c = CCandidateMove{};
}

void CQueltoDoc::PollCandidates()
{
    IEngine& engine = Engine();
    char text[kTextBufferSize];
    for (int i = 0; i < kCandidateCount; ++i) {
        CCandidateMove& c = m_candidates[i];
        c = CCandidateMove{};
        engine.GetTopMoveInfo(i, c.x, c.y, c.playouts, c.winRate, text, kTextBufferSize);
        // The engine gives a pass or an empty slot as a point off the board; here both are (-1, -1).
        if (c.x < 0 || c.y < 0)
            c.x = c.y = -1;
    }
    // A search that ended without a single candidate suggests passing.
    if (m_candidates[0].playouts == 0 && !engine.IsThinking() && !IsTwoPasses())
        m_candidates[0] = CCandidateMove{-1, -1, 1, -1.0f};
}

void CQueltoDoc::StartHint()
{
    if (m_analysisThinking || IsTwoPasses())
        return;
    IEngine& engine = Engine();
    // A hint asked for while the last one still searches: the engine's limits may only change
    // once that search has stopped.
    engine.StopThinking();
    ResetCandidates();
    SetEngineStrength(kMaxComputerLevel);
    engine.StartThinking(engine.GetNextColor());
    m_hintThinking = true;
    m_analysisThinking = false;
}

void CQueltoDoc::StartAnalysis()
{
    if (m_analysisThinking)
        return;
    ResetCandidates();
    if (IsTwoPasses())
        return;
    IEngine& engine = Engine();
    SetAnalysisStrength(engine, m_services.system ? m_services.system->GetProcessorCount() : 1);
    engine.StartThinking(engine.GetNextColor());
    m_analysisThinking = true;
    m_hintThinking = false;
    m_pickedX = m_pickedY = -1;
}

int CQueltoDoc::GetHighlight(int x, int y) const
{
    if (x < 0 || y < 0)
        return 0;
    bool blinks = m_analysisThinking && x == m_pickedX && y == m_pickedY;
    if (!blinks && (m_hintThinking || m_quizMode)) {
        for (int i = 0; i < kBlinkingCandidates; ++i)
            blinks = blinks || (m_candidates[i].x == x && m_candidates[i].y == y);
    }
    if (!blinks)
        return 0;
    // A triangle wave between 255 and 5, once a second.
    const uint32_t t = (m_services.system ? m_services.system->GetTickCount() : 0) % 1000u;
    return static_cast<int>(t < 500 ? 255 - t / 2 : 255 - (1000 - t) / 2);
}

float CQueltoDoc::GetBlackWinRate() const
{
    const float rate = m_candidates[0].winRate;
    if (rate < 0.0f || Engine().GetNextColor() == 2)
        return rate;
    return 1.0f - rate;
}

void CQueltoDoc::StartReplayQuiz(bool userPlaysBlack, bool userPlaysWhite, int hintCount)
{
    m_quizMode = true;
    m_quizUserBlack = userPlaysBlack;
    m_quizUserWhite = userPlaysWhite;
    // The count comes from the settings; only five candidates exist to hold the hints.
    m_quizHintCount = std::clamp(hintCount, 0, kMaxQuizHints);
    GoToStart();
    m_gameState = GAME_STATE_RUNNING;
    m_clockRunning = false;
    if (m_analysisThinking)
        Stop();
    UpdateClocks();
    StartComputerTurn();
}

void CQueltoDoc::BuildQuizHints()
{
    ResetCandidates();
    const int count = std::clamp(m_quizHintCount, 0, kMaxQuizHints);
    if (m_computerToMove || count == 0)
        return;
    int prior[19][19] = {};
    Engine().GetPriorKnowledge(prior);

    const CQueltoNode* next = m_pCurrent ? m_pCurrent->GetSelectedChild() : nullptr;
    if (!next || next->IsPass() || !IsOnBoard(next->m_moveX, next->m_moveY))
        return;
    m_candidates[0].x = next->m_moveX;
    m_candidates[0].y = next->m_moveY;
    prior[next->m_moveY][next->m_moveX] = 0;

    const int size = std::min(m_header.m_boardSize, 19);
    for (int i = 1; i < count; ++i) {
        int bestX = -1, bestY = -1, best = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (prior[y][x] > best) {
                    best = prior[y][x];
                    bestX = x;
                    bestY = y;
                }
        if (bestX < 0)
            break;
        m_candidates[i].x = bestX;
        m_candidates[i].y = bestY;
        prior[bestY][bestX] = 0;
    }
}

void CQueltoDoc::EstimateTerritory()
{
    Stop();
    IEngine& engine = Engine();
    engine.SetNumberOfThreads(1);
    engine.GetTerritoryStatictics(m_territory);
    m_territoryShown = true;

    const int size = std::min(m_header.m_boardSize, 19);
    int cls[19][19] = {};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            cls[y][x] = OwnershipClass(m_territory[y][x]);
    // Empty points on the border between two areas count for nobody.
    static const int dx[4] = {0, -1, 1, 0}, dy[4] = {-1, 0, 0, 1};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (engine.GetBoardColor(x, y) != 0)
                continue;
            for (int d = 0; d < 4; ++d) {
                const int nx = x + dx[d], ny = y + dy[d];
                if (nx >= 0 && ny >= 0 && nx < size && ny < size && cls[ny][nx] != cls[y][x]) {
                    m_territory[y][x] = 0;
                    break;
                }
            }
        }
}

float CQueltoDoc::ComputeScore() const
{
    IEngine& engine = Engine();
    float score = (static_cast<float>(engine.GetNumBlackPrisoners()) - m_header.m_komi) -
                  static_cast<float>(engine.GetNumWhitePrisoners());
    if (!m_territoryShown)
        return score;
    const int size = std::min(m_header.m_boardSize, 19);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int v = m_territory[y][x];
            const int c = engine.GetBoardColor(x, y);
            // A dead stone counts twice: its capture and the point it stands on.
            if (v > kOwnershipThreshold)
                score += c == 1 ? 2.0f : c == 0 ? 1.0f : 0.0f;
            else if (v < -kOwnershipThreshold)
                score -= c == 2 ? 2.0f : c == 0 ? 1.0f : 0.0f;
        }
    return score;
}

std::string CQueltoDoc::GetScoreText() const
{
    return FormatResult(ComputeScore());
}

void CQueltoDoc::SetResultFromScore()
{
    m_header.m_result = ScoreToResult(ComputeScore());
}

std::string CQueltoDoc::GetResultDisplayText() const
{
    return ResultDisplayText(m_header.m_result);
}

void CQueltoDoc::BuildKifuFigure()
{
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            m_figureColour[y][x] = m_figureNumber[y][x] = 0;
    m_figureAltMoves.clear();

    // The path from the root to the current node, the root first; every node counts.
    std::vector<const CQueltoNode*> path;
    for (const CQueltoNode* node = m_pCurrent; node; node = node->m_pParent)
        path.push_back(node);
    std::reverse(path.begin(), path.end());

    for (size_t n = 0; n < path.size(); ++n) {
        const CQueltoNode* node = path[n];
        const int x = node->m_moveX, y = node->m_moveY;
        if (IsOnBoard(x, y)) {
            if (m_figureColour[y][x] == 0) {
                m_figureColour[y][x] = node->m_colour;
                m_figureNumber[y][x] = static_cast<int>(n);
            } else {
                // Played where a numbered stone already stands in the figure: listed beside it.
                m_figureAltMoves.push_back(CAltMove{static_cast<int>(n), node->m_colour, m_figureNumber[y][x]});
            }
        }
        for (const CQueltoStoneInfo& s : node->m_setupStones) {
            if (!IsOnBoard(s.x, s.y))
                continue;
            if (s.colour == 0 || m_figureColour[s.y][s.x] == 0)
                m_figureColour[s.y][s.x] = s.colour;
        }
    }
}
