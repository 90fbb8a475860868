/*
 * Copies the engine's name for the point into a zeroed, terminated buffer and returns it sanitized
 * as UTF-8.
 */
#include "ShapeName.h"

#include "Engine.h"
#include "TextHelpers.h"

std::string GetShapeName(IEngine& engine, int x, int y, int colour)
{
    char name[256] = {};
    engine.MakeShapeName(x, y, colour, name, sizeof name);
    name[sizeof name - 1] = 0;
    return SanitizeUtf8(name);
}
