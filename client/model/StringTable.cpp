/*
 * Parses a built-in text of "id text" lines into a map, lets SetStrings put another table in its
 * place, and formats messages from the entries by putting in a %1 argument or one integer
 * conversion. Strings() picks the table set last, or the compiled one when none is set, and
 * LoadString returns empty for an unknown id.
 */
#include "StringTable.h"

#include <cstdio>
#include <cstdlib>

// Generated at build time from client/resources/strings.txt.
extern const char kQueltoStringTableText[];

namespace {
const IStringTable* g_strings = nullptr;

std::string Unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash before n or t becomes a newline or a tab, and before any other character it
        // gives that character, so a doubled backslash gives one; a lone backslash at the end is
        // kept.
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}
} // namespace

CMemoryStringTable CMemoryStringTable::Parse(std::string_view data)
{
    CMemoryStringTable table;
    while (!data.empty()) {
        size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        size_t i = 0;
        int id = 0;
        // The id is read from the leading digits; once it reaches a million the loop stops, which
        // keeps the int from overflowing, and any digits left over become part of the text.
        while (i < line.size() && line[i] >= '0' && line[i] <= '9' && id < 1000000)
            id = id * 10 + (line[i++] - '0');
        if (i == 0)
            continue;
        // At most one space after the id is dropped; a line that does not start with a digit was
        // skipped above, and a later line with the same id replaces the earlier one.
        if (i < line.size() && line[i] == ' ')
            ++i;
        table.m_texts[id] = Unescape(line.substr(i));
    }
    return table;
}

const CMemoryStringTable& CMemoryStringTable::Compiled()
{
    // Parsed once, on first use, and kept for the rest of the program.
    static const CMemoryStringTable table = Parse(kQueltoStringTableText);
    return table;
}

bool CMemoryStringTable::Find(int id, std::string& text) const
{
    auto it = m_texts.find(id);
    if (it == m_texts.end())
        return false;
    text = it->second;
    return true;
}

const IStringTable& Strings() { return g_strings ? *g_strings : CMemoryStringTable::Compiled(); }

void SetStrings(const IStringTable* table) { g_strings = table; }

std::string LoadString(int id)
{
    std::string text;
    Strings().Find(id, text);
    return text;
}

std::string FormatMessage1(int id, const std::string& arg)
{
    std::string text = LoadString(id);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '1') {
            out += arg;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormatInt(int id, int value)
{
    // The table's texts hold at most one integer conversion; anything else is copied as it is,
    // so a malformed entry cannot read arguments that were never passed.
    std::string text = LoadString(id);
    std::string out;
    bool used = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        if (text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && (text[j] == '0' || text[j] == '-' || text[j] == '+' || text[j] == ' '))
            ++j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j;
        // Only the first d conversion with flags and width, eight characters at most counting the
        // %, is formatted with value: "%05d" with 42 gives "00042". A second one, or any other
        // conversion, is copied character by character.
        if (!used && j < text.size() && text[j] == 'd' && j - i < 8) {
            std::string spec(text, i, j - i + 1);
            char buf[64];
            std::snprintf(buf, sizeof buf, spec.c_str(), value);
            out += buf;
            used = true;
            i = j;
        } else {
            out += text[i];
        }
    }
    return out;
}
