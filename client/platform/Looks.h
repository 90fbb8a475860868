// The four looks of the program's windows: a palette, a style sheet and a style each, switched at
// run time for the whole application. Numbered as the look styles are stored: blue 0, black 1,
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

// Every text colour reaches 4.5:1 against the background it is drawn on, disabled ones included.
struct LookColors
{
    QColor frame; // main window background between bars and panes

    QColor menuBarTop, menuBarBottom, menuBarText; // menu bar and status bar
    QColor statusBorder;                           // status-bar panes

    QColor barTop, barBottom, barText, barDisabledText, barBorder; // toolbars

    QColor captionTop, captionBottom, captionText, captionBorder; // pane captions and tabs

    QColor menu, menuText, menuDisabledText, menuBorder; // pop-up menus

    QColor highlight, highlightText, highlightBorder; // hovered and selected items

    QColor window, windowText, windowDisabledText; // dialogs and pane backgrounds
    QColor button, buttonText, buttonDisabled, buttonDisabledText;
    QColor base, text, baseDisabled, textDisabled; // lists and edits
    QColor link;
};

LookColors LookColorsFor(LookStyle style);
QString LookStyleSheet(LookStyle style);
// Applies the look to the running application (style, palette, style sheet).
void ApplyLook(LookStyle style);
// The look last applied; Blue before any.
LookStyle CurrentLook();
