/*
 * Plays one Monte-Carlo game on the worker's board, scores it, turns the score into values, and
 * folds the result into per-point ownership statistics and last-good-reply tables. The constructor
 * packs the shared 3x3 weights into per-colour bitsets once. Run resets the per-run state, plays
 * policy moves until three consecutive passes or the step limit, scores the end position while
 * filling finalOwners, then calls Evaluate. Evaluate must run while finalOwnersKnown is true so
 * that UpdateStatistics reads those owners; it then records reply pairs among the tree moves. The
 * AMAF marks and statistics persist in the object for the search to read.
 */
#include "playout/Playout.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>

#include "board/Scoring.h"
#include "board/TuqColor.h"
#include "board/TuqHandicap.h"
#include "playout/LastGoodReply.h"
#include "playout/PatternTables.h"

namespace {

long double Sigmoid(long double x)
{
    return 1.0L / (1.0L + std::exp(-x));
}

// A score of exactly 0 gives COLOR_EMPTY, a draw, which adds to neither win counter.
int WinnerOf(double score)
{
    return score > 0.0 ? COLOR_BLACK : score < 0.0 ? COLOR_WHITE : COLOR_EMPTY;
}

}  // namespace

Playout::Playout(TuqBoard* b, unsigned seed)
    : board(b),
      mirrorColor(0),
      scoreOffset(0.0),
      winnerByScore(0),
      winnerByOffsetScore(0),
      score(0.0),
      value(0.0),
      blendedValue(0.0),
      firstColor{},
      firstLength{},
      firstKo{},
      candidates(seed),
      moveType(MOVE_TYPE_NONE),
      moveGenerator(seed),
      statistics(new PointStats[BOARD_CELLS]),
      rules(b, &statistics, &candidates),
      playouts(0),
      blackWins(0),
      whiteWins(0),
      startLength(0),
      steps(0),
      illegalMoves(0),
      finalOwners{},
      finalOwnersKnown(false)
{
    scratch.count = 0;
    const PatternTables* tables = PatternTables::Instance();
    // Bit b of word w stands for Code3x3 w * 64 + b; for example, code 130 is word 2, bit 2. Side
    // 0 is Black and side 1 is White, matching IsZeroPattern and IsStrongPattern.
    for (int side = 0; side < 2; ++side) {
        anyStrongPattern[side] = false;
        const int* weights = tables->Weights3x3(side == 0 ? COLOR_BLACK : COLOR_WHITE);
        for (int word = 0; word < 65536 / 64; ++word) {
            uint64_t zero = 0;
            uint64_t strong = 0;
            for (int bit = 0; bit < 64; ++bit) {
                const int w = weights[word * 64 + bit];
                zero |= uint64_t{w == 0} << bit;
                strong |= uint64_t{w >= STRONG_PATTERN} << bit;
            }
            zeroPatterns[side][word] = zero;
            strongPatterns[side][word] = strong;
            anyStrongPattern[side] = anyStrongPattern[side] || strong != 0;
        }
    }
    // Room for the longest run, so that a run does not grow the history.
    std::vector<TuqMoveRecord>& history = board->position.history;
    // HistoryRoom gives 4 size^2 records, for example 1444 on 19x19.
    history.reserve(history.size() + HistoryRoom(board->size));
    Reset();
    ResetStatistics();
}

Playout::~Playout()
{
    delete[] statistics;
}

void Playout::Reset()
{
    score = 0.0;
    value = 0.0;
    blendedValue = 0.0;
    winnerByScore = 0;
    winnerByOffsetScore = 0;
    std::memset(firstColor, 0, sizeof(firstColor));
    std::memset(firstLength, 0, sizeof(firstLength));
    std::memset(firstKo, 0, sizeof(firstKo));
    candidates.Clear();
    moveType = MOVE_TYPE_NONE;
    steps = 0;
}

void Playout::ResetStatistics()
{
    std::memset(statistics, 0, sizeof(PointStats) * BOARD_CELLS);
    playouts = 0;
    blackWins = 0;
    whiteWins = 0;
}

