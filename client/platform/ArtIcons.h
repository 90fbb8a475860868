#pragma once
// The generated icons as QIcon and QPixmap, by the resource ids the program uses.
#include <QIcon>
#include <QPixmap>

// Icon 128 at 16, 32, 48 and 256 pixels.
QIcon ProgramIcon();
// Icons 130 (black stone) to 140 (history and analysis rows); null for other ids.
QIcon PaneIcon(int id);
// A toolbar or menu command's 16-pixel picture (with a 32-pixel one for high resolution); null when it has none.
QIcon CommandIcon(int commandId);
// Bitmap 506: three 16-pixel task images with RGB(255, 0, 255) made transparent.
QPixmap TaskIconStrip();
