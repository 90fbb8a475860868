// Game operations of TuqBoard: moves with their history, removal, set-up stones, clearing,
// undo by replay from the set-up stones, positional superko and the end by passes.
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "board/TuqBoard.h"
#include "board/ZobristKeys.h"

namespace {

// Takes the stone at p off the board, and makes each part of its chain that is left a chain of
// its own, found from p's neighbours: the removal rebuilds the one chain from the cells rather
// than the whole board, so that it costs that chain and never more than the board.
void TakeStoneOff(TuqBoard& board, int p)
{
    TuqPosition& pos = board.position;
    ChainTable& table = pos.chains;
    int color = pos.cell[p];
    int opponent = 3 - color;
    int old = table.chainOf[p];

    pos.cell[p] = COLOR_EMPTY;
    pos.hash ^= g_zobristKeys.Key(color, p);
    if (color == COLOR_BLACK)
        --pos.blackStones;
    else
        --pos.whiteStones;
    for (int step : NEIGHBOR_STEPS) {
        --pos.neighborCounts[color][p + step];
        ++pos.neighborCounts[COLOR_EMPTY][p + step];
    }
    pos.emptyIndex[p] = pos.emptyCount;
    pos.emptyPoints[pos.emptyCount++] = p;
    board.UpdateCode3x3(p, color);
    for (int step : NEIGHBOR_STEPS)
        if (pos.cell[p + step] == opponent)
            board.AddLiberty(p + step, p);

    // Each friendly neighbour not yet reached starts a part. The parts' stones are found from
    // there in turn, their cells marked with a colour code that no stone has until all parts are
    // found, and listed part after part, each with up to five of its liberties (a liberty found
    // holds the border colour until its part is done); then each part becomes a chain with a
    // ring of its own. The first part keeps the chain's id and the others take new ones, so that
    // no more ids are in use than chains; a lone stone gives its id back.
    const int reached = color | 4;
    int stones[MAX_EMPTY_POINTS];
    int ends[4];
    int liberties[4][MAX_CHAIN_LIBERTIES];
    int libertyCounts[4];
    int count = 0;
    int parts = 0;
    for (int step : NEIGHBOR_STEPS) {
        int start = p + step;
        if (pos.cell[start] != color)
            continue;
        int* found = liberties[parts];
        int libertyCount = 0;
        pos.cell[start] = reached;
        stones[count++] = start;
        for (int k = count - 1; k < count; ++k) {
            int d = stones[k];
            for (int s : NEIGHBOR_STEPS) {
                int q = d + s;
                if (pos.cell[q] == color) {
                    pos.cell[q] = reached;
                    stones[count++] = q;
                } else if (libertyCount < MAX_CHAIN_LIBERTIES && pos.cell[q] == COLOR_EMPTY) {
                    pos.cell[q] = COLOR_BORDER;
                    found[libertyCount++] = q;
                }
            }
        }
        for (int i = 0; i < libertyCount; ++i)
            pos.cell[found[i]] = COLOR_EMPTY;
        libertyCounts[parts] = libertyCount;
        ends[parts++] = count;
    }
    if (parts == 0) {
        table.chains[old].anchor = 0;
        table.freeIds[table.freeTop++] = old;
    }
    for (int k = 0, first = 0; k < parts; first = ends[k++]) {
        int id = old;
        if (k > 0)
            id = table.freeTop > 0 ? table.freeIds[--table.freeTop] : table.chainsUsed++;
        for (int i = first; i < ends[k]; ++i) {
            int d = stones[i];
            pos.cell[d] = color;
            table.chainOf[d] = id;
            pos.nextStone[d] = stones[i + 1 < ends[k] ? i + 1 : first];
        }
        TuqChain& chain = table.chains[id];
        chain.stones = ends[k] - first;
        chain.anchor = stones[first];
        chain.partner = 0;
        chain.libertyCount = libertyCounts[k];
        std::copy(liberties[k], liberties[k] + libertyCounts[k], chain.liberties);
    }
}

// The removal's step on the board: the ko point and the capture results cleared, and a stone at
// p taken off; any other cell stays as it is.
void RemoveAt(TuqBoard& board, int p)
{
    TuqPosition& pos = board.position;
    pos.ClearPlacementResults();
    if (p >= FIRST_POINT && p <= LAST_POINT && (pos.cell[p] == COLOR_BLACK || pos.cell[p] == COLOR_WHITE))
        TakeStoneOff(board, p);
}

// The colour to move that a replay of the first n records gives: the colour after the last move
// or pass, as a removal keeps it.
int ColorAfter(const std::vector<TuqMoveRecord>& records, int n, int firstColor)
{
    for (int i = n - 1; i >= 0; --i)
        if (records[i].color != COLOR_EMPTY)
            return 3 - records[i].color;
    return firstColor;
}

uint64_t SetupKey(const TuqBoard& board)
{
    return HistoryCheckpoints::SetupKey(board.size, board.firstColor, board.blackSetup, board.whiteSetup);
}

// A move, pass or removal as Play makes it, returning its history record instead of appending it.
TuqMoveRecord PlayUnrecorded(TuqBoard& board, int p, int c)
{
    TuqPosition& pos = board.position;
    if (c != COLOR_EMPTY) {
        TuqMoveRecord record{p, c, pos.code3x3[p], pos.hash, pos.koPoint};
        board.PlayStone(p, c);
        pos.moveBeforeLast = pos.lastMove;
        pos.lastMove = p;
        pos.lastMoveCode3x3 = record.code3x3Before;
        pos.colorToMove = 3 - c;
        return record;
    }

    // Removal. Codes outside the mailbox have no cell to read or clear.
    bool inMailbox = p >= 0 && p < BOARD_CELLS;
    TuqMoveRecord record{p, COLOR_EMPTY, inMailbox ? pos.code3x3[p] : 0, pos.hash, pos.koPoint};
    RemoveAt(board, p);
    pos.lastMove = 0;
    pos.moveBeforeLast = 0;
    pos.lastMoveCode3x3 = 0;
    return record;
}

// Replays records [start, replay) of the records set aside from the board's history onto the
// board, which holds the position after the first start of them as a replay makes it: each record
// is written again just after it was read, so that nothing of the history is copied, and
// positions are kept on the way.
void ReplayRecords(TuqBoard& board, std::vector<TuqMoveRecord>& records, int start, int replay)
{
    TuqPosition& pos = board.position;
    HistoryCheckpoints& checkpoints = board.checkpoints;
    const uint64_t setup = SetupKey(board);
    checkpoints.TakeBack(start, pos);
    for (int i = start; i < replay; ++i) {
        records[i] = PlayUnrecorded(board, records[i].point, records[i].color);
        checkpoints.Recorded(i + 1, pos.ownLine);
        if (checkpoints.IsDue(i + 1))
            checkpoints.Keep(pos, records.data(), i + 1, setup);
    }
}

// Keeps the position after the board's records, as a replay of them makes it, made aside from
// the nearest position kept before or from the set-up stones: the board, whose set-up stones were
// placed as they came and so hold chains and lists in another order, stays as play made it.
void KeepReplayedAside(TuqBoard& board)
{
    std::vector<TuqMoveRecord> records;
    records.swap(board.position.history);
    const int count = static_cast<int>(records.size());
    const uint64_t setup = SetupKey(board);
    // A copy of the board without the history: its size, geometry and set-up stones.
    auto aside = std::make_unique<TuqBoard>(board);
    board.position.history.swap(records);
    const HistoryCheckpoints::Kept* from = board.checkpoints.Find(board.position, count, setup);
    int start = 0;
    if (from != nullptr) {
        aside->position = from->position;
        start = from->records;
    } else {
        aside->ResetToSetup();
        aside->ComputeCodes3x3();
    }
    const std::vector<TuqMoveRecord>& history = board.position.history;
    std::vector<HistoryCheckpoints::RecordAt> replayed;
    for (int i = start; i < count; ++i) {
        const TuqMoveRecord& played = history[i];
        const TuqMoveRecord record = PlayUnrecorded(*aside, played.point, played.color);
        if (record.koBefore != played.koBefore || record.code3x3Before != played.code3x3Before)
            replayed.push_back({i, record});
    }
    board.checkpoints.Keep(aside->position, history.data(), count, setup, std::move(replayed));
}

}  // namespace

