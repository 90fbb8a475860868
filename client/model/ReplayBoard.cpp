#include "ReplayBoard.h"

#include <algorithm>

namespace {

constexpr int kWidth = CReplayBoard::kWidth;

// Whether the chain on point p has a liberty. The stones are gathered into stones (count of them)
// until the first liberty; when there is none, they are the whole chain.
bool ChainHasLiberty(const std::array<unsigned char, kWidth * kWidth>& cells, int size, int p, int* stones,
                     int& count)
{
    bool seen[kWidth * kWidth] = {};
    const unsigned char colour = cells[static_cast<size_t>(p)];
    count = 0;
    stones[count++] = p;
    seen[p] = true;
    for (int i = 0; i < count; ++i) {
        const int x = stones[i] % kWidth, y = stones[i] / kWidth;
        const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (nx < 0 || ny < 0 || nx >= size || ny >= size)
                continue;
            const int q = ny * kWidth + nx;
            if (cells[static_cast<size_t>(q)] == 0)
                return true;
            if (cells[static_cast<size_t>(q)] == colour && !seen[q]) {
                seen[q] = true;
                stones[count++] = q;
            }
        }
    }
    return false;
}

} // namespace

std::vector<CQueltoStoneInfo> SetupReplaySteps(const std::vector<CQueltoStoneInfo>& stones, int size,
                                               const std::function<int(int, int)>& colourAt)
{
    std::vector<CQueltoStoneInfo> steps;
    if (stones.empty())
        return steps;
    bool named[kWidth][kWidth] = {};
    for (const CQueltoStoneInfo& s : stones) {
        if (s.x < 0 || s.y < 0 || s.x >= size || s.y >= size || s.x >= kWidth || s.y >= kWidth ||
            named[s.y][s.x])
            continue;
        named[s.y][s.x] = true;
        const int held = colourAt(s.x, s.y);
        if ((s.colour == 1 || s.colour == 2) && (held == 1 || held == 2) && held != s.colour)
            steps.push_back({s.x, s.y, 0});
    }
    steps.insert(steps.end(), stones.begin(), stones.end());
    return steps;
}

CReplayBoard::CReplayBoard(int size) : m_size(std::clamp(size, 0, kWidth)) {}

CReplayBoard::CReplayBoard(int size, const std::function<int(int, int)>& colourAt) : CReplayBoard(size)
{
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x)
            Put(x, y, colourAt(x, y));
}

void CReplayBoard::Put(int x, int y, int colour)
{
    if (OnBoard(x, y))
        m_cells[static_cast<size_t>(y * kWidth + x)] =
            colour == 1 || colour == 2 ? static_cast<unsigned char>(colour) : 0;
}

bool CReplayBoard::CaptureIfDead(int p)
{
    int stones[kWidth * kWidth];
    int count = 0;
    if (ChainHasLiberty(m_cells, m_size, p, stones, count))
        return false;
    for (int i = 0; i < count; ++i)
        m_cells[static_cast<size_t>(stones[i])] = 0;
    return true;
}

bool CReplayBoard::Play(int x, int y, int colour)
{
    if (!OnBoard(x, y))
        return false;
    const int p = y * kWidth + x;
    unsigned char& cell = m_cells[static_cast<size_t>(p)];
    if (colour == 0) {
        if (cell == 0)
            return false;
        cell = 0;
        return true;
    }
    if ((colour != 1 && colour != 2) || cell != 0)
        return false;
    cell = static_cast<unsigned char>(colour);
    bool captured = false;
    const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& [nx, ny] : neighbours)
        if (OnBoard(nx, ny) && Colour(nx, ny) == 3 - colour && CaptureIfDead(ny * kWidth + nx))
            captured = true;
    int stones[kWidth * kWidth];
    int count = 0;
    if (!captured && !ChainHasLiberty(m_cells, m_size, p, stones, count)) {
        // Suicide: the engine refuses it and the board stays as it was.
        cell = 0;
        return false;
    }
    return true;
}

bool CReplayBoard::PlayMove(int x, int y, int colour)
{
    return (colour != 1 && colour != 2) || (x == -1 && y == -1) || Play(x, y, colour);
}

