#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "board/MarkBuffer.h"
#include "board/PointList.h"
#include "board/TuqBoard.h"
#include "playout/CandidateList.h"
#include "playout/MersenneTwister.h"
#include "playout/PointStats.h"
#include "playout/ReplyRules.h"

// 2^64 / m rounded up for each pool size m (wrapping to 0 for m = 1, which still works):
// x % m is the high half of (reciprocal * x mod 2^64) * m for every 32-bit x.
constexpr std::array<uint64_t, MAX_EMPTY_POINTS + 1> PoolReciprocals()
{
    std::array<uint64_t, MAX_EMPTY_POINTS + 1> table{};
    for (int m = 1; m <= MAX_EMPTY_POINTS; ++m)
        table[m] = UINT64_MAX / static_cast<uint64_t>(m) + 1;
    return table;
}
inline constexpr std::array<uint64_t, MAX_EMPTY_POINTS + 1> POOL_RECIPROCALS = PoolReciprocals();

// Stages of the move policy; the last one that chose a move is kept for the illegal-move report.
enum PlayoutMoveType {
    MOVE_TYPE_NONE = 0,
    MOVE_TYPE_MIRROR = 1,
    MOVE_TYPE_LAST_GOOD_REPLY = 2,
    MOVE_TYPE_REPLY_RULES = 3,
    MOVE_TYPE_PATTERN = 4,
    MOVE_TYPE_SHAPE = 5,
    MOVE_TYPE_FIGHT = 6,
    MOVE_TYPE_RANDOM = 7,
};

// One Monte-Carlo game from the position on the worker's board to the end, under the playout
// policy, with its score, value and AMAF marks, plus ownership statistics over all runs of the
// object. One per search worker: it owns its generators and tables, plays on the worker's own
// board copy, and allocates nothing while it runs.
class Playout {
public:
    // Value function s(k * score), s(x) = 1 / (1 + e^-x).
    static constexpr float VALUE_SLOPE = 0.5f;
    // Pattern weight from which a 3x3 pattern counts as strong.
    static constexpr int STRONG_PATTERN = 5000;
    // Criticality (x 1000) that exempts the random move's first try from its neighbour test.
    static constexpr int CRITICAL_POINT = 100;
    // Records a run may add on a board of the given size: at most 2 size^2 steps plus the
    // refills after big captures.
    static constexpr int HistoryRoom(int size) { return 4 * size * size; }

    TuqBoard* board;              // not owned; the run leaves the final position on it
    int mirrorColor;              // the colour that answers every move by its centre reflection; 0 none
    double scoreOffset;           // set by the caller; the offset winner compares the score with it
    int winnerByScore;            // of the last run: 2 above 0, 1 below 0, 0 at exactly 0
    int winnerByOffsetScore;      // the same on score - scoreOffset
    double score;                 // final score of the last run, from Black's side
    double value;                 // s(k * score)
    double blendedValue;          // 0.75 s(k * score) + 0.25 s(k * (score - scoreOffset))
    // AMAF marks since the last reset, per point: the colour that played it first, the history
    // length just before that move, and the ko point then (0 for moves of the run).
    int firstColor[BOARD_CELLS];
    int firstLength[BOARD_CELLS];
    int firstKo[BOARD_CELLS];
    CandidateList candidates;     // candidates of the current policy step
    MarkBuffer marks;             // chain marks of the fight stage
    PointList scratch;            // scratch list of the stages and of the big-capture fill
    int moveType;                 // the policy stage of the last move (PlayoutMoveType)
    MersenneTwister moveGenerator;   // the random move and the attack's random liberty (MT19937)
    PointStats* statistics;       // owned, one record per cell
    ReplyRules rules;
    // Test-only: false leaves out the reply rules and the shape finder, so that strength
    // comparisons can measure what they add.
    bool localRules = true;
    int playouts;                 // runs finished since the statistics were reset
    int blackWins;                // of those, won by Black by the offset score
    int whiteWins;                // of those, won by White by the offset score
    int startLength;              // history length when the current run began
    int steps;                    // moves and passes of the last run (refills not counted)
    int illegalMoves;             // policy moves replaced by a pass, over the object's life
    // The 3x3 weights that decide, one bit per Code3x3 and per colour to move (0 Black, 1 White):
    // weight 0 (never played at random) and strong (at least STRONG_PATTERN). Taken from the
    // read-only pattern tables at construction and kept small, so the hot loops stay in cache.
    uint64_t zeroPatterns[2][65536 / 64];
    uint64_t strongPatterns[2][65536 / 64];
    bool anyStrongPattern[2];     // some code is strong for that colour (not so with neutral weights)