int TuqBoard::Play(int p, int c)
{
    std::vector<TuqMoveRecord>& history = position.history;
    history.push_back(PlayUnrecorded(*this, p, c));
    const int records = position.HistorySize();
    checkpoints.Recorded(records, position.ownLine);
    if (checkpoints.IsDue(records)) {
        if (checkpoints.HoldsReplay())
            checkpoints.Keep(position, history.data(), records, SetupKey(*this));
        else
            KeepReplayedAside(*this);
    }
    return position.colorToMove;
}

int TuqBoard::PlayUnkept(int p, int c)
{
    position.history.push_back(PlayUnrecorded(*this, p, c));
    return position.colorToMove;
}

void TuqBoard::RemoveStone(int p)
{
    // A change without a record: no replay makes it.
    checkpoints.Forget();
    RemoveAt(*this, p);
}

void TuqBoard::Rebuild()
{
    // The order of the chains and lists changes as no replay changes it.
    checkpoints.Forget();
    // Only the stones and the game state are set aside; the history is moved out and back, never
    // copied, so that a rebuild costs the board and not the length of the game.
    TuqPosition& pos = position;
    const TuqGameState kept = pos;
    std::vector<TuqMoveRecord> history;
    history.swap(pos.history);
    int stones[BOARD_CELLS];
    std::memcpy(stones, pos.cell, sizeof(stones));
    pos.Reset(size);
    ComputeCodes3x3();
    for (int i = 0; i < BOARD_CELLS; ++i) {
        int color = stones[i];
        if (color == COLOR_WHITE || color == COLOR_BLACK)
            PlayStone(i, color);
    }
    // The game state comes back; counts, hash, chains and cells are the rebuilt ones.
    static_cast<TuqGameState&>(pos) = kept;
    pos.history.swap(history);
}

