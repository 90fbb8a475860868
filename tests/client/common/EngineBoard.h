#pragma once
// The engine's board as text, a row a line: '.' empty, 'O' white, 'X' black. Boards compare as
// these texts, so a failing comparison shows the two positions.
#include "Engine.h"

#include <string>

inline std::string EngineBoardText(IEngine& engine, int size)
{
    std::string board;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            board += ".OX"[engine.GetBoardColor(x, y) % 3];
        board += '\n';
    }
    return board;
}
