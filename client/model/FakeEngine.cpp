/*
 * A scripted engine for tests: each command hands Log a text line of its name and arguments, and
 * Count counts the logged calls by prefix. A plain board lets the model's rules run without a
 * search: moves and passes push a record of the point, its previous colour and the previous next
 * colour, which Undo pops in reverse order. Nothing is ever captured; legality and suicide come
 * only from occupancy and the point sets a test fills. Search results, candidates and grids are
 * copied from fields set beforehand.
 */
#include "FakeEngine.h"

#include <cstdio>
#include <cstring>

namespace {
// Args("Play", {3, 4, 1}) gives "Play 3 4 1", so a test can count by a prefix such as "Play 3 4".
std::string Args(const char* name, std::initializer_list<int> values)
{
    std::string s = name;
    for (int v : values) {
        s += ' ';
        s += std::to_string(v);
    }
    return s;
}
// %g drops trailing zeros: a komi of 6.5 logs "SetKomi 6.5" and 7.0 logs "SetKomi 7".
std::string Argf(const char* name, float v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %g", name, v);
    return buf;
}
} // namespace

CFakeEngine::CFakeEngine() = default;

// An empty prefix counts every call; a call shorter than the prefix never matches.
int CFakeEngine::Count(const std::string& callPrefix) const
{
    int n = 0;
    for (const std::string& c : calls)
        if (c.compare(0, callPrefix.size(), callPrefix) == 0)
            ++n;
    return n;
}

// A size outside 2..19 is logged but keeps the old size; the board, history and next colour are
// reset either way.
void CFakeEngine::SetBoardSize(int s)
{
    Log(Args("SetBoardSize", {s}));
    if (s >= 2 && s <= 19)
        size = s;
    std::memset(m_board, 0, sizeof m_board);
    m_history.clear();
    nextColor = 2;
}

void CFakeEngine::ClearBoard()
{
    Log("ClearBoard");
    std::memset(m_board, 0, sizeof m_board);
    m_history.clear();
    nextColor = 2;
}

void CFakeEngine::SetKomi(float k)
{
    Log(Argf("SetKomi", k));
    komi = k;
}

void CFakeEngine::FixedHandicap(int n)
{
    Log(Args("FixedHandicap", {n}));
    if (n < 2 || n > 9 || size < 7)
        return;
    // Star points in the usual order; enough for a scripted board.
    int lo = size >= 13 ? 3 : 2, hi = size - 1 - lo, mid = size / 2;
    const int pts[9][2] = {{hi, lo}, {lo, hi}, {hi, hi}, {lo, lo}, {mid, mid},
                           {lo, mid}, {hi, mid}, {mid, lo}, {mid, hi}};
    for (int i = 0; i < n && i < 9; ++i)
        m_board[pts[i][1]][pts[i][0]] = 2;
    nextColor = 1;
}

// A set-up stone, likewise outside history; it fails off the board, on an occupied point or for a
// colour other than 1 or 2.
bool CFakeEngine::AddStone(int x, int y, int colour)
{
    Log(Args("AddStone", {x, y, colour}));
    if (!OnBoard(x, y) || m_board[y][x] != 0 || (colour != 1 && colour != 2))
        return false;
    m_board[y][x] = colour;
    return true;
}

void CFakeEngine::SetNextColor(int colour)
{
    Log(Args("SetNextColor", {colour}));
    nextColor = colour;
}

bool CFakeEngine::Play(int x, int y, int colour)
{
    Log(Args("Play", {x, y, colour}));
    if (!OnBoard(x, y) || illegalPoints.count({x, y}))
        return false;
    // Colour 0 removes a stone, so it needs an occupied point.
    if (colour == 0) {
        if (m_board[y][x] == 0)
            return false;
    } else if (colour != 1 && colour != 2) {
        return false;
    } else if (m_board[y][x] != 0) {
        return false;
    }
    m_history.push_back({x, y, m_board[y][x], nextColor});
    m_board[y][x] = colour;
    // A removal keeps the turn; a move of colour 1 makes nextColor 2.
    if (colour != 0)
        nextColor = 3 - colour;
    return true;
}

void CFakeEngine::Pass(int colour)
{
    Log(Args("Pass", {colour}));
    // x = -1 marks a pass, so Undo restores only the next colour.
    m_history.push_back({-1, -1, 0, nextColor});
    if (colour == 1 || colour == 2)
        nextColor = 3 - colour;
}