bool TuqBoard::Undo(int n)
{
    // A search's root holds too few records to replay.
    if (n < 0 || position.HistorySize() < n || position.historyBase > 0)
        return false;
    LinkEarlierPositions(nullptr);
    int replay = position.HistorySize() - n;
    const HistoryCheckpoints::Kept* kept = checkpoints.Find(position, replay, SetupKey(*this));
    // The records are set aside and replayed in place.
    std::vector<TuqMoveRecord> records;
    records.swap(position.history);
    int start = 0;
    if (kept != nullptr) {
        // The position that the replay would reach there; the colour to move as a replay leaves
        // it, whatever was set since.
        start = kept->records;
        checkpoints.WriteReplayed(*kept, records);
        position = kept->position;
        position.colorToMove = ColorAfter(records, start, firstColor);
        position.searchRootHistoryLength = 0;
    } else {
        ResetToSetup();
        ComputeCodes3x3();
    }
    ReplayRecords(*this, records, start, replay);
    records.resize(replay);
    position.history.swap(records);
    return true;
}

void TuqBoard::AssignRoot(const TuqBoard& other)
{
    size = other.size;
    komi = other.komi;
    handicap = other.handicap;
    territoryScoring = other.territoryScoring;
    positionalSuperko = other.positionalSuperko;
    handicapInAreaKomi = other.handicapInAreaKomi;
    playerMode = other.playerMode;
    threePassRule = other.threePassRule;
    std::copy(other.geometry, other.geometry + BOARD_CELLS, geometry);
    blackSetup = other.blackSetup;
    whiteSetup = other.whiteSetup;
    firstColor = other.firstColor;
    checkpoints = other.checkpoints;
    earlierPositions = other.earlierPositions;

    TuqPosition& pos = position;
    const TuqPosition& from = other.position;
    pos.CopyWithoutHistory(from);
    if (from.historyBase > 0) {
        pos.history.assign(from.history.begin(), from.history.end());
        pos.historyBase = from.historyBase;
        pos.earlierRecords = from.earlierRecords;
    } else {
        const int held = std::min(from.HistorySize(), ROOT_RECORDS_HELD);
        pos.history.assign(from.history.end() - held, from.history.end());
        pos.historyBase = from.HistorySize() - held;
        pos.earlierRecords = from.history.data();
    }
}

