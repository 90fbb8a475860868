#include "FrameResources.h"

#include "ArtIcons.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "QueltoDoc.h"
#include "UiText.h"

#include <map>

namespace {

MenuItem Item(int id, const char* text)
{
    return {id, QString::fromUtf8(text), {}};
}

MenuItem Sep()
{
    return MenuItem::Separator();
}

MenuItem Sub(const char* text, std::vector<MenuItem> children)
{
    return MenuItem::Submenu(QString::fromUtf8(text), std::move(children));
}

void CollectCommands(const std::vector<MenuItem>& items, std::vector<int>& ids)
{
    for (const MenuItem& item : items) {
        if (!item.children.empty())
            CollectCommands(item.children, ids);
        else if (item.id != 0)
            ids.push_back(item.id);
    }
}

void CollectTexts(const std::vector<MenuItem>& items, std::map<int, QString>& texts)
{
    for (const MenuItem& item : items) {
        if (!item.children.empty())
            CollectTexts(item.children, texts);
        else if (item.id != 0)
            texts[item.id] = item.text;
    }
}

} // namespace

std::vector<MenuItem> MainMenu()
{
    return {
        Sub("文件", {Item(ID_FILE_OPEN, "打开...\tCtrl+O"), Item(ID_FILE_SAVE, "保存\tCtrl+S"),
                     Item(ID_FILE_SAVE_AS, "另存为..."), Sep(), Item(ID_GAME_COLLECTION, "打开棋谱库..."),
                     Item(ID_MANUAL_REPLAY, "打谱..."), Sep(), Item(ID_FILE_PRINT, "打印...\tCtrl+P"),
                     Item(ID_FILE_PRINT_PREVIEW, "打印预览"), Item(ID_FILE_PRINT_SETUP, "打印设置..."), Sep(),
                     Item(ID_FILE_MRU_FIRST, "最近打开的文件"), Item(ID_FILE_MRU_FIRST + 1, ""),
                     Item(ID_FILE_MRU_FIRST + 2, ""), Item(ID_FILE_MRU_FIRST + 3, ""), Sep(),
                     Item(ID_APP_EXIT, "退出")}),
        Sub("对局", {Item(ID_GAME_NEW, "新开对局...\tCtrl+N"), Item(ID_GAME_NEW_LEVEL, "新对局选择难度..."), Sep(),
                     Item(ID_GAME_PASS, "Pass(通过)\tAlt+P"), Item(ID_GAME_UNDO, "悔棋\tCtrl+Z"),
                     Item(ID_GAME_RESIGN, "认输"), Item(ID_GAME_ESTIMATE, "估计形势"),
                     Item(ID_GAME_HINT, "支招\tCtrl+H"), Sep(), Item(ID_GAME_PAUSE, "暂停\tCtrl+B"), Sep(),
                     Item(ID_GAME_SETTINGS, "更改对局设置...")}),
        Sub("导航", {Item(ID_NAV_AUTO_REPLAY, "自动播放"), Sep(), Item(ID_NAV_START, "到初始局面\tCtrl+Home"),
                     Item(ID_NAV_BACK5, "返回5手\tCtrl+Shift+Left"), Item(ID_NAV_BACK1, "返回1手\tCtrl+Left"),
                     Item(ID_NAV_FORWARD1, "前进1手\tCtrl+Right"),
                     Item(ID_NAV_FORWARD5, "前进5手\tCtrl+Shift+Right"), Item(ID_NAV_END, "到最后局面\tCtrl+End"),
                     Sep(), Item(ID_NAV_NEXT_VARIATION, "下一变化\tCtrl+Down"),
                     Item(ID_NAV_PREV_VARIATION, "上一变化\tCtrl+Up"), Sep(),
                     Item(ID_NAV_PREV_BRANCH, "上一个分支\tF5"), Item(ID_NAV_NEXT_BRANCH, "下一个分支\tF6"),
                     Item(ID_NAV_PREV_COMMENT, "上一个注释\tF7"), Item(ID_NAV_NEXT_COMMENT, "下一个注释\tF8")}),
        Sub("摆局", {Item(ID_EDIT_ANALYSE, "分析当前局面"), Sep(), Item(ID_EDIT_ALTERNATE, "交替增加黑白子"),
                     Item(ID_EDIT_ADD_BLACK, "增加黑子"), Item(ID_EDIT_ADD_WHITE, "增加白子"),
                     Item(ID_EDIT_ERASE, "&删除指定棋子"), Sep(),
                     Item(ID_EDIT_DELETE_LAST, "删除交替增加的最后一子\tCtrl+D"),
                     Item(ID_EDIT_DELETE_ALL, "删除所有")}),
        Sub("查看", {Sub("工具栏", {Item(ID_VIEW_COMMON_TOOLBAR, "常用栏"), Item(ID_VIEW_NAVIGATION_TOOLBAR, "导航栏"),
                                    Item(ID_VIEW_SETUP_TOOLBAR, "摆局栏"), Sep(),
                                    Item(ID_VIEW_CUSTOMIZE, "自定义...")}),
                     Sub("窗口", {Item(ID_VIEW_PLAYERS_PANE, "对弈者窗"), Item(ID_VIEW_HISTORY_PANE, "棋步记录窗"),
                                  Item(ID_VIEW_COMMENT_PANE, "注释窗"), Item(ID_VIEW_ANALYSIS_PANE, "分析窗")}),
                     Item(ID_VIEW_STATUS_BAR, "状态栏"),
                     Sub("皮肤", {Item(ID_VIEW_LOOK_BLUE, "蓝色风格"), Item(ID_VIEW_LOOK_BLACK, "黑色风格"),
                                  Item(ID_VIEW_LOOK_SILVER, "银色风格"), Item(ID_VIEW_LOOK_AQUA, "水纹风格")}),
                     Sep(), Item(ID_VIEW_REVERSE, "上下翻转"), Sep(),
                     Sub("棋盘风格", {Item(ID_VIEW_BOARD_STANDARD, "标准"), Item(ID_VIEW_BOARD_WOOD, "木纹"),
                                      Item(ID_VIEW_BOARD_MARBLE, "大理石"), Item(ID_VIEW_BOARD_CRYSTAL, "水晶")}),
                     Item(ID_VIEW_COORDINATES, "坐标"), Item(ID_VIEW_MOVE_NUMBERS, "手数编号"),
                     Item(ID_VIEW_HOTSPOTS, "大场"), Sep(), Item(ID_VIEW_OPTIONS, "选项...")}),
        Sub("帮助", {Item(ID_HELP_FINDER, "帮助主题\tF1"), Item(ID_WEB_MAKER, "VELMAR游戏网站"),
                     Item(ID_WEB_PROGRAM, "奎托围棋5的专项网站"), Sep(), Item(ID_APP_ABOUT, "关于")}),
    };
}

