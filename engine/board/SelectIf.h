#pragma once

// whenTrue when the condition holds, else whenFalse, computed with masks instead of a branch.
// For the hot board loops, whose conditions depend on random stone colours: the compiler
// turns a plain ?: into a branch there, and most of those branches are mispredicted.
inline int SelectIf(bool condition, int whenTrue, int whenFalse)
{
    return whenFalse ^ ((whenTrue ^ whenFalse) & -static_cast<int>(condition));
}

inline unsigned SelectIf(bool condition, unsigned whenTrue, unsigned whenFalse)
{
    return whenFalse ^ ((whenTrue ^ whenFalse) & (0u - static_cast<unsigned>(condition)));
}
