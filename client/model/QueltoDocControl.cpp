// Game control: setting up a game, moving through the record and changing it, each keeping the
// engine's position equal to the current node's.
#include "QueltoDoc.h"

#include "Engine.h"
#include "ReplayBoard.h"
#include "StringTable.h"
#include "Strength.h"
#include "System.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr int IDS_COMPUTER_NAME = 1113;

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return !prefix.empty() && s.compare(0, prefix.size(), prefix) == 0;
}
} // namespace

void CQueltoDoc::Refresh()
{
    if (m_deferRefresh)
        return;
    if (m_hotspotsOn)
        Engine().GetPriorKnowledge(m_hotspot);
    m_lastMoveX = m_pCurrent->m_moveX;
    m_lastMoveY = m_pCurrent->m_moveY;
    m_lastMoveColour = m_pCurrent->m_colour;
    UpdateClocks();
}

void CQueltoDoc::NewGame(int size, float komi, int handicap)
{
    Stop();
    DeleteContents();
    // The per-point boards are 19 wide; the program's own games are 9, 13 or 19.
    m_header.m_boardSize = size < 2 || size > 19 ? 19 : size;
    m_header.m_komi = komi;
    m_header.m_handicap = handicap;

    IEngine& engine = Engine();
    engine.SetBoardSize(m_header.m_boardSize);
    engine.ClearBoard();
    engine.SetKomi(komi);
    engine.FixedHandicap(handicap);
    // The engine placed the handicap itself, so the root's stone count stays 0.
    for (int y = 0; y < m_header.m_boardSize; ++y)
        for (int x = 0; x < m_header.m_boardSize; ++x)
            if (engine.GetBoardColor(x, y) == 2)
                m_pRoot->m_setupStones.push_back({x, y, 2});

    int year, month, day;
    if (m_services.system && m_services.system->GetLocalDate(year, month, day)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
        m_header.m_date = buf;
    }
}

void CQueltoDoc::SetPlayers(int blackKind, int whiteKind, int timeMode, int level, int secondsPerMove,
                            const std::string& blackName, const std::string& whiteName)
{
    Stop();
    m_blackKind = blackKind;
    m_whiteKind = whiteKind;
    m_header.m_timeMode = timeMode;
    m_header.m_secondsPerMove = secondsPerMove;

    auto side = [&](int kind, const std::string& name, std::string& outName, std::string& outRank) {
        if (kind == PLAYER_COMPUTER) {
            outName = LoadString(IDS_COMPUTER_NAME) + " " +
                      (timeMode ? SecondsPerMoveText(secondsPerMove) : LevelDisplayName(level));
            outRank = timeMode ? "+" : LevelToRankText(level);
        } else {
            outName = name;
            outRank.clear();
        }
    };
    side(blackKind, blackName, m_header.m_blackName, m_header.m_blackRank);
    side(whiteKind, whiteName, m_header.m_whiteName, m_header.m_whiteRank);
}

// Both record readers end in ReplayToEngine, so their header numbers are settled here once: a
// handicap outside 0 to 9 (which other programs refuse) reads as none, and a komi beyond the
// board's points (no game of Go; the engine's own limit is wider) as the default komi.
void CQueltoDoc::SettleRecordHeader()
{
    if (m_header.m_handicap < 0 || m_header.m_handicap > 9)
        m_header.m_handicap = 0;
    const float points = static_cast<float>(m_header.m_boardSize) * static_cast<float>(m_header.m_boardSize);
    if (!std::isfinite(m_header.m_komi) || std::fabs(m_header.m_komi) > points)
        m_header.m_komi = m_header.m_handicap < 1 ? 6.5f : 0.0f;
}

void CQueltoDoc::ReplayToEngine()
{
    SettleRecordHeader();
    IEngine& engine = Engine();
    engine.SetBoardSize(m_header.m_boardSize);
    engine.ClearBoard();
    engine.SetKomi(m_header.m_komi);

    const std::string ours = LoadString(IDS_COMPUTER_NAME);
    auto isComputer = [&](const std::string& name) {
        return StartsWith(name, "Quelto Go") || StartsWith(name, "奎托の囲碁") || StartsWith(name, ours);
    };
    if (isComputer(m_header.m_whiteName))
        m_whiteKind = PLAYER_COMPUTER;
    if (isComputer(m_header.m_blackName))
        m_blackKind = PLAYER_COMPUTER;

    m_gameState = GAME_STATE_RECORD;
    m_pCurrent = m_pRoot;
    m_moveNumber = 0;
    std::memset(m_pathNumber, 0, sizeof m_pathNumber);
    m_pRoot->m_engineStones = 0;
    PlaySetupStones();
    ForwardWithoutRefresh(-1);
}

void CQueltoDoc::ForwardWithoutRefresh(int maxSteps)
{
    m_deferRefresh = true;
    int steps = 0;
    while ((maxSteps < 0 || steps < maxSteps) && GoForward())
        ++steps;
    m_deferRefresh = false;
    if (steps > 0)
        Refresh();
}