std::vector<int> CommonToolBarButtons()
{
    return {ID_GAME_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, 0, ID_GAME_PASS, ID_GAME_UNDO,
            ID_GAME_RESIGN, ID_GAME_ESTIMATE, ID_GAME_HINT, 0, ID_GAME_PAUSE};
}

std::vector<int> NavigationToolBarButtons()
{
    return {ID_NAV_AUTO_REPLAY, 0, ID_NAV_START, ID_NAV_BACK5, ID_NAV_BACK1, ID_NAV_FORWARD1, ID_NAV_FORWARD5,
            ID_NAV_END, 0, ID_NAV_NEXT_VARIATION, ID_NAV_PREV_VARIATION};
}

std::vector<int> SetupToolBarButtons()
{
    return {ID_EDIT_ANALYSE, 0, ID_EDIT_ALTERNATE, ID_EDIT_ADD_BLACK, ID_EDIT_ADD_WHITE, ID_EDIT_ERASE, 0,
            ID_EDIT_DELETE_LAST};
}

std::vector<int> MenuImageCommands()
{
    return {ID_GAME_NEW_LEVEL, ID_VIEW_OPTIONS, ID_HELP_FINDER};
}

std::vector<std::pair<int, QKeySequence>> Accelerators()
{
    const std::pair<int, const char*> keys[] = {
        {ID_FILE_OPEN, "Ctrl+O"},       {ID_FILE_SAVE, "Ctrl+S"},
        {ID_FILE_PRINT, "Ctrl+P"},      {ID_GAME_NEW, "Ctrl+N"},
        {ID_GAME_PASS, "Alt+P"},        {ID_GAME_UNDO, "Ctrl+Z"},
        {ID_GAME_HINT, "Ctrl+H"},       {ID_GAME_PAUSE, "Ctrl+B"},
        {ID_NAV_START, "Ctrl+Home"},    {ID_NAV_BACK5, "Ctrl+Shift+Left"},
        {ID_NAV_BACK1, "Ctrl+Left"},    {ID_NAV_FORWARD1, "Ctrl+Right"},
        {ID_NAV_FORWARD5, "Ctrl+Shift+Right"}, {ID_NAV_END, "Ctrl+End"},
        {ID_NAV_NEXT_VARIATION, "Ctrl+Down"},  {ID_NAV_PREV_VARIATION, "Ctrl+Up"},
        {ID_NAV_PREV_BRANCH, "F5"},     {ID_NAV_NEXT_BRANCH, "F6"},
        {ID_NAV_PREV_COMMENT, "F7"},    {ID_NAV_NEXT_COMMENT, "F8"},
        {ID_EDIT_DELETE_LAST, "Ctrl+D"}, {ID_VIEW_RESET_LAYOUT, "F3"},
        {ID_HELP_FINDER, "F1"},
    };
    std::vector<std::pair<int, QKeySequence>> table;
    for (const auto& [id, key] : keys)
        table.emplace_back(id, QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText));
    return table;
}

