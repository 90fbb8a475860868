/*
 * Stores CommandInfo records in a map keyed by id, so Add with an id already present replaces that
 * record, and Ids lists ids in ascending order. Pointers from Find stay valid while the table
 * lives, but a later Add of the same id overwrites what they point to.
 */
#include "CommandTable.h"

void CommandTable::Add(const CommandInfo& info)
{
    m_commands[info.id] = info;
}

const CommandInfo* CommandTable::Find(int id) const
{
    auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : &it->second;
}

CommandInfo* CommandTable::FindMutable(int id)
{
    auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : &it->second;
}

std::vector<int> CommandTable::Ids() const
{
    std::vector<int> ids;
    ids.reserve(m_commands.size());
    for (const auto& [id, info] : m_commands)
        ids.push_back(id);
    return ids;
}

void CommandTable::SplitPrompt(const QString& entry, QString& prompt, QString& tooltip)
{
    // Only the first newline splits: "Open\nOpen file\nmore" gives the tooltip "Open file\nmore".
    const qsizetype cut = entry.indexOf(QLatin1Char('\n'));
    if (cut < 0) {
        prompt = entry;
        tooltip.clear();
        return;
    }
    prompt = entry.left(cut);
    tooltip = entry.mid(cut + 1);
}

QString CommandTable::PlainText(const QString& menuText)
{
    QString text = menuText.section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    return text;
}
