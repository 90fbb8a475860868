// The frame's resources as data: menu 128, the three toolbars and the menu images, the
// accelerator table, and the command table built from them and the string table.
#pragma once

#include "FrameWindow.h"

#include <QKeySequence>
#include <utility>
#include <vector>

class CommandTable;

std::vector<MenuItem> MainMenu();
std::vector<int> CommonToolBarButtons();
std::vector<int> NavigationToolBarButtons();
std::vector<int> SetupToolBarButtons();
// Commands that have an image but no toolbar button.
std::vector<int> MenuImageCommands();
std::vector<std::pair<int, QKeySequence>> Accelerators();
// Every command id of the menu, in menu order.
std::vector<int> MenuCommands();
// The menu's commands that may become toolbar buttons: all but the recent-file entries.
std::vector<int> CustomizableCommands();

// Fills the table with every command of the menu, the toolbars and the accelerators.
void FillCommandTable(CommandTable& table);