void Playout::Run()
{
    TuqPosition& pos = board->position;
    Reset();
    if (IsOpponentMirroring(*board))
        mirrorColor = IsMirrorOfPrevious(*board) ? 3 - pos.colorToMove : pos.colorToMove;
    else
        mirrorColor = 0;
    const int startColor = pos.colorToMove;
    startLength = pos.HistorySize();
    const bool territory = board->territoryScoring;
    int passCount = 0;
    int passPoints = 0;

    // On 9x9 this allows 162 steps; each step, pass or move, counts once, while refills after big
    // captures do not.
    const int limit = 2 * board->size * board->size;
    for (steps = 0; steps < limit;) {
        ++steps;
        const int c = pos.colorToMove;
        const int move = LegalOrPass(ChooseMove(), c);
        // Only the first play of a point marks it, so AMAF credits the earliest colour. Passes are
        // marked too and cleared in Evaluate.
        if (firstColor[move] == 0) {
            firstColor[move] = c;
            firstLength[move] = pos.HistorySize();
            firstKo[move] = 0;
        }
        board->PlayUnkept(move, c);
        FillBigCapture(c);
        // Any stone resets the pass count, so only three consecutive passes end the run.
        if (move != POINT_PASS) {
            passCount = 0;
            continue;
        }
        // The passer gives the opponent a point.
        if (territory)
            passPoints += c == COLOR_BLACK ? -1 : 1;
        // For example, with passes by Black, White and Black, passPoints is -1 + 1 - 1 = -1; the
        // third pass is Black's, so it adds 1, giving 0 when Black started.
        if (++passCount == 3) {
            if (territory) {
                if (c == COLOR_BLACK)
                    passPoints += 1;
                if (startColor == COLOR_WHITE)
                    passPoints -= 1;
            }
            break;
        }
    }
    // PlayoutScore fills finalOwners; the flag is raised only for this Evaluate, so other callers
    // of UpdateStatistics fall back to PointOwner.
    score = PlayoutScore(*board, finalOwners) + passPoints;
    finalOwnersKnown = true;
    Evaluate();
    finalOwnersKnown = false;
}

// Counts the illegal move and dumps the board, move, colour and policy stage, then returns a pass
// so the run can go on.
int Playout::ReportIllegalMove(int move, int c)
{
    ++illegalMoves;
    std::cerr << "An illegal move is detected." << std::endl;
    std::cerr << board->ToString() << std::flush;
    std::cerr << "move = " << TuqMove(move).ToString() << std::endl;
    std::cerr << "color = " << TuqColor(c).ToString() << std::endl;
    std::cerr << "moveType = " << moveType << std::endl;
    return POINT_PASS;
}

// Does the same as a step of Run, without the legality check of LegalOrPass.
void Playout::PlayAndMark(int point)
{
    TuqPosition& pos = board->position;
    const int c = pos.colorToMove;
    if (firstColor[point] == 0) {
        firstColor[point] = c;
        firstLength[point] = pos.HistorySize();
        firstKo[point] = 0;
    }
    board->PlayUnkept(point, c);
    FillBigCapture(c);
}

bool Playout::FillBigCaptureSlowPath(int c)
{
    TuqPosition& pos = board->position;
    // Collect the ring first: the refill rewrites the ring links of these cells.
    const int stones = pos.capturedStones;
    scratch.count = 0;
    // Walks the captured chain's ring from lastCapturedAnchor through nextStone, one step per
    // captured stone.
    for (int i = 0, s = pos.lastCapturedAnchor; i < stones; ++i, s = pos.nextStone[s])
        scratch.Add(s);
    for (int i = 0; i < scratch.count; ++i) {
        const int p = scratch.points[i];
        // Each refill changes neighbour counts, so later ring points see the earlier refills when
        // this test is made.
        if (pos.neighborCounts[COLOR_EMPTY][p] >= 3) {
            board->PlayUnkept(p, c);
            // The stone fills the capturer's own area; a prisoner keeps the count unchanged.
            if (c == COLOR_BLACK)
                ++pos.blackPrisoners;
            else
                ++pos.whitePrisoners;
        }
    }
    return true;
}

