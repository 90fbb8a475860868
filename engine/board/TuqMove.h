#pragma once

#include <cstdlib>
#include <iosfwd>
#include <string>

// Point codes: an index into a bordered mailbox of 625 cells, 23 wide.
// A1 is 96; column c and row r (from the lower left, 0-based) is 23 * (r + 4) + (c + 4).
constexpr int BOARD_CELLS = 625;
constexpr int BOARD_STRIDE = 23;
constexpr int MAX_BOARD_SIZE = 19;
constexpr int MIN_BOARD_SIZE = 2;
constexpr int FIRST_POINT = 96;   // A1
constexpr int LAST_POINT = 528;   // T19

constexpr int POINT_NONE = 0;
constexpr int POINT_PASS = 1;
constexpr int POINT_RESIGN = 2;   // only in move text; never placed

constexpr int STEP_NORTH = 23;
constexpr int STEP_SOUTH = -23;
constexpr int STEP_WEST = -1;
constexpr int STEP_EAST = 1;
constexpr int STEP_NORTH_WEST = 22;
constexpr int STEP_NORTH_EAST = 24;
constexpr int STEP_SOUTH_EAST = -22;
constexpr int STEP_SOUTH_WEST = -24;

// Every scan of the engine uses these orders; first/last-match rules depend on them.
constexpr int NEIGHBOR_STEPS[4] = {STEP_NORTH, STEP_WEST, STEP_EAST, STEP_SOUTH};
constexpr int DIAGONAL_STEPS[4] = {STEP_NORTH_WEST, STEP_NORTH_EAST, STEP_SOUTH_EAST, STEP_SOUTH_WEST};

// A point code as a value with its text form.
struct TuqMove {
    int point = POINT_NONE;

    TuqMove() = default;
    explicit TuqMove(int p) : point(p) {}
    explicit TuqMove(const char* text) { Parse(text); }

    std::string ToString() const;
    // Sets the move from text such as "Q16", "pass", "none" or "resign"; unreadable text gives 0.
    void Parse(const std::string& text);

    // Inside the 19 x 19 box (whatever the board size).
    static bool IsInBox(int p) { return p >= FIRST_POINT && p <= LAST_POINT && p % BOARD_STRIDE > 3; }
    static int Column(int p) { return p % BOARD_STRIDE - 4; }
    static int Row(int p) { return p / BOARD_STRIDE - 4; }
    static int FromColumnRow(int column, int row) { return BOARD_STRIDE * (row + 4) + column + 4; }

    static bool IsAdjacent(int a, int b)
    {
        int d = std::abs(a - b);
        return d == 1 || d == BOARD_STRIDE;
    }
    // dx + dy + max(dx, dy)
    static int Distance(int a, int b)
    {
        int dx = std::abs(a % BOARD_STRIDE - b % BOARD_STRIDE);
        int dy = std::abs(a / BOARD_STRIDE - b / BOARD_STRIDE);
        return dx + dy + (dx > dy ? dx : dy);
    }
    // Diagonal neighbours: the points differ by 22 or 24.
    static bool IsDiagonal(int a, int b)
    {
        int d = std::abs(a - b);
        return d == 22 || d == 24;
    }
    // Two apart on a row or a column, with one point between.
    static bool IsOnePointJump(int a, int b)
    {
        int d = std::abs(a - b);
        return d == 2 || d == 2 * BOARD_STRIDE;
    }
};

std::ostream& operator<<(std::ostream& os, TuqMove move);
