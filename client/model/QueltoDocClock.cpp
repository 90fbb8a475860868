// The human sides' clocks, recomputed from the times stored along the path, and the engine's
// strength for the computer's moves and hints.
#include "QueltoDoc.h"

#include "Engine.h"
#include "Strength.h"
#include "System.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {
int ClampInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// One side's clock while the walk runs, wide enough that no record's times can overflow it.
struct Tally {
    int64_t used = 0;
    bool timerOn = false;
    int64_t left = 0;
    int64_t periodsLeft = 0;
    int64_t period = 0;
    bool inByoyomi = false;

    void Take(int64_t t)
    {
        used += t;
        if (timerOn) {
            left -= t;
            if (left < 1 && periodsLeft > 0) {
                // Periods are drawn one by one until time is left again; count them at once.
                int64_t need = period > 0 ? (-left) / period + 1 : periodsLeft;
                int64_t k = std::min(need, periodsLeft);
                left += k * period;
                periodsLeft -= k;
                inByoyomi = true;
            }
            if (left < 0) {
                left = 0;
                inByoyomi = false;
            }
        }
        if (inByoyomi)
            left = period;
    }

    CClockState State() const
    {
        CClockState s;
        s.usedSeconds = ClampInt(used);
        s.timerOn = timerOn;
        s.leftSeconds = ClampInt(left);
        s.periodsLeft = ClampInt(periodsLeft);
        s.periodSeconds = ClampInt(period);
        s.inByoyomi = inByoyomi;
        return s;
    }
};
} // namespace

void CQueltoDoc::UpdateClocks()
{
    // Settings and times may come from a record: negative ones count as zero.
    auto start = [&](PlayerKind kind) {
        Tally t;
        t.timerOn = kind == PLAYER_HUMAN && m_header.m_clockOn;
        t.left = std::max(0, m_header.m_mainTime);
        t.periodsLeft = std::max(0, m_header.m_byoyomiPeriods);
        t.period = std::max(0, m_header.m_byoyomiPeriod);
        return t;
    };
    Tally black = start(m_blackKind), white = start(m_whiteKind);
    for (const CQueltoNode* node = m_pCurrent; node; node = node->m_pParent) {
        const int64_t t = std::max(0, node->m_time);
        if (node->m_colour == 2)
            black.Take(t);
        else if (node->m_colour == 1)
            white.Take(t);
    }
    m_blackClock = black.State();
    m_whiteClock = white.State();
}

uint32_t CQueltoDoc::ShownTurnMs() const
{
    if (m_gameState == GAME_STATE_RUNNING)
        return m_turnElapsed;
    return m_pausedAt && m_pausedAt == m_pCurrent ? m_pausedTurnMs : 0;
}

void CQueltoDoc::SetEngineStrength(int level)
{
    IEngine& engine = Engine();
    // The engine's limits may only change while no search runs.
    engine.StopThinking();
    if (m_header.m_timeMode) {
        engine.SetNumberOfThreads(m_services.system ? m_services.system->GetProcessorCount() : 1);
        engine.SetNumberOfSimulations(1000000);
        engine.SetAmafWeightFactor(1.0f);
        engine.SetPriorWeightFactor(1.0f);
        engine.SetMaxTime(static_cast<float>(m_header.m_secondsPerMove));
        return;
    }
    const CLevelRow& row = LevelRow(level);
    const int simulations = m_header.m_boardSize < 14 ? row.simulations / 2 : row.simulations;
    engine.SetNumberOfThreads(1);
    engine.SetNumberOfSimulations(simulations);
    engine.SetAmafWeightFactor(row.amafWeightFactor);
    engine.SetPriorWeightFactor(row.priorWeightFactor);
    engine.SetMaxTime(60.0f);
}

int CQueltoDoc::GetComputerLevel(int colour) const
{
    int level = 1;
    if (colour == 2) {
        if (m_blackKind == PLAYER_COMPUTER)
            level = m_header.m_blackRank.size() > 1 ? LevelFromRankText(m_header.m_blackRank) : 15;
    } else if (colour == 1) {
        if (m_whiteKind == PLAYER_COMPUTER)
            level = m_header.m_whiteRank.size() < 2 ? 15 : LevelFromRankText(m_header.m_whiteRank);
    }
    return std::max(1, level);
}
