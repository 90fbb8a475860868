#include "board/TuqColor.h"

#include <ostream>

std::string TuqColor::ToString() const
{
    switch (color) {
    case COLOR_EMPTY: return "empty";
    case COLOR_WHITE: return "white";
    case COLOR_BLACK: return "black";
    case COLOR_BORDER: return "border";
    default: return "???";
    }
}

std::ostream& operator<<(std::ostream& os, TuqColor color)
{
    return os << color.ToString();
}
