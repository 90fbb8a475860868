// The first placement of the main window in a desktop work area.
#pragma once

#include <QRect>

// At the work area's top-left corner, 4/5 of its height and 4/5 of its width, the width cut
// to 3/2 of the height when it is wider.
QRect InitialFramePlacement(const QRect& workArea);
