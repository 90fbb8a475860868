// A record's moves and set-up stones played on a board of its own, by the rules the engine applies
// when the document replays the record into it: what a record file must say so that every reader
// reaches the position the program shows.
#pragma once

#include "QueltoNode.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

// What the engine plays, in order, for a node's set-up list on a board whose colours colourAt gives
// (2 black, 1 white, 0 empty): first the points whose first entry in the list sets a stone of the
// other colour than the one standing there are emptied, so that the stone replaces it as a record's
// set-up means it; then every entry of the list in turn, as it is. The board refuses what it cannot
// play (a stone on an occupied point or without liberties, a point off the board).
std::vector<CQueltoStoneInfo> SetupReplaySteps(const std::vector<CQueltoStoneInfo>& stones, int size,
                                               const std::function<int(int, int)>& colourAt);

class CReplayBoard {
public:
    static constexpr int kWidth = 19;

    // An empty board of size x size points; a size outside 0 to kWidth is taken as the nearer end.
    explicit CReplayBoard(int size);
    // The position colourAt gives (2 black, 1 white, 0 empty), as it stands.
    CReplayBoard(int size, const std::function<int(int, int)>& colourAt);

    int Size() const { return m_size; }
    // 2 black, 1 white, 0 empty; x and y on the board.
    int Colour(int x, int y) const { return m_cells[static_cast<size_t>(y * kWidth + x)]; }

    // As the engine plays: colour 0 takes the stone on the point away; 1 or 2 sets a stone on an
    // empty point and takes the chains of the other colour it leaves without a liberty, unless the
    // stone would have none itself (no ko here: the engine's replay does not test it). Anything else
    // changes nothing and answers false.
    bool Play(int x, int y, int colour);
    // A node's move as the document replays it: only a coloured move on a point; passes and
    // colourless nodes leave the board as it is. False when the board refuses the move.
    bool PlayMove(int x, int y, int colour);
    // A node's set-up list as the document replays it (SetupReplaySteps): EmptyReplacedPoints, and
    // then every entry of the list in turn.
    void PlaySetup(const std::vector<CQueltoStoneInfo>& stones);
    // The first steps of a node's set-up list: the points whose stones its stones replace are emptied.
    void EmptyReplacedPoints(const std::vector<CQueltoStoneInfo>& stones);
    // Sets a point on the board to colour (2, 1 or 0) as it is, without the rules: a position as
    // given, or one taken back.
    void Put(int x, int y, int colour);

    // Whether the point of a set-up entry holds what the entry names (off the board: no).
    bool Holds(const CQueltoStoneInfo& s) const { return OnBoard(s.x, s.y) && Colour(s.x, s.y) == s.colour; }

    bool operator==(const CReplayBoard& other) const = default;
    // Calls f(x, y) for every point whose colour differs from other's, in the order of the points
    // (eight are compared at a time: most of the board is the same).
    template <class F>
    void ForEachDifference(const CReplayBoard& other, F f) const
    {
        const auto point = [&f](size_t p) { f(static_cast<int>(p % kWidth), static_cast<int>(p / kWidth)); };
        size_t i = 0;
        for (; i + 8 <= m_cells.size(); i += 8) {
            uint64_t mine, theirs;
            std::memcpy(&mine, &m_cells[i], 8);
            std::memcpy(&theirs, &other.m_cells[i], 8);
            if (mine != theirs)
                for (size_t p = i; p < i + 8; ++p)
                    if (m_cells[p] != other.m_cells[p])
                        point(p);
        }
        for (; i < m_cells.size(); ++i)
            if (m_cells[i] != other.m_cells[i])
                point(i);
    }

private:
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < m_size && y < m_size; }
    // Takes away the chain on point p when it has no liberty; answers whether it did.
    bool CaptureIfDead(int p);

    int m_size;
    std::array<unsigned char, kWidth * kWidth> m_cells{};
};

// Whether every move and set-up stone below node that the replay plays from the position before is
// still played from the position after (an edit of node's set-up): the moves of its children, their
// children and so on, each node's set-up played after its move. A set-up stone stays when its point
// holds its colour once the node's whole list is played, as before (a stone of that colour already
// standing there will do). What the replay refuses either way is no concern of the edit's.
bool LaterMovesStayPlayable(const CQueltoNode& node, const CReplayBoard& before, const CReplayBoard& after);

// The position the replay has reached when it comes to node's set-up list: the root's set-up, and
// down the path to node each node's move and then its set-up, node's own move last.
CReplayBoard BoardBeforeSetup(const CQueltoNode& node, int size);