std::vector<int> MenuCommands()
{
    std::vector<int> ids;
    CollectCommands(MainMenu(), ids);
    return ids;
}

std::vector<int> CustomizableCommands()
{
    std::vector<int> ids = MenuCommands();
    std::erase_if(ids, [](int id) { return id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST; });
    return ids;
}

void FillCommandTable(CommandTable& table)
{
    std::map<int, QString> texts;
    CollectTexts(MainMenu(), texts);
    // Commands without a menu item.
    for (int id : {ID_GAME_RESIGN_AND_CLOSE, ID_VIEW_RESET_LAYOUT, ID_WEB_OTHER})
        texts.emplace(id, QString());
    std::map<int, QKeySequence> keys;
    for (const auto& [id, key] : Accelerators())
        keys[id] = key;

    for (const auto& [id, menuText] : texts) {
        CommandInfo info;
        info.id = id;
        CommandTable::SplitPrompt(UiString(id), info.prompt, info.tooltip);
        info.text = menuText.isEmpty() && !(id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST)
                        ? (info.tooltip.isEmpty() ? info.prompt : info.tooltip)
                        : menuText;
        auto key = keys.find(id);
        if (key != keys.end())
            info.key = key->second;
        info.icon = CommandIcon(id);
        switch (id) {
        case ID_VIEW_COMMON_TOOLBAR:
        case ID_VIEW_NAVIGATION_TOOLBAR:
        case ID_VIEW_SETUP_TOOLBAR:
        case ID_VIEW_PLAYERS_PANE:
        case ID_VIEW_HISTORY_PANE:
        case ID_VIEW_COMMENT_PANE:
        case ID_VIEW_ANALYSIS_PANE:
        case ID_VIEW_STATUS_BAR:
            info.kind = CommandKind::Check;
            break;
        case ID_VIEW_LOOK_BLUE:
        case ID_VIEW_LOOK_BLACK:
        case ID_VIEW_LOOK_SILVER:
        case ID_VIEW_LOOK_AQUA:
            info.kind = CommandKind::Radio;
            info.radioGroup = ID_VIEW_LOOK_BLUE;
            break;
        case ID_VIEW_BOARD_STANDARD:
        case ID_VIEW_BOARD_WOOD:
        case ID_VIEW_BOARD_MARBLE:
        case ID_VIEW_BOARD_CRYSTAL:
            info.kind = CommandKind::Radio;
            info.radioGroup = ID_VIEW_BOARD_STANDARD;
            break;
        case ID_EDIT_ANALYSE:
        case ID_EDIT_ALTERNATE:
        case ID_EDIT_ADD_BLACK:
        case ID_EDIT_ADD_WHITE:
        case ID_EDIT_ERASE:
            info.kind = CommandKind::Radio;
            info.radioGroup = ID_EDIT_ANALYSE;
            break;
        default:
            break;
        }
        table.Add(info);
    }
}
