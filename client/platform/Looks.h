// The four looks of the program's windows: a palette and a style sheet each, switched at run
// time for the whole application. Numbered as the look styles are stored: blue 0, black 1,
// aqua 2, silver 3.
#pragma once

#include <QColor>
#include <QString>

enum class LookStyle
{
    Blue = 0,
    Black = 1,
    Aqua = 2,
    Silver = 3
};

struct LookColors
{
    QColor window;     // frame, bars and pane captions
    QColor barTop;     // bar gradient, top
    QColor barBottom;  // bar gradient, bottom
    QColor barText;    // text on bars and captions
    QColor border;
    QColor highlight;  // hovered and selected items
    QColor base;       // list and edit backgrounds
    QColor text;       // text on base
};

LookColors LookColorsFor(LookStyle style);
QString LookStyleSheet(LookStyle style);
// Applies the look to the running application (palette, style sheet, Fusion style).
void ApplyLook(LookStyle style);
// The look last applied; Blue before any.
LookStyle CurrentLook();
