#pragma once

#include <iosfwd>
#include <string>

// Colour codes shared by the whole engine and the exported functions.
constexpr int COLOR_EMPTY = 0;
constexpr int COLOR_WHITE = 1;
constexpr int COLOR_BLACK = 2;
constexpr int COLOR_BORDER = 3;

// The opponent of colour c (1 or 2).
inline int OpponentOf(int c) { return 3 - c; }

// A colour code as a value with its text form.
struct TuqColor {
    int color = COLOR_EMPTY;

    TuqColor() = default;
    explicit TuqColor(int c) : color(c) {}

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& os, TuqColor color);