void TuqBoard::ResetToSetup()
{
    checkpoints.Forget();
    LinkEarlierPositions(nullptr);
    position.Reset(size);
    for (int p : blackSetup)
        PlayStone(p, COLOR_BLACK);
    for (int p : whiteSetup)
        PlayStone(p, COLOR_WHITE);
    position.lastMove = 0;
    position.moveBeforeLast = 0;
    position.lastMoveCode3x3 = 0;
    position.colorToMove = firstColor;
}

void TuqBoard::Clear()
{
    BuildGeometry(size);
    LinkEarlierPositions(nullptr);
    position.Reset(size);
    // The last game's room goes back: a long game's would be kept for good otherwise.
    position.ReleaseHistoryRoom();
    if (handicap > 1)
        position.colorToMove = COLOR_WHITE;
    RefreshSetupStones();
    ComputeCodes3x3();
    checkpoints.Restart(HistoryCheckpoints::Start::REPLAYED, position);
}

void TuqBoard::AddStone(int p, int c)
{
    // Captures apply like a move; the game restarts from the current position, which positions
    // are kept from (see HistoryCheckpoints::Start::SET_UP).
    PlayStone(p, c);
    LinkEarlierPositions(nullptr);
    position.history.clear();
    position.historyBase = 0;
    position.earlierRecords = nullptr;
    position.lastMove = 0;
    position.moveBeforeLast = 0;
    position.lastMoveCode3x3 = 0;
    RefreshSetupStones();
    checkpoints.Restart(HistoryCheckpoints::Start::SET_UP, position);
}

void TuqBoard::RefreshSetupStones()
{
    checkpoints.Forget();
    blackSetup.clear();
    whiteSetup.clear();
    firstColor = position.colorToMove;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (position.cell[i] == COLOR_BLACK)
            blackSetup.push_back(i);
        else if (position.cell[i] == COLOR_WHITE)
            whiteSetup.push_back(i);
    }
}

bool TuqBoard::IsSuperkoRepetition() const
{
    if (!positionalSuperko || position.lastMove == POINT_PASS)
        return false;
    // Each record holds the hash before its move, so together they cover every earlier position;
    // those an index holds are looked up there at once.
    const TuqPosition& pos = position;
    int from = 0;
    const EarlierPositions* earlier = earlierPositions.index;
    if (earlier != nullptr && earlier->Records() <= pos.HistorySize()) {
        if (earlier->Contains(pos.hash))
            return true;
        from = earlier->Records();
    }
    for (int i = from; i < pos.historyBase; ++i)
        if (pos.earlierRecords[i].hashBefore == pos.hash)
            return true;
    const TuqMoveRecord* held = pos.history.data();
    for (size_t i = static_cast<size_t>(std::max(from - pos.historyBase, 0)); i < pos.history.size(); ++i)
        if (held[i].hashBefore == pos.hash)
            return true;
    return false;
}

bool TuqBoard::IsSuperkoAfterMove(int p, int c)
{
    if (!positionalSuperko)
        return false;
    TuqPosition saved(position);
    PlayUnkept(p, c);
    bool repetition = IsSuperkoRepetition();
    position = saved;
    return repetition;
}

bool TuqBoard::IsGameOverByPasses() const
{
    if (position.lastMove != POINT_PASS || position.moveBeforeLast != POINT_PASS)
        return false;
    if (!threePassRule)
        return true;
    int n = position.HistorySize();
    return n >= 3 && position.Record(n - 3).point == POINT_PASS;
}

int CountTrailingPasses(const TuqPosition& position)
{
    int count = 0;
    for (int i = position.HistorySize() - 1; i >= 0; i -= 2) {
        if (position.Record(i).point != POINT_PASS)
            break;
        ++count;
    }
    return count;
}

int CountTrailingPasses(const std::vector<TuqMoveRecord>& history)
{
    int count = 0;
    for (int i = static_cast<int>(history.size()) - 1; i >= 0; i -= 2) {
        if (history[i].point != POINT_PASS)
            break;
        ++count;
    }
    return count;
}
