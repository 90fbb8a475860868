// The program's commands by id: menu text, status-bar prompt, tooltip, key and icon. Menus,
// toolbars and shortcuts are all built from this one table, so they always agree.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <map>
#include <vector>

enum class CommandKind
{
    Plain,
    Check, // shows a check mark when its rule says so
    Radio  // shows a radio mark when its rule says so
};

struct CommandInfo
{
    int id = 0;
    QString text;     // menu text; a tab separates the key shown at the right
    QString prompt;   // status-bar prompt
    QString tooltip;  // toolbar tooltip
    QKeySequence key; // shortcut, empty for none
    QIcon icon;
    CommandKind kind = CommandKind::Plain;
    int radioGroup = 0; // radio commands of one group exclude each other, and no others
};

class CommandTable
{
public:
    // Adds or replaces the command with info.id.
    void Add(const CommandInfo& info);
    const CommandInfo* Find(int id) const;
    CommandInfo* FindMutable(int id);
    std::vector<int> Ids() const;

    // Splits a string-table entry "prompt\ntooltip" into its two halves.
    static void SplitPrompt(const QString& entry, QString& prompt, QString& tooltip);
    // The menu text without its mnemonic marks and accelerator column.
    static QString PlainText(const QString& menuText);

private:
    std::map<int, CommandInfo> m_commands;
};
