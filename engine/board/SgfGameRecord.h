// A game as an SGF record: replays a tree onto a board and game information,
// or writes a board's game (set-up stones and history) as a file.
#pragma once

#include <string>

#include "board/SgfTree.h"

class TuqBoard;
struct TuqGameInfo;

class SgfGameRecord {
public:
    SgfGameRecord(TuqGameInfo* info, TuqBoard* board) : m_info(info), m_board(board) {}

    // Sets the game up from the root (size, handicap, komi, names) and plays
    // the main line. With stop > 0 the replay ends before the move that would
    // follow the first stop - 1 records ("AE" counts as a record: a removal of
    // a stone, the way Write records one). Illegal moves, and set-up stones on
    // occupied points or that would be suicide, are skipped. A record whose
    // size is outside 2..19 is refused: false, and the board and information
    // are left as they were. The information may be null.
    bool Replay(SgfNode* root, int stop);

    // Reads the file (as named, else with ".sgf", else "Regression/" + name +
    // ".sgf") and replays it; false when no file opens, it holds no game tree,
    // or the replay refuses it.
    bool Load(const std::string& fileName, int stop);

    // Writes the game; false when the file cannot be written.
    bool Write(const std::string& fileName, const std::string& resultText);

    // The root properties every record the engine writes begins with: game, format,
    // application, board size and komi.
    static void AddRootHeader(SgfNode* root, const TuqBoard& board);
    // The board's set-up stones, Black's first.
    static void AddSetupStones(SgfNode* root, const TuqBoard& board);

private:
    TuqGameInfo* m_info;
    TuqBoard* m_board;
};
