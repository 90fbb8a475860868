// The string table: every user-visible text of the program by its id, as UTF-8.
// The program's own table is compiled in from client/resources/strings.txt.
#pragma once

#include <map>
#include <string>
#include <string_view>

class IStringTable {
public:
    virtual ~IStringTable() = default;
    // The text of id; false (and text untouched) when there is no such string.
    virtual bool Find(int id, std::string& text) const = 0;
};

// A table held in memory: the compiled-in one, or one a test fills.
class CMemoryStringTable final : public IStringTable {
public:
    CMemoryStringTable() = default;
    // Lines "<id> <text>"; in the text "\n", "\t" and "\\" stand for a line break, a tab and a
    // backslash. Empty lines and lines starting with "#" are skipped.
    static CMemoryStringTable Parse(std::string_view data);
    // The table compiled into the program.
    static const CMemoryStringTable& Compiled();

    bool Find(int id, std::string& text) const override;
    void Set(int id, std::string text) { m_texts[id] = std::move(text); }
    size_t Size() const { return m_texts.size(); }
    const std::map<int, std::string>& Texts() const { return m_texts; }

private:
    std::map<int, std::string> m_texts;
};

// The table the program's texts come from: the compiled-in one unless a test installs another
// (null puts the compiled-in one back).
const IStringTable& Strings();
void SetStrings(const IStringTable* table);

// The text of id, empty when there is none.
std::string LoadString(int id);

// Message-style formatting: "%1" in the text of id is replaced by arg.
std::string FormatMessage1(int id, const std::string& arg);
// printf-style formatting of the text of id with one integer ("%d", "%02d", ...).
std::string FormatInt(int id, int value);
