#include "playout/OpeningBook.h"

#include <iostream>

#include "board/TuqHandicap.h"

const int16_t OpeningBook9x9[][BOOK_RECORD_SLOTS] = {
    {1, 192},  // 1: E5
    {2, 192, 146},  // 2: E5 E3
    {3, 192, 146, 194},  // 3: E5 E3 G5
    {4, 192, 146, 194, 238},  // 4: E5 E3 G5 E7
    {5, 192, 146, 194, 238, 145},  // 5: E5 E3 G5 E7 D3
    {6, 192, 146, 194, 238, 145, 168},  // 6: E5 E3 G5 E7 D3 D4
    {7, 192, 146, 194, 238, 145, 168, 169},  // 7: E5 E3 G5 E7 D3 D4 E4
    {8, 192, 146, 194, 238, 145, 168, 169, 144},  // 8: E5 E3 G5 E7 D3 D4 E4 C3
    {9, 192, 146, 194, 238, 145, 168, 169, 144, 122},  // 9: E5 E3 G5 E7 D3 D4 E4 C3 D2
    {10, 192, 146, 194, 238, 145, 168, 169, 144, 122, 167},  // 10: E5 E3 G5 E7 D3 D4 E4 C3 D2 C4
    {4, 192, 146, 145, 168},  // 11: E5 E3 D3 D4
    {6, 192, 146, 145, 168, 169, 144},  // 12: E5 E3 D3 D4 E4 C3
    {8, 192, 146, 145, 168, 169, 144, 122, 147},  // 13: E5 E3 D3 D4 E4 C3 D2 F3
    {10, 192, 146, 145, 168, 169, 144, 122, 147, 171, 167},  // 14: E5 E3 D3 D4 E4 C3 D2 F3 G4 C4
    {4, 192, 146, 194, 238},  // 15: E5 E3 G5 E7
    {6, 192, 146, 194, 238, 190, 148},  // 16: E5 E3 G5 E7 C5 G3
    {8, 192, 146, 194, 238, 190, 148, 240, 236},  // 17: E5 E3 G5 E7 C5 G3 G7 C7
    {5, 192, 146, 194, 239, 237},  // 18: E5 E3 G5 F7 D7
    {6, 192, 146, 194, 238, 168, 145},  // 19: E5 E3 G5 E7 D4 D3
    {8, 192, 146, 194, 238, 168, 145, 144, 121},  // 20: E5 E3 G5 E7 D4 D3 C3 C2
    {4, 192, 146, 238, 171},  // 21: E5 E3 E7 G4
    {6, 192, 146, 238, 171, 145, 168},  // 22: E5 E3 E7 G4 D3 D4
    {8, 192, 146, 238, 171, 145, 168, 169, 144},  // 23: E5 E3 E7 G4 D3 D4 E4 C3
    {10, 192, 146, 238, 171, 145, 168, 169, 144, 122, 121},  // 24: E5 E3 E7 G4 D3 D4 E4 C3 D2 C2
    {3, 192, 239, 194},  // 25: E5 F7 G5
    {5, 192, 239, 194, 237, 167},  // 26: E5 F7 G5 D7 C4
    {2, 170, 214},  // 27: F4 D6
    {4, 170, 214, 216, 168},  // 28: F4 D6 F6 D4
    {4, 170, 214, 215, 238},  // 29: F4 D6 E6 E7
    {6, 170, 214, 215, 238, 191, 190},  // 30: F4 D6 E6 E7 D5 C5
    {8, 170, 214, 215, 238, 191, 190, 237, 213},  // 31: F4 D6 E6 E7 D5 C5 D7 C6
    {10, 170, 214, 215, 238, 191, 190, 237, 213, 239, 261},  // 32: F4 D6 E6 E7 D5 C5 D7 C6 F7 E8
    {2, 171, 213},  // 33: G4 C6
    {4, 171, 213, 239, 192},  // 34: G4 C6 F7 E5
    {4, 171, 213, 238, 193},  // 35: G4 C6 E7 F5
    {2, 148, 214},  // 36: G3 D6
    {0},
};

bool BookRecordMatches(const TuqBoard& board, int s, const int16_t* record)
{
    const int n = record[0];
    if (n != board.HistorySize() + 1)
        return false;
    for (int i = 0; i < n - 1; ++i) {
        const int q = TransformPoint(board, record[1 + i], s);
        if (board.Cell(q) != (i % 2 == 0 ? COLOR_BLACK : COLOR_WHITE))
            return false;
    }
    return true;
}

void BookMoves(const TuqBoard& board, PointList& out)
{
    out.Clear();
    const int stones = board.StoneCount(COLOR_BLACK) + board.StoneCount(COLOR_WHITE);
    // Captures and set-up stones make the stone count differ from the history length.
    if (board.size != 9 || stones != board.HistorySize() || board.HistorySize() >= 30)
        return;
    bool listed[BOARD_CELLS] = {};
    for (const int16_t* record = OpeningBook9x9[0]; record[0] != 0; record += BOOK_RECORD_SLOTS) {
        for (int s = 0; s < 8; ++s) {
            if (!BookRecordMatches(board, s, record))
                continue;
            // Only the first matching symmetry of a record answers.
            const int m = TransformPoint(board, record[record[0]], s);
            if (!listed[m]) {
                listed[m] = true;
                out.Add(m);
            }
            break;
        }
    }
}

int BookMove(const TuqBoard& board)
{
    PointList moves;
    BookMoves(board, moves);
    for (int p : moves)
        std::cerr << "Book move : " << TuqMove(p).ToString() << '\n' << std::flush;
    return moves.count > 0 ? moves[0] : POINT_NONE;
}