bool CQueltoDoc::GoForward()
{
    Stop();
    CQueltoNode* child = m_pCurrent->GetSelectedChild();
    if (!child)
        return false;
    m_pCurrent = child;
    ++m_moveNumber;
    IEngine& engine = Engine();
    const int x = child->m_moveX, y = child->m_moveY, colour = child->m_colour;
    child->m_engineStones = 0;
    // Only moves of a colour reach the engine: a colourless node must never remove a stone.
    const bool coloured = colour == 1 || colour == 2;
    if (x == -1 && y == -1) {
        if (coloured) {
            engine.Pass(colour);
            child->m_engineStones = 1;
        }
    } else if (coloured && x >= 0 && y >= 0) {
        if (engine.Play(x, y, colour))
            child->m_engineStones = 1;
        if (IsOnBoard(x, y))
            m_pathNumber[y][x] = m_moveNumber;
    }
    PlaySetupStones();
    Refresh();
    return true;
}

bool CQueltoDoc::GoBack()
{
    Stop();
    CQueltoNode* parent = m_pCurrent->m_pParent;
    if (!parent)
        return false;
    if (m_pCurrent->m_engineStones > 0)
        Engine().Undo(m_pCurrent->m_engineStones);
    --m_moveNumber;
    m_pCurrent = parent;
    RebuildPathNumbers();
    Refresh();
    return true;
}

bool CQueltoDoc::GoToStart()
{
    Stop();
    m_pCurrent = m_pRoot;
    Engine().ClearBoard();
    m_pRoot->m_engineStones = 0;
    PlaySetupStones();
    m_moveNumber = 0;
    RebuildPathNumbers();
    Refresh();
    return true;
}

bool CQueltoDoc::GoToMove(int moveNumber)
{
    if (moveNumber == m_moveNumber)
        return true;
    if (moveNumber == m_moveNumber + 1)
        return GoForward();
    if (moveNumber == m_moveNumber - 1)
        return GoBack();
    GoToStart();
    if (moveNumber > 0)
        ForwardWithoutRefresh(moveNumber);
    return true;
}

bool CQueltoDoc::NextVariation()
{
    Stop();
    CQueltoNode* parent = m_pCurrent->m_pParent;
    if (!parent || parent->m_children.size() < 2)
        return false;
    GoBack();
    const int count = static_cast<int>(parent->m_children.size());
    parent->m_selectedChild = (parent->m_selectedChild + 1) % count;
    GoForward();
    return true;
}

bool CQueltoDoc::PrevVariation()
{
    Stop();
    CQueltoNode* parent = m_pCurrent->m_pParent;
    if (!parent || parent->m_children.size() < 2)
        return false;
    GoBack();
    const int count = static_cast<int>(parent->m_children.size());
    parent->m_selectedChild = (parent->m_selectedChild + count - 1) % count;
    GoForward();
    return true;
}

void CQueltoDoc::RebuildPathNumbers()
{
    std::memset(m_pathNumber, 0, sizeof m_pathNumber);
    int counter = 0;
    for (CQueltoNode* node = m_pRoot; node; node = node->GetSelectedChild(), ++counter) {
        if (IsOnBoard(node->m_moveX, node->m_moveY))
            m_pathNumber[node->m_moveY][node->m_moveX] = counter;
        for (const CQueltoStoneInfo& s : node->m_setupStones)
            if (IsOnBoard(s.x, s.y))
                m_pathNumber[s.y][s.x] = 0;
        if (node == m_pCurrent)
            break;
    }
}

void CQueltoDoc::PlaySetupStones()
{
    IEngine& engine = Engine();
    // A stone set on a point of the other colour replaces it, as a record's set-up means it; the
    // SGF writer plays the same steps on its own board (ReplayBoard.h).
    const auto colourAt = [&engine](int x, int y) { return engine.GetBoardColor(x, y); };
    for (const CQueltoStoneInfo& s : SetupReplaySteps(m_pCurrent->m_setupStones, m_header.m_boardSize, colourAt))
        if (engine.Play(s.x, s.y, s.colour))
            ++m_pCurrent->m_engineStones;
    for (const CQueltoStoneInfo& s : m_pCurrent->m_setupStones)
        if (IsOnBoard(s.x, s.y))
            m_pathNumber[s.y][s.x] = 0;
}

bool CQueltoDoc::PlayMove(int x, int y, int colour, int eval)
{
    Stop();
    if (!Engine().IsLegal(x, y, colour))
        return false;
    CQueltoNode* child = m_pCurrent->FindOrAddChild(x, y, colour);
    child->m_time = static_cast<int>(m_turnElapsed / 1000);
    child->m_eval = eval;
    GoForward();
    OnPositionChanged();
    return true;
}

bool CQueltoDoc::PlayPass(int colour)
{
    Stop();
    CQueltoNode* child = m_pCurrent->FindOrAddChild(-1, -1, colour);
    child->m_time = static_cast<int>(m_turnElapsed / 1000);
    GoForward();
    OnPositionChanged();
    return true;
}

