// The images of the toolbar and menu commands, drawn at 16×16 (and 32×32 for dense screens).
#pragma once

#include <QIcon>

// A null icon for commands without an image.
QIcon CommandIcon(int id);
// The program's own icon.
QIcon ProgramIcon();