void CReplayBoard::EmptyReplacedPoints(const std::vector<CQueltoStoneInfo>& stones)
{
    const std::vector<CQueltoStoneInfo> steps =
        SetupReplaySteps(stones, m_size, [this](int x, int y) { return Colour(x, y); });
    for (size_t i = 0; i + stones.size() < steps.size(); ++i)
        Play(steps[i].x, steps[i].y, steps[i].colour);
}

void CReplayBoard::PlaySetup(const std::vector<CQueltoStoneInfo>& stones)
{
    EmptyReplacedPoints(stones);
    for (const CQueltoStoneInfo& s : stones)
        Play(s.x, s.y, s.colour);
}

CReplayBoard BoardBeforeSetup(const CQueltoNode& node, int size)
{
    std::vector<const CQueltoNode*> path;
    for (const CQueltoNode* n = &node; n; n = n->m_pParent)
        path.push_back(n);
    CReplayBoard board(size);
    // The root's move, if a record gives it one, is not replayed.
    for (auto n = path.rbegin(); n != path.rend(); ++n) {
        if (n != path.rbegin())
            board.PlayMove((*n)->m_moveX, (*n)->m_moveY, (*n)->m_colour);
        if (*n != &node)
            board.PlaySetup((*n)->m_setupStones);
    }
    return board;
}

// The two positions are followed along the tree side by side; below a node where they meet again
// the replay is the same either way. Going back up the tree, the points each node changed are put
// back from a log, so that what is kept grows with the path and not with the branches beside it
// (a board kept for every node with several children would cost hundreds of bytes each); once no
// node is left to go back to, as on the last line, nothing is noted.
bool LaterMovesStayPlayable(const CQueltoNode& node, const CReplayBoard& before, const CReplayBoard& after)
{
    struct Change {
        short x, y;
        unsigned char was, now; // the colours the point held on either board before the node
    };
    // A node to play, or (no node) the length the log is cut back to, putting back what it held.
    struct Step {
        const CQueltoNode* node;
        size_t logLength;
    };
    CReplayBoard was = before, now = after;
    std::vector<Change> log;
    std::vector<Step> steps{{&node, 0}};
    size_t cutsPending = 0;
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        if (!step.node) {
            --cutsPending;
            for (; log.size() > step.logLength; log.pop_back()) {
                const Change& c = log.back();
                was.Put(c.x, c.y, c.was);
                now.Put(c.x, c.y, c.now);
            }
            continue;
        }
        const CQueltoNode& n = *step.node;
        if (&n != &node) {
            const bool noted = cutsPending > 0;
            CReplayBoard wasBefore(0), nowBefore(0);
            if (noted) {
                wasBefore = was;
                nowBefore = now;
            }
            const bool played = was.PlayMove(n.m_moveX, n.m_moveY, n.m_colour);
            if (!now.PlayMove(n.m_moveX, n.m_moveY, n.m_colour) && played)
                return false;
            // Each stone is judged once its whole list is played: a stone set with a liberty may
            // be taken by the stones after it in the list.
            was.PlaySetup(n.m_setupStones);
            now.PlaySetup(n.m_setupStones);
            for (const CQueltoStoneInfo& s : n.m_setupStones)
                if (was.Holds(s) && !now.Holds(s))
                    return false;
            if (noted) {
                // A point changed on both boards is noted twice, each time with both colours.
                const auto note = [&](int x, int y) {
                    log.push_back({static_cast<short>(x), static_cast<short>(y),
                                   static_cast<unsigned char>(wasBefore.Colour(x, y)),
                                   static_cast<unsigned char>(nowBefore.Colour(x, y))});
                };
                was.ForEachDifference(wasBefore, note);
                now.ForEachDifference(nowBefore, note);
            }
            if (was == now)
                continue;
        }
        // Every child but the first taken starts from this node's position again; the selected
        // child is taken last.
        const int count = static_cast<int>(n.m_children.size());
        const int selected = count > 0 ? ((n.m_selectedChild % count) + count) % count : 0;
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                steps.push_back({nullptr, log.size()});
                ++cutsPending;
            }
            steps.push_back({n.m_children[static_cast<size_t>((selected + k) % count)], 0});
        }
    }
    return true;
}