void Playout::Evaluate()
{
    const long double k = VALUE_SLOPE;
    const long double plain = Sigmoid(k * score);
    // Example: with score 4, k 0.5 and offset 4, plain is s(2) ≈ 0.881 and offset is s(0) = 0.5,
    // so blendedValue ≈ 0.786.
    const long double offset = Sigmoid(k * (static_cast<long double>(score) - scoreOffset));
    value = static_cast<double>(plain);
    blendedValue = static_cast<double>(0.75L * plain + 0.25L * offset);
    winnerByScore = WinnerOf(score);
    winnerByOffsetScore = WinnerOf(score - scoreOffset);
    // The pass mark is cleared so that a pass never takes part in AMAF.
    firstColor[POINT_PASS] = 0;
    UpdateStatistics();
    UpdateLastGoodReply();
}

void Playout::UpdateStatistics()
{
    const int n = ++playouts;
    if (winnerByOffsetScore == COLOR_BLACK)
        ++blackWins;
    else if (winnerByOffsetScore == COLOR_WHITE)
        ++whiteWins;
    // The board's own points, in increasing point order.
    const int size = board->size;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const int p = TuqMove::FromColumnRow(column, row);
            const int cell = board->position.cell[p];
            if (cell == COLOR_BORDER)
                continue;
            // A stone owns its own point; empty points take the scoring owner or PointOwner, and
            // neutral points are skipped.
            const int owner = cell != COLOR_EMPTY ? cell
                              : finalOwnersKnown  ? finalOwners[p]
                                                  : PointOwner(*board, p);
            if (owner != COLOR_BLACK && owner != COLOR_WHITE)
                continue;
            PointStats& s = statistics[p];
            if (owner == winnerByOffsetScore)
                ++s.winnerOwned;
            if (owner == COLOR_BLACK)
                ++s.blackOwned;
            else
                ++s.whiteOwned;
            s.balance = s.blackOwned - s.whiteOwned;
            // Criticality is the excess of winner ownership over what independence predicts, times
            // 1000 per run, clamped at 0. For example, with n = 100, blackOwned 60, whiteOwned 40,
            // blackWins 55 and whiteWins 45, expected is 51; a winnerOwned of 70 then gives 190.
            if (n >= CRITICALITY_MIN_RUNS) {
                // 64-bit: the products pass 2^31 after about 46,000 runs.
                const int64_t expected =
                    (int64_t{s.blackOwned} * blackWins + int64_t{s.whiteOwned} * whiteWins) / n;
                const int64_t criticality = (s.winnerOwned - expected) * 1000 / n;
                s.criticality = criticality < 0 ? 0 : static_cast<int>(criticality);
            }
        }
    }
}

void Playout::UpdateLastGoodReply()
{
    const TuqPosition& pos = board->position;
    int previousPoint = POINT_PASS;
    int previousCode = 0;
    // Covers only the tree moves from the search root to the run's start. A pass breaks the
    // pairing, and each pair is stored under the replying colour, keyed by the previous point.
    for (int i = pos.searchRootHistoryLength; i < startLength; ++i) {
        const TuqMoveRecord& record = pos.Record(i);
        const int m = record.point;
        if (m != POINT_PASS && previousPoint != POINT_PASS)
            LastGoodReplyTable(record.color)[previousPoint].Store(previousCode, m, record.code3x3Before);
        previousPoint = m;
        previousCode = record.code3x3Before;
    }
}

bool Playout::IsAmafExcluded(int point) const
{
    const int ko = firstKo[point];
    if (ko == 0)
        return false;
    // firstLength is the length before the marked move, so this index is the record two plies
    // after it; a record past the history excludes nothing.
    const int index = firstLength[point] + 2;
    if (index >= board->position.HistorySize())
        return false;
    return board->position.Record(index).point == ko;
}

void Playout::CopyPointStats(PointStats* out) const
{
    std::memcpy(out, statistics, sizeof(PointStats) * BOARD_CELLS);
}

void PairCapturingRaces(TuqBoard& board, const Playout& playout)
{
    // Balances are copied into a plain array for the overload that takes the run count and
    // balances.
    int balance[BOARD_CELLS];
    for (int p = 0; p < BOARD_CELLS; ++p)
        balance[p] = playout.statistics[p].balance;
    PairCapturingRaces(board, playout.playouts, balance);
}