bool CFakeEngine::Undo(int n)
{
    Log(Args("Undo", {n}));
    // Undo(0) succeeds and changes nothing; asking for more than the history holds undoes none.
    if (n < 0 || n > static_cast<int>(m_history.size()))
        return false;
    for (int i = 0; i < n; ++i) {
        Record r = m_history.back();
        m_history.pop_back();
        if (r.x >= 0)
            m_board[r.y][r.x] = r.before;
        nextColor = r.nextBefore;
    }
    return true;
}

bool CFakeEngine::IsLegal(int x, int y, int colour)
{
    Log(Args("IsLegal", {x, y, colour}));
    return OnBoard(x, y) && (colour == 1 || colour == 2) && m_board[y][x] == 0 &&
           !illegalPoints.count({x, y});
}

bool CFakeEngine::IsSuicide(int x, int y, int colour)
{
    Log(Args("IsSuicide", {x, y, colour}));
    // The fake board never captures: only what the test names is suicide.
    return suicides.count({x, y, colour}) > 0;
}

int CFakeEngine::GetBoardColor(int x, int y) { return OnBoard(x, y) ? m_board[y][x] : 0; }
int CFakeEngine::GetNextColor() { return nextColor; }
int CFakeEngine::GetNumBlackPrisoners() { return blackPrisoners; }
int CFakeEngine::GetNumWhitePrisoners() { return whitePrisoners; }
int CFakeEngine::GetHistorySize() { return static_cast<int>(m_history.size()); }

void CFakeEngine::TimeSettings(int mainTime, int byoYomiTime, int byoYomiStones)
{
    Log(Args("TimeSettings", {mainTime, byoYomiTime, byoYomiStones}));
}

void CFakeEngine::TimeLeft(int colour, int time, int stones) { Log(Args("TimeLeft", {colour, time, stones})); }

void CFakeEngine::StartThinking(int colour)
{
    Log(Args("StartThinking", {colour}));
    // With finishOnStart the search is over at once, so the first IsThinking poll sees false.
    thinking = !finishOnStart;
}

void CFakeEngine::StopThinking()
{
    Log("StopThinking");
    thinking = false;
}

bool CFakeEngine::IsThinking() { return thinking; }

void CFakeEngine::ReadGeneratedMove(int& x, int& y, bool& pass, bool& resign)
{
    x = generatedX;
    y = generatedY;
    pass = generatedPass;
    resign = generatedResign;
}

void CFakeEngine::SetNumberOfThreads(int n)
{
    Log(Args("SetNumberOfThreads", {n}));
    if (n > 0)
        threads = n;
}

void CFakeEngine::SetNumberOfSimulations(int n)
{
    Log(Args("SetNumberOfSimulations", {n}));
    simulations = n;
}

void CFakeEngine::SetMaxTime(float seconds)
{
    Log(Argf("SetMaxTime", seconds));
    maxTime = seconds;
}

void CFakeEngine::SetAmafWeightFactor(float f)
{
    Log(Argf("SetAmafWeightFactor", f));
    amaf = f;
}

void CFakeEngine::SetPriorWeightFactor(float f)
{
    Log(Argf("SetPriorWeightFactor", f));
    priorFactor = f;
}

void CFakeEngine::GetTopMoveInfo(int i, int& x, int& y, int& visits, float& winRate, char* pv, int len)
{
    // An index past the candidates gives a default Candidate.
    Candidate c;
    if (i >= 0 && i < static_cast<int>(candidates.size()))
        c = candidates[i];
    x = c.x;
    y = c.y;
    visits = c.visits;
    winRate = c.winRate;
    if (pv && len > 0)
        pv[0] = 0;
}

int CFakeEngine::GetBestMoveRate()
{
    // The win rate becomes a truncated percentage: 0.555 gives 55.
    return candidates.empty() ? 0 : static_cast<int>(candidates[0].winRate * 100.0f);
}

void CFakeEngine::GetPriorKnowledge(int out[19][19])
{
    // Counted, not logged, so the call log holds only commands.
    ++priorKnowledgeCalls;
    std::memcpy(out, prior, sizeof prior);
}

void CFakeEngine::GetTerritoryStatictics(int out[19][19])
{
    Log("GetTerritoryStatictics");
    std::memcpy(out, territory, sizeof territory);
}

void CFakeEngine::MakeShapeName(int x, int y, int colour, char* buf, int len)
{
    (void)x;
    (void)y;
    (void)colour;
    if (buf && len > 0)
        std::snprintf(buf, static_cast<size_t>(len), "%s", shapeName.c_str());
}
