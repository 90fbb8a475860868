// Game operations of TuqBoard: moves with their history, removal, set-up stones, clearing,
// undo by replay from the set-up stones, positional superko and the end by passes.
#include <vector>

#include "board/TuqBoard.h"

int TuqBoard::Play(int p, int c)
{
    TuqPosition& pos = position;
    if (c != COLOR_EMPTY) {
        TuqMoveRecord record{p, c, pos.code3x3[p], pos.hash, pos.koPoint};
        PlayStone(p, c);
        pos.history.push_back(record);
        pos.moveBeforeLast = pos.lastMove;
        pos.lastMove = p;
        pos.lastMoveCode3x3 = record.code3x3Before;
        pos.colorToMove = 3 - c;
        return pos.colorToMove;
    }

    // Removal. Codes outside the mailbox have no cell to read or clear.
    bool inMailbox = p >= 0 && p < BOARD_CELLS;
    TuqMoveRecord record{p, COLOR_EMPTY, inMailbox ? pos.code3x3[p] : 0, pos.hash, pos.koPoint};
    RemoveStone(p);
    pos.history.push_back(record);
    pos.lastMove = 0;
    pos.moveBeforeLast = 0;
    pos.lastMoveCode3x3 = 0;
    return pos.colorToMove;
}

void TuqBoard::RemoveStone(int p)
{
    TuqPosition& pos = position;
    pos.koPoint = 0;
    pos.capturedStones = 0;
    pos.capturedChains = 0;
    pos.lastCapturedAnchor = 0;
    pos.savedStone = 0;
    pos.joinedTwoLibertyCount = 0;
    if (p > FIRST_POINT - 1 && p < BOARD_CELLS) {
        pos.cell[p] = COLOR_EMPTY;
        Rebuild();
    }
}

void TuqBoard::Rebuild()
{
    TuqPosition saved(position);
    position.Reset(size);
    ComputeCodes3x3();
    for (int i = 0; i < BOARD_CELLS; ++i) {
        int color = saved.cell[i];
        if (color == COLOR_WHITE || color == COLOR_BLACK)
            PlayStone(i, color);
    }
    // The game state comes back; counts, hash, chains and cells are the rebuilt ones.
    int blackStones = position.blackStones;
    int whiteStones = position.whiteStones;
    position.CopyGameState(saved);
    position.blackStones = blackStones;
    position.whiteStones = whiteStones;
}

bool TuqBoard::Undo(int n)
{
    if (n < 0 || position.HistorySize() < n)
        return false;
    std::vector<TuqMoveRecord> records = position.history;
    ResetToSetup();
    ComputeCodes3x3();
    int replay = static_cast<int>(records.size()) - n;
    for (int i = 0; i < replay; ++i)
        Play(records[i].point, records[i].color);
    return true;
}

void TuqBoard::ResetToSetup()
{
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
    position.Reset(size);
    if (handicap > 1)
        position.colorToMove = COLOR_WHITE;
    RefreshSetupStones();
    ComputeCodes3x3();
}

void TuqBoard::AddStone(int p, int c)
{
    // Captures apply like a move; the game restarts from the current position.
    PlayStone(p, c);
    position.history.clear();
    position.lastMove = 0;
    position.moveBeforeLast = 0;
    position.lastMoveCode3x3 = 0;
    RefreshSetupStones();
}

void TuqBoard::RefreshSetupStones()
{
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
    // Each record holds the hash before its move, so together they cover every earlier position.
    for (const TuqMoveRecord& record : position.history)
        if (record.hashBefore == position.hash)
            return true;
    return false;
}

bool TuqBoard::IsSuperkoAfterMove(int p, int c)
{
    if (!positionalSuperko)
        return false;
    TuqPosition saved(position);
    Play(p, c);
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
    return n >= 3 && position.history[n - 3].point == POINT_PASS;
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
