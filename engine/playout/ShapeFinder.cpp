#include "ShapeFinder.h"

// PLACEHOLDER: no shape stage yet, so the point stands.
int ShapeFinder::Find(int p)
{
    result = 0;
    return p;
}

int FindLocalShape(TuqBoard* board, int p, int c)
{
    ShapeFinder finder{{board, c, 3 - c}, 0};
    return finder.Find(p);
}