bool CQueltoDoc::AddSetupStone(int x, int y, int colour)
{
    Stop();
    IEngine& engine = Engine();
    const CReplayBoard before(m_header.m_boardSize, [&engine](int px, int py) { return engine.GetBoardColor(px, py); });
    // An edit that would leave a later move of the record on an occupied point or without a
    // liberty, or a later set-up stone off the board once its list is played (without a liberty,
    // or taken by the stones after it), is refused as an edit on an occupied point is: the replay
    // would drop it from the board while the record, and every other reader, still holds it.
    CReplayBoard after = before;
    if (!after.Play(x, y, colour) || !LaterMovesStayPlayable(*m_pCurrent, before, after))
        return false;
    std::vector<CQueltoStoneInfo>& stones = m_pCurrent->m_setupStones;
    // The replay empties a point before the list when the list's first entry there sets a stone of
    // the other colour than the one standing before the node's set-up (SetupReplaySteps). Where
    // the list's stones captured such a stone, the point is noted as emptied before the new stone,
    // so that the list replays to the board the edit leaves, the one the check above followed.
    const bool named = std::any_of(stones.begin(), stones.end(),
                                   [x, y](const CQueltoStoneInfo& s) { return s.x == x && s.y == y; });
    const bool emptiedFirst = colour != 0 && !stones.empty() && !named &&
                              BoardBeforeSetup(*m_pCurrent, m_header.m_boardSize).Colour(x, y) == 3 - colour;
    if (!engine.Play(x, y, colour))
        return false;
    const size_t listed = stones.size();
    if (emptiedFirst)
        stones.push_back({x, y, 0});
    stones.push_back({x, y, colour});
    // The stones it captures are noted as emptied points after it, so that the list itself says
    // what the edit did; replaying finds them empty already.
    for (int py = 0; py < before.Size(); ++py)
        for (int px = 0; px < before.Size(); ++px)
            if ((px != x || py != y) && before.Colour(px, py) != 0 && engine.GetBoardColor(px, py) == 0)
                stones.push_back({px, py, 0});
    ++m_pCurrent->m_engineStones;
    // As the replay of the list leaves them (PlaySetupStones).
    for (size_t i = listed; i < stones.size(); ++i)
        m_pathNumber[stones[i].y][stones[i].x] = 0;
    OnPositionChanged();
    return true;
}

bool CQueltoDoc::TakeBack()
{
    Stop();
    if (!m_pCurrent->m_pParent)
        return false;
    GoBack();
    if (m_blackKind == PLAYER_COMPUTER || m_whiteKind == PLAYER_COMPUTER) {
        const int c = m_pCurrent->m_colour;
        if ((c == 2 && m_blackKind == PLAYER_HUMAN) || (c == 1 && m_whiteKind == PLAYER_HUMAN))
            GoBack();
    }
    for (const CQueltoNode* child : m_pCurrent->m_children)
        ForgetPausedWithin(child);
    m_pCurrent->DeleteChildren();
    OnPositionChanged();
    return true;
}

bool CQueltoDoc::HasHumanMove() const
{
    if (m_gameState != GAME_STATE_RUNNING)
        return false;
    for (const CQueltoNode* node = m_pCurrent; node; node = node->m_pParent) {
        if ((node->m_colour == 2 && m_blackKind == PLAYER_HUMAN) || (node->m_colour == 1 && m_whiteKind == PLAYER_HUMAN))
            return true;
    }
    return false;
}

bool CQueltoDoc::DeleteCurrentNode()
{
    Stop();
    if (m_gameState == GAME_STATE_RUNNING || !m_pCurrent->m_pParent)
        return false;
    CQueltoNode* left = m_pCurrent;
    if (!GoBack())
        return false;
    ForgetPausedWithin(left);
    m_pCurrent->RemoveChild(left);
    OnPositionChanged();
    return true;
}

bool CQueltoDoc::DeleteChildren()
{
    Stop();
    if (m_gameState == GAME_STATE_RUNNING || !m_pCurrent->GetSelectedChild())
        return false;
    for (const CQueltoNode* child : m_pCurrent->m_children)
        ForgetPausedWithin(child);
    m_pCurrent->DeleteChildren();
    OnPositionChanged();
    return true;
}

void CQueltoDoc::ForgetPausedWithin(const CQueltoNode* top)
{
    for (const CQueltoNode* n = m_pausedAt; n; n = n->m_pParent) {
        if (n == top) {
            m_pausedAt = nullptr;
            return;
        }
    }
}

bool CQueltoDoc::IsTwoPasses() const
{
    const CQueltoNode* p = m_pCurrent ? m_pCurrent->m_pParent : nullptr;
    return m_pCurrent && m_pCurrent->IsPass() && p && p->IsPass();
}

std::string CQueltoDoc::GetComment() const { return m_pCurrent ? m_pCurrent->m_comment : std::string(); }

void CQueltoDoc::OnPositionChanged()
{
    SetModifiedFlag(true);
    if (m_hotspotsOn)
        Engine().GetPriorKnowledge(m_hotspot);
    m_lastMoveX = m_pCurrent->m_moveX;
    m_lastMoveY = m_pCurrent->m_moveY;
    m_lastMoveColour = m_pCurrent->m_colour;
    UpdateClocks();
    StartComputerTurn();
}
