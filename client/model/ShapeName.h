// The name of the shape a move would make, as the engine names it.
#pragma once

#include <string>

class IEngine;

// Asked before the move is played; empty when the move makes no named shape.
std::string GetShapeName(IEngine& engine, int x, int y, int colour);
