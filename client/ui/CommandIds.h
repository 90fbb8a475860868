// Command ids shared by the menu, the toolbars, the accelerators and the string table's prompts,
// and the ids of the frame's bars, panes and status-bar indicators.
#pragma once

// File
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FIRST = 57616; // recent files 57616..57631
constexpr int ID_FILE_MRU_LAST = 57631;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_FINDER = 57667;
constexpr int ID_GAME_COLLECTION = 231;
constexpr int ID_MANUAL_REPLAY = 232;

// Game
constexpr int ID_GAME_NEW = 201;
constexpr int ID_GAME_NEW_LEVEL = 202;
constexpr int ID_GAME_PASS = 211;
constexpr int ID_GAME_UNDO = 212;
constexpr int ID_GAME_RESIGN = 213;
constexpr int ID_GAME_ESTIMATE = 214;
constexpr int ID_GAME_HINT = 215;
constexpr int ID_GAME_PAUSE = 221;
constexpr int ID_GAME_SETTINGS = 224;

// Navigate
constexpr int ID_NAV_AUTO_REPLAY = 241;
constexpr int ID_NAV_START = 251;
constexpr int ID_NAV_BACK5 = 252;
constexpr int ID_NAV_BACK1 = 253;
constexpr int ID_NAV_FORWARD1 = 254;
constexpr int ID_NAV_FORWARD5 = 255;
constexpr int ID_NAV_END = 256;
constexpr int ID_NAV_NEXT_VARIATION = 261;
constexpr int ID_NAV_PREV_VARIATION = 262;
constexpr int ID_NAV_PREV_BRANCH = 263;
constexpr int ID_NAV_NEXT_BRANCH = 264;
constexpr int ID_NAV_PREV_COMMENT = 265;
constexpr int ID_NAV_NEXT_COMMENT = 266;

// Set up
constexpr int ID_EDIT_ANALYSE = 281;
constexpr int ID_EDIT_ALTERNATE = 282;
constexpr int ID_EDIT_ADD_BLACK = 283;
constexpr int ID_EDIT_ADD_WHITE = 284;
constexpr int ID_EDIT_ERASE = 285;
constexpr int ID_EDIT_DELETE_LAST = 301;
constexpr int ID_EDIT_DELETE_ALL = 302;

// View: bars, panes, layout, looks, board
constexpr int ID_VIEW_TOOLBAR_LIST = 321; // the bar context menu's list of bars
constexpr int ID_VIEW_COMMON_TOOLBAR = 322;
constexpr int ID_VIEW_NAVIGATION_TOOLBAR = 323;
constexpr int ID_VIEW_SETUP_TOOLBAR = 324;
constexpr int ID_VIEW_CUSTOMIZE = 329;
constexpr int ID_VIEW_PLAYERS_PANE = 342;
constexpr int ID_VIEW_HISTORY_PANE = 343;
constexpr int ID_VIEW_COMMENT_PANE = 344;
constexpr int ID_VIEW_ANALYSIS_PANE = 345;
constexpr int ID_VIEW_RESET_LAYOUT = 347;
constexpr int ID_VIEW_REVERSE = 351;
constexpr int ID_VIEW_BOARD_STANDARD = 361;
constexpr int ID_VIEW_BOARD_WOOD = 362;
constexpr int ID_VIEW_BOARD_MARBLE = 363;
constexpr int ID_VIEW_BOARD_CRYSTAL = 364;
constexpr int ID_VIEW_COORDINATES = 371;
constexpr int ID_VIEW_MOVE_NUMBERS = 372;
constexpr int ID_VIEW_HOTSPOTS = 373;
constexpr int ID_VIEW_OPTIONS = 376;
constexpr int ID_VIEW_LOOK_BLUE = 381;
constexpr int ID_VIEW_LOOK_BLACK = 382;
constexpr int ID_VIEW_LOOK_SILVER = 383;
constexpr int ID_VIEW_LOOK_AQUA = 384;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// Help and web pages
constexpr int ID_WEB_MAKER = 391;
constexpr int ID_WEB_PROGRAM = 392;
constexpr int ID_WEB_OTHER = 393;

// Bars and panes
constexpr int ID_BAR_COMMON = 322;
constexpr int ID_BAR_NAVIGATION = 323;
constexpr int ID_BAR_SETUP = 324;
constexpr int IDR_TOOLBAR_COMMON = 151;
constexpr int IDR_TOOLBAR_NAVIGATION = 152;
constexpr int IDR_TOOLBAR_SETUP = 153;
constexpr int IDR_MENU_IMAGES = 158;
constexpr int ID_PANE_PLAYERS = 342;
constexpr int ID_PANE_HISTORY = 343;
constexpr int ID_PANE_COMMENT = 344;
constexpr int ID_PANE_ANALYSIS = 345;

// Status-bar indicators: game kind, komi, move number, result, turn time
constexpr int ID_INDICATOR_KIND = 2201;
constexpr int ID_INDICATOR_KOMI = 2202;
constexpr int ID_INDICATOR_MOVE = 2203;
constexpr int ID_INDICATOR_RESULT = 2204;
constexpr int ID_INDICATOR_TIME = 2205;

// Strings
constexpr int IDS_RESOURCE_VERSION = 111;
constexpr int IDR_MAINFRAME = 128;
constexpr int IDS_TOOLBAR_COMMON = 161;
constexpr int IDS_TOOLBAR_NAVIGATION = 162;
constexpr int IDS_TOOLBAR_SETUP = 163;
constexpr int IDS_PANE_PLAYERS = 168;
constexpr int IDS_PANE_HISTORY = 170;
constexpr int IDS_PANE_COMMENT = 171;
constexpr int IDS_PANE_ANALYSIS = 172;
constexpr int IDS_TOOLBAR_CUSTOMIZE = 175;
constexpr int IDS_OLE_INIT_FAILED = 1131;
constexpr int IDS_RESET_LAYOUT = 1271;
constexpr int IDS_APP_TITLE = 57344;
constexpr int IDS_IDLE_MESSAGE = 57345;
constexpr int IDS_OUT_OF_MEMORY = 61706;
