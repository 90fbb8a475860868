/*
 * Computes the main window's first rectangle from a work area's size, anchored at its top-left
 * corner.
 */
#include "Placement.h"

QRect InitialFramePlacement(const QRect& workArea)
{
    const int height = workArea.height() * 4 / 5;
    int width = workArea.width() * 4 / 5;
    if (width > height * 3 / 2)
        width = height * 3 / 2;
    return QRect(workArea.left(), workArea.top(), width, height);
}