    Playout(TuqBoard* board, unsigned seed);
    Playout(const Playout&) = delete;
    Playout& operator=(const Playout&) = delete;
    ~Playout();

    // Clears the results and AMAF marks of a run; offset, mirror colour and statistics stay.
    void Reset();
    // Zeroes the statistics and the playout, Black-win and White-win counters.
    void ResetStatistics();

    // Plays the game on the board to its end and evaluates it.
    void Run();
    // The move itself when c may play it; otherwise the illegal-move report and a pass.
    int LegalOrPass(int move, int c)
    {
        const TuqPosition& pos = board->position;
        if (move == POINT_PASS
            || (pos.cell[move] == COLOR_EMPTY && move != pos.koPoint && !board->IsSuicide(move, c)))
            return move;
        return ReportIllegalMove(move, c);
    }
    // The AMAF mark, the move of the colour to move and the big-capture fill, as a run step does.
    void PlayAndMark(int point);
    // After colour c captured one chain of at least 9 stones, c refills every captured point that
    // still has three or more empty neighbours. True when it applied.
    bool FillBigCapture(int c)
    {
        const TuqPosition& pos = board->position;
        return pos.capturedChains == 1 && pos.capturedStones >= 9 && FillBigCaptureSlowPath(c);
    }
    // Value, blended value and winners of the score, then the statistics and the last good replies.
    void Evaluate();
    void UpdateStatistics();
    // Records the reply pairs among the tree moves of this simulation (search root to run start).
    void UpdateLastGoodReply();

    // The move of the policy for the colour to move (1 = pass).
    int ChooseMove();
    // A weighted draw from the non-empty candidate list.
    int PickCandidate() { return candidates.Pick(); }

    // The tree move at the point was answered by retaking the ko two plies later: a ko threat.
    bool IsAmafExcluded(int point) const;
    // The 625 statistics records into out.
    void CopyPointStats(PointStats* out) const;
    const PointStats& Stats(int point) const { return statistics[point]; }

    bool IsZeroPattern(int code, int c) const { return TestBit(zeroPatterns[c == COLOR_BLACK ? 0 : 1], code); }
    bool IsStrongPattern(int code, int c) const { return TestBit(strongPatterns[c == COLOR_BLACK ? 0 : 1], code); }

    // ---- Policy stages and helpers ----
    void LastGoodReplyMove();
    void PatternMoves();
    void FightMoves();
    void CapturingRaceMove(int partnerStone);
    void AttackMove(int enemyStone, int ownLiberties);
    int RandomMove();
    bool IsSafeMove(int p, int c);
    bool IsOwnershipUniform(int p) const;
    bool IsAcceptableSelfAtari(int p, int c);
    bool IsWeakExtension(int q, int c);
    bool MayJoinSevenStones(int q, int c) const;

private:
    // The illegal-move report of LegalOrPass; a pass.
    int ReportIllegalMove(int move, int c);
    // FillBigCapture once one chain of at least 9 stones was captured; true.
    bool FillBigCaptureSlowPath(int c);

    // Owners of the empty points of the final position, found while scoring it; read by the
    // statistics update of the same run only.
    int finalOwners[BOARD_CELLS];
    bool finalOwnersKnown;

    // The next 32-bit draw of the move generator (its result type is wider; a 32-bit modulo is faster).
    uint32_t Draw() { return static_cast<uint32_t>(moveGenerator()); }
    // Draw() % m for the random move's pool of m points.
    int DrawBelow(int m) { return static_cast<int>(ReduceBelow(Draw(), m)); }

public:
    // x % m for 1 <= m <= 361 (the largest pool): two multiplications by a precomputed
    // reciprocal instead of a division, whose latency the pool lookups would wait for.
    static uint32_t ReduceBelow(uint32_t x, int m)
    {
        const uint64_t low = POOL_RECIPROCALS[m] * x;
        return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * static_cast<uint64_t>(m)) >> 64);
    }
    static bool TestBit(const uint64_t* bits, int code) { return (bits[code >> 6] >> (code & 63)) & 1; }
};

// Pairs the chains in capturing races from the playout's statistics (its run count and balances).
void PairCapturingRaces(TuqBoard& board, const Playout& playout);
