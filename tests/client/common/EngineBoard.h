#pragma once
// A board as text, a row a line: '.' empty, 'O' white, 'X' black. Boards compare as these texts,
// so a failing comparison shows the two positions.
#include "Engine.h"

#include <string>

// colourAt(x, y) answers 2 black, 1 white, 0 empty.
template <class ColourAt>
std::string BoardColoursText(int size, ColourAt colourAt)
{
    std::string board;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            board += ".OX"[colourAt(x, y) % 3];
        board += '\n';
    }
    return board;
}

inline std::string EngineBoardText(IEngine& engine, int size)
{
    return BoardColoursText(size, [&engine](int x, int y) { return engine.GetBoardColor(x, y); });
}
