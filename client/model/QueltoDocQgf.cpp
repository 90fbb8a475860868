// The document's records in the program's own XML format, qgf.
#include "QueltoDoc.h"

#include "AsciiText.h"
#include "QueltoSgf.h"
#include "RecordFile.h"
#include "RecordWalk.h"
#include "TextHelpers.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

std::string IntText(int value) { return std::to_string(value); }

// A text as XML 1.0 can hold it: UTF-8, without the control characters other than TAB, LF and
// CR (NUL included) and without U+FFFE and U+FFFF, which no XML document may contain. The rest
// of the text is kept. The bytes at i that are left out: none, one (a control character) or
// three (U+FFFE, U+FFFF).
size_t XmlLeavesOut(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
        return 1;
    if (c == 0xEF && i + 2 < text.size() && text[i + 1] == '\xBF' && (text[i + 2] == '\xBE' || text[i + 2] == '\xBF'))
        return 3;
    return 0;
}

// Whether anything of text is left as XML holds it (a byte that is not UTF-8 is U+FFFD, kept).
bool HasXmlText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t left = XmlLeavesOut(text, i);
        if (left == 0)
            return true;
        i += left;
    }
    return false;
}

// A clock of the file: seconds within 0 .. 99:59:59, periods within 0 .. 9999.
bool ClockValuesInRange(int mainTime, int byoyomiPeriod, int byoyomiPeriods) {
    return mainTime == ClampRecordSeconds(mainTime) && byoyomiPeriod == ClampRecordSeconds(byoyomiPeriod) &&
           byoyomiPeriods == ClampRecordPeriods(byoyomiPeriods);
}

// A node's move is a pass or a point; any other negative value (a node of set-up stones or of a
// comment only) is no move.
bool HasMove(const CQueltoNode* node) {
    return (node->m_moveX == -1 && node->m_moveY == -1) || (node->m_moveX >= 0 && node->m_moveY >= 0);
}

// The document as text, laid out as the format has always been: one element a line, indented
// by four spaces a level, an empty element closed as "<Name/>", a text element on the line of
// its tag. Attribute values escape all five markup characters, text only "&", "<" and ">".
// A CR is written as a reference, which a parser does not turn into a line break, and so are a
// TAB and an LF in an attribute value, which a parser would read as blanks; an LF of a text
// stays a line break of the file.
// Written as it is made, into a sink, and counted as QgfWithinReadBounds counts a file: tags (the
// declaration, every element), attributes, nodes (the root, Black, White) and set-up stones.
class QgfPrinter {
public:
    explicit QgfPrinter(CRecordSink& out) : m_out(out) {}

    // <?xml version="1.0"?>
    void Declaration() {
        m_out.Put("<?xml");
        Attribute("version", "1.0");
        m_out.Put("?>");
        ++m_tags;
    }
    // What an element is to the reader's bounds: a tag, and maybe a node or a set-up stone of the
    // record.
    enum class Counted { Tag, Node, SetupStone };

    void Open(const char* name, Counted counted = Counted::Tag) {
        Seal();
        NewLine();
        m_out.Put('<');
        m_out.Put(name);
        m_justOpened = true;
        ++m_depth;
        ++m_tags;
        if (counted == Counted::Node)
            ++m_nodes;
        else if (counted == Counted::SetupStone)
            ++m_setupStones;
    }
    // Of the element just opened.
    void Attribute(const char* name, std::string_view value) {
        m_out.Put(' ');
        m_out.Put(name);
        m_out.Put("=\"");
        XmlText(value, true);
        m_out.Put('"');
        ++m_attributes;
    }
    void Close(const char* name) {
        --m_depth;
        if (m_justOpened) {
            m_out.Put("/>");
        } else {
            NewLine();
            m_out.Put("</");
            m_out.Put(name);
            m_out.Put('>');
        }
        if (m_depth == 0)
            m_out.Put('\n');
        m_justOpened = false;
    }
    // An element holding text, as XML holds it, on one line.
    void TextElement(const char* name, std::string_view text) {
        Open(name);
        Seal();
        XmlText(text, false);
        --m_depth;
        m_out.Put("</");
        m_out.Put(name);
        m_out.Put('>');
    }
    bool WithinReadBounds() const {
        return m_tags <= kMaxQgfTags && m_attributes <= kMaxQgfAttributes && m_nodes <= kMaxRecordNodes &&
               m_setupStones <= kMaxRecordSetupStones && !m_out.Passed();
    }

private:
    CRecordSink& m_out;
    int m_depth = 0;
    bool m_justOpened = false;
    long long m_tags = 0, m_attributes = 0, m_nodes = 1, m_setupStones = 0;  // the root is a node too

    void Seal() {
        if (m_justOpened)
            m_out.Put('>');
        m_justOpened = false;
    }

    // Indentation stops growing at ten levels (eight of nested branches), deeper than the
    // variations of game records nest: a deeper line costs forty blanks, not blanks by its
    // depth, so the largest record, nested as deep as its nodes allow, is still written within
    // the size of a record file.
    void NewLine() {
        constexpr int kMaxIndentLevels = 10;
        static const std::string blanks(4 * kMaxIndentLevels, ' ');
        m_out.Put('\n');
        m_out.Put(std::string_view(blanks).substr(0, 4 * static_cast<size_t>(std::min(m_depth, kMaxIndentLevels))));
    }

    // The reference a character is written as; null for one written as it is.
    static const char* Reference(char c, bool attribute) {
        switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '\r': return "&#13;";
        case '"': return attribute ? "&quot;" : nullptr;
        case '\'': return attribute ? "&apos;" : nullptr;
        case '\t': return attribute ? "&#9;" : nullptr;
        case '\n': return attribute ? "&#10;" : nullptr;
        default: return nullptr;
        }
    }

    // The bytes that XmlLeavesOut or Reference may concern: every other byte is written as it is.
    static constexpr std::array<bool, 256> kMayChange = [] {
        std::array<bool, 256> may{};
        for (int c = 0; c < 0x20; ++c)
            may[static_cast<size_t>(c)] = true;
        for (const char c : std::string_view("&<>\"'\xEF"))
            may[static_cast<unsigned char>(c)] = true;
        return may;
    }();

    // text as XML holds it (XmlLeavesOut; a byte that is not UTF-8 is U+FFFD), with its markup
    // written as references: a valid text, however long, is written from itself, in runs.
    void XmlText(std::string_view text, bool attribute) {
        std::string sanitized;
        if (!IsAsciiText(text) && !IsValidUtf8(text)) {
            sanitized = SanitizeUtf8(text);
            text = sanitized;
        }
        size_t run = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (!kMayChange[static_cast<unsigned char>(text[i])])
                continue;
            const char* reference = Reference(text[i], attribute);
            const size_t left = reference ? 1 : XmlLeavesOut(text, i);
            if (left == 0)
                continue;
            m_out.Put(text.substr(run, i - run));
            if (reference)
                m_out.Put(reference);
            i += left - 1;
            run = i + 1;
        }
        m_out.Put(text.substr(run));
    }
};

// What a qgf file makes the parser and the reader build, counted in its bytes before it is
// parsed: tags (elements, comments, sections of text; each a node of the parser's, and each
// maybe followed by a node of text), attributes, and among the elements the record's nodes
// (Black, White) and set-up stones (AddBlack, AddWhite, AddEmpty), in any case as the reader
// takes them. Past the bounds of a record the file is refused before the parser spends memory
// on it (about 100 bytes a tag and 40 an attribute).
bool QgfWithinReadBounds(std::string_view bytes) {
    long long tags = 0, attributes = 0, nodes = 1, setupStones = 0;  // the root is a node too
    auto skipTo = [&](size_t from, std::string_view end) {
        const size_t found = bytes.find(end, from);
        return found == std::string_view::npos ? bytes.size() : found + end.size();
    };
    size_t i = bytes.find('<');
    while (i != std::string_view::npos) {
        const std::string_view tag = bytes.substr(i + 1);
        size_t next = i + 1;
        if (tag.substr(0, 3) == "!--") {
            ++tags;
            next = skipTo(i + 4, "-->");
        } else if (tag.substr(0, 8) == "![CDATA[") {
            ++tags;
            next = skipTo(i + 9, "]]>");
        } else if (!tag.empty() && tag[0] != '/') {
            ++tags;
            const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/>"));
            auto is = [&](const char* n) {
                return name.size() == std::strlen(n) && strncasecmp(name.data(), n, name.size()) == 0;
            };
            if (is("Black") || is("White"))
                ++nodes;
            else if (is("AddBlack") || is("AddWhite") || is("AddEmpty"))
                ++setupStones;
            // The attributes: each has its "=" outside the quoted values.
            char quote = 0;
            for (next = i + 1 + name.size(); next < bytes.size(); ++next) {
                const char c = bytes[next];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++attributes;
                } else if (c == '>') {
                    break;
                }
            }
        }
        if (tags > kMaxQgfTags || attributes > kMaxQgfAttributes || nodes > kMaxRecordNodes ||
            setupStones > kMaxRecordSetupStones)
            return false;
        i = bytes.find('<', next);
    }
    return true;
}

// The tree as the walk of the record gives it (WalkRecord): a line without variations stays flat
// in its container, a node's move element followed by its content (set-up stones, comment); each
// variation is a "Branch". Written as it is made, stopping as soon as the file would no longer
// open.
class QgfTreeWriter {
public:
    QgfTreeWriter(QgfPrinter& printer, const CQueltoNode& root, int boardSize)
        : m_printer(printer), m_root(root), m_size(boardSize) {}

    bool Node(const CQueltoNode& node) {
        if (&node != &m_root)
            Move(node);
        for (const CQueltoStoneInfo& stone : node.m_setupStones) {
            if (!IsPointOnBoard(stone.x, stone.y, m_size))
                continue;
            const char* name = stone.colour == 2 ? "AddBlack" : stone.colour == 1 ? "AddWhite" : "AddEmpty";
            m_printer.Open(name, QgfPrinter::Counted::SetupStone);
            m_printer.Attribute("point", MoveToText(m_size, stone.x, stone.y));
            m_printer.Close(name);
        }
        if (HasXmlText(node.m_comment))
            m_printer.TextElement("Comment", node.m_comment);
        return m_printer.WithinReadBounds();
    }
    static bool PassesOver(const CQueltoNode&) { return false; }
    void OpenVariation() { m_printer.Open("Branch"); }
    void CloseVariation() { m_printer.Close("Branch"); }

private:
    // The node's move element, empty: what follows it in its container belongs to the node. It
    // says what the reader takes, so that the record read back writes the same file again: a node
    // without a move has an empty "move" (read back as no move, not as a pass, and so without a
    // colour), a move off the board is a pass, and a time is within what a record's clock holds.
    void Move(const CQueltoNode& node) {
        const bool move = HasMove(&node);
        const char* name = move && node.m_colour == 2 ? "Black" : "White";
        m_printer.Open(name, QgfPrinter::Counted::Node);
        if (!move)
            m_printer.Attribute("move", std::string_view());
        else if (IsPointOnBoard(node.m_moveX, node.m_moveY, m_size))
            m_printer.Attribute("move", MoveToText(m_size, node.m_moveX, node.m_moveY));
        else
            m_printer.Attribute("move", MoveToText(m_size, -1, -1));
        if (node.m_time > 0)
            m_printer.Attribute("time", IntText(ClampRecordSeconds(node.m_time)));
        if (node.m_eval >= 0)
            m_printer.Attribute("eval", IntText(node.m_eval));
        m_printer.Close(name);
    }

    QgfPrinter& m_printer;
    const CQueltoNode& m_root;
    int m_size;
};

}  // namespace

// Only a file that is XML from its first character on (after an optional byte-order mark and
// blanks) is tried as qgf: the parser passes over text before the first element, so an SGF
// record quoting qgf in a comment would otherwise read as an empty game.
bool CQueltoDoc::StartsAsQgf(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}

bool CQueltoDoc::SaveQgf(const std::string& path) {
    const std::string bytes = QgfFileBytes();
    return !bytes.empty() && WriteRecordFile(path, bytes);
}

std::string CQueltoDoc::QgfFileBytes() const {
    std::string bytes;
    CRecordSink sink(bytes);
    if (!WriteQgf(sink) || !sink.Finish())
        return std::string();
    return bytes;
}

// The declaration, then "Game" with "Header" and "Tree".
bool CQueltoDoc::WriteQgf(CRecordSink& out) const {
    QgfPrinter printer(out);
    printer.Declaration();
    printer.Open("Game");
    printer.Open("Header");
    // The values are views: a name, however long, is written from the record's own text.
    auto add = [&](const char* name, std::initializer_list<std::pair<const char*, std::string_view>> attributes) {
        printer.Open(name);
        for (const auto& [key, value] : attributes)
            printer.Attribute(key, value);
        printer.Close(name);
    };
    add("Application", {{"name", "Quelto"}, {"version", "4.0"}});
    add("BoardSize", {{"value", IntText(m_header.m_boardSize)}});
    add("Handicap", {{"value", IntText(m_header.m_handicap)}});
    add("Komi", {{"value", FormatOneDecimal(m_header.m_komi)}});
    add("WhitePlayer", {{"name", m_header.m_whiteName}, {"rank", m_header.m_whiteRank}});
    add("BlackPlayer", {{"name", m_header.m_blackName}, {"rank", m_header.m_blackRank}});
    // Seconds per move as the reader keeps them, as a node's time.
    add("MaxTime", {{"value", IntText(ClampRecordSeconds(m_header.m_secondsPerMove))}});
    add("Timer", {{"use", IntText(m_header.m_clockOn ? 1 : 0)},
                  {"time", IntText(m_header.m_mainTime)},
                  {"byo", IntText(m_header.m_byoyomiPeriod)},
                  {"num", IntText(m_header.m_byoyomiPeriods)}});
    add("Date", {{"value", m_header.m_date}});
    add("Result", {{"value", m_header.m_result}});
    printer.Close("Header");
    printer.Open("Tree");
    QgfTreeWriter tree(printer, *m_pRoot, m_header.m_boardSize);
    if (!WalkRecord(*m_pRoot, tree))
        return false;
    printer.Close("Tree");
    printer.Close("Game");
    return printer.WithinReadBounds();
}

bool CQueltoDoc::LoadQgf(const std::string& path) {
    std::string bytes;
    if (!ReadRecordFile(path, bytes) || !ReadQgfRecord(bytes))
        return false;
    ReplayToEngine();
    return true;
}

namespace {

// What the XML parser holds at once: its buffer (the part of the file it has not parsed yet,
// more for an unfinished tag), the names it has met, the attributes of one element and the
// elements open around the one it reads (about 200 bytes a level; the deepest record the
// program writes nests half a million). A file that makes it hold more, by millions of different
// names say, is refused when it gets there. The header's texts are not among what it holds:
// HeaderTextCutter takes them out of what it is given.
constexpr size_t kMaxQgfParserBytes = 256u << 20;

// The parser's allocations, counted: it takes no context, so the count is the thread's.
struct ParserMemory {
    size_t held = 0;
    bool passed = false;
};
thread_local ParserMemory* t_parserMemory = nullptr;
constexpr size_t kBlockHeader = alignof(std::max_align_t);

void* ParserMalloc(size_t size) {
    ParserMemory& memory = *t_parserMemory;
    if (size > kMaxQgfParserBytes - memory.held) {
        memory.passed = true;
        return nullptr;
    }
    auto* block = static_cast<char*>(std::malloc(size + kBlockHeader));
    if (!block)
        return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    memory.held += size;
    return block + kBlockHeader;
}

void ParserFree(void* p) {
    if (!p)
        return;
    char* block = static_cast<char*>(p) - kBlockHeader;
    t_parserMemory->held -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

void* ParserRealloc(void* p, size_t size) {
    if (!p)
        return ParserMalloc(size);
    ParserMemory& memory = *t_parserMemory;
    char* block = static_cast<char*>(p) - kBlockHeader;
    const size_t old = *reinterpret_cast<size_t*>(block);
    if (size > old && size - old > kMaxQgfParserBytes - memory.held) {
        memory.passed = true;
        return nullptr;
    }
    auto* grown = static_cast<char*>(std::realloc(block, size + kBlockHeader));
    if (!grown)
        return nullptr;
    *reinterpret_cast<size_t*>(grown) = size;
    memory.held = memory.held - old + size;
    return grown + kBlockHeader;
}

// An attribute of expat's list (name, value, name, value, ..., null); null when missing.
const char* Attribute(const char** attributes, const char* name) {
    for (; attributes[0]; attributes += 2)
        if (std::strcmp(attributes[0], name) == 0)
            return attributes[1];
    return nullptr;
}

// "%d" of an attribute: a missing or unreadable value leaves target as it was.
void ReadIntAttribute(const char** attributes, const char* name, int& target) {
    if (const char* value = Attribute(attributes, name))
        ParseLeadingInt(value, target);
}

bool NameIs(const char* element, const char* name) { return strcasecmp(element, name) == 0; }

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ---- The header's texts ----

// The header's elements that are read, names compared exactly: the first of each name.
constexpr const char* kHeaderFields[] = {"BoardSize", "Handicap", "Komi",  "WhitePlayer", "BlackPlayer",
                                         "MaxTime",   "Timer",    "Date",  "Result"};
constexpr int kHeaderFieldCount = static_cast<int>(std::size(kHeaderFields));

int HeaderFieldOf(std::string_view name) {
    for (int i = 0; i < kHeaderFieldCount; ++i)
        if (name == kHeaderFields[i])
            return i;
    return -1;
}

// The texts of the header: an attribute each of an element of the header, names compared exactly.
struct HeaderText {
    const char* element;
    const char* attribute;
    std::string CRecordHeader::*field;
};
constexpr HeaderText kHeaderTexts[] = {
    {"WhitePlayer", "name", &CRecordHeader::m_whiteName}, {"WhitePlayer", "rank", &CRecordHeader::m_whiteRank},
    {"BlackPlayer", "name", &CRecordHeader::m_blackName}, {"BlackPlayer", "rank", &CRecordHeader::m_blackRank},
    {"Date", "value", &CRecordHeader::m_date},            {"Result", "value", &CRecordHeader::m_result},
};
constexpr int kHeaderTextCount = static_cast<int>(std::size(kHeaderTexts));

// The entry of kHeaderTexts for an attribute of an element; -1 for any other.
int HeaderTextOf(std::string_view element, std::string_view attribute) {
    for (int i = 0; i < kHeaderTextCount; ++i)
        if (element == kHeaderTexts[i].element && attribute == kHeaderTexts[i].attribute)
            return i;
    return -1;
}

bool IsXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence at i when it is a character XML holds (shortest form, no
// surrogate, not U+FFFE or U+FFFF); 0 otherwise.
size_t XmlCharLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t c;
    if (lead < 0x80)
        return IsXmlChar(lead) ? 1 : 0;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead < 0xF0) {
        length = 3;
        c = lead & 0x0Fu;
    } else if (lead < 0xF5) {
        length = 4;
        c = lead & 0x07u;
    } else {
        return 0;
    }
    if (length > text.size() - i)
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (next & 0x3Fu);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && c < 0x10000))
        return 0;
    return IsXmlChar(c) ? length : 0;
}

// The character a reference stands for ("amp", "#38", "#x26": what is between "&" and ";");
// false for one XML does not know without a document type, or for a character it cannot hold.
bool ReferencedChar(std::string_view name, uint32_t& c) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : kEntities)
        if (name == entity) {
            c = static_cast<unsigned char>(character);
            return true;
        }
    if (name.size() < 2 || name[0] != '#')
        return false;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty())
        return false;
    c = 0;
    for (const char d : digits) {
        uint32_t value;
        if (d >= '0' && d <= '9')
            value = static_cast<uint32_t>(d - '0');
        else if (hex && d >= 'a' && d <= 'f')
            value = static_cast<uint32_t>(d - 'a' + 10);
        else if (hex && d >= 'A' && d <= 'F')
            value = static_cast<uint32_t>(d - 'A' + 10);
        else
            return false;
        c = c * (hex ? 16 : 10) + value;
        if (c > 0x10FFFF)
            return false;
    }
    return IsXmlChar(c);
}

size_t EncodeUtf8(uint32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | c >> 6);
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | c >> 12);
        out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | c >> 18);
    out[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// An attribute's value as the file holds it between its quotes, read as the XML parser reads
// it: each reference the character it stands for, each TAB and line break (CR LF is one) a blank.
// False where the parser refuses the file: a "<", a reference it does not know, bytes that are not
// UTF-8 or a character XML cannot hold. emit is given the value in pieces.
template <class Emit>
bool ReadAttributeValue(std::string_view raw, Emit&& emit) {
    size_t run = 0;  // where the bytes that are the value as they are began
    for (size_t i = 0; i < raw.size();) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c >= 0x20 && c != '&' && c != '<') {
            const size_t length = c < 0x80 ? 1 : XmlCharLength(raw, i);
            if (length == 0)
                return false;
            i += length;
            continue;
        }
        if (i > run)
            emit(raw.substr(run, i - run));
        if (c == '&') {
            const size_t end = raw.find(';', i + 1);
            uint32_t referenced;
            if (end == std::string_view::npos || !ReferencedChar(raw.substr(i + 1, end - i - 1), referenced))
                return false;
            char utf8[4];
            emit(std::string_view(utf8, EncodeUtf8(referenced, utf8)));
            i = end + 1;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            emit(std::string_view(" "));
            i += c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
        } else {
            return false;  // "<", or a control character
        }
        run = i;
    }
    if (raw.size() > run)
        emit(raw.substr(run));
    return true;
}

// Finds, ahead of the parser, the header's texts (kHeaderTexts) in the file's start tags, so that
// the parser is given the file without them: the parser holds an unfinished tag whole, in a
// buffer that doubles, and then each of its values again, while a value taken out is read once,
// straight into the record. It follows the markup as XML has it (tags, comments, sections of
// text, processing instructions) and stops at anything else: a document type, which the reader
// refuses, or markup the parser refuses. From there the parser is given the rest as it is.
class HeaderTextCutter {
public:
    HeaderTextCutter(std::string_view bytes, size_t from) : m_bytes(bytes), m_at(from) {}

    struct Cut {
        size_t begin = 0, end = 0;  // the value, between its quotes
        int text = 0;               // its entry of kHeaderTexts
    };
    // The next value after the last; false when there is none.
    bool Next(Cut& cut);

private:
    size_t SkipBlanks(size_t i) const {
        while (i < m_bytes.size() && IsXmlBlank(m_bytes[i]))
            ++i;
        return i;
    }
    // Past the next end of what begins at from; false, stopping, when it does not end.
    bool SkipPast(size_t from, std::string_view end) {
        const size_t found = m_bytes.find(end, from);
        if (found == std::string_view::npos)
            return Stop();
        m_at = found + end.size();
        return true;
    }
    bool Stop() {
        m_stopped = true;
        return false;
    }

    std::string_view m_bytes;
    size_t m_at;
    bool m_stopped = false;
    bool m_inTag = false;      // in a start tag, after its name or a value
    std::string_view m_element;  // that tag's name
};

bool HeaderTextCutter::Next(Cut& cut) {
    const std::string_view b = m_bytes;
    while (!m_stopped) {
        if (m_inTag) {
            // The start tag's attributes, each name = "value" or 'value', up to ">" or "/>".
            const size_t i = SkipBlanks(m_at);
            if (i < b.size() && b[i] == '>') {
                m_inTag = false;
                m_at = i + 1;
                continue;
            }
            if (b.substr(i, 2) == "/>") {
                m_inTag = false;
                m_at = i + 2;
                continue;
            }
            const size_t nameEnd = b.find_first_of(" \t\r\n=<>\"'", i);
            if (nameEnd == std::string_view::npos || nameEnd == i)
                return Stop();
            const size_t equals = SkipBlanks(nameEnd);
            const size_t quote = equals < b.size() && b[equals] == '=' ? SkipBlanks(equals + 1) : b.size();
            if (quote >= b.size() || (b[quote] != '"' && b[quote] != '\''))
                return Stop();
            const size_t close = b.find(b[quote], quote + 1);
            if (close == std::string_view::npos)
                return Stop();
            m_at = close + 1;
            const int text = HeaderTextOf(m_element, b.substr(i, nameEnd - i));
            if (text >= 0) {
                cut = {quote + 1, close, text};
                return true;
            }
            continue;
        }
        const size_t open = b.find('<', m_at);
        if (open == std::string_view::npos)
            return Stop();
        const std::string_view markup = b.substr(open + 1);
        if (markup.starts_with("!--")) {
            SkipPast(open + 4, "-->");
        } else if (markup.starts_with("![CDATA[")) {
            SkipPast(open + 9, "]]>");
        } else if (markup.starts_with('?')) {
            SkipPast(open + 2, "?>");
        } else if (markup.starts_with('!')) {
            return Stop();
        } else if (markup.starts_with('/')) {
            SkipPast(open + 2, ">");
        } else {
            const size_t nameEnd = b.find_first_of(" \t\r\n/>", open + 1);
            if (nameEnd == std::string_view::npos)
                return Stop();
            m_element = b.substr(open + 1, nameEnd - open - 1);
            m_inTag = true;
            m_at = nameEnd;
        }
    }
    return false;
}

// ---- The record, built as the parser reads ----

// What an open element is to the record. The role of each element follows from its parent's and
// its name (QgfBuilder::RoleOf); what it holds is read by its role.
enum class Role : unsigned char {
    Game,         // the document's element, whatever its name
    Header,       // the game's first "Header", while it is read
    HeaderField,  // an element of that header: the first of each name is read
    Tree,         // the game's first "Tree", once the header is read
    Branch,       // a variation of the tree: a level of its own
    Comment,      // a node's comment: its first child, when that is text
    Passed,       // anything else, with all it holds
};

// The first child of a Comment, from the parser's events at the Comment's own level: a run of text
// (cut by references and lines into pieces) or a section of text is the comment; a run of blanks
// only is no child, unless only the end tag follows it; an element or a comment of XML first
// leaves the node's comment empty. Events a state does not list change nothing.
enum class CommentState : unsigned char {
    NoChild,  // nothing yet
    Blanks,   // a run of text of blanks only, so far
    Text,     // a run of text with more than blanks
    Section,  // a section of text
    Kept,     // the first child is decided: the text read is the comment
};
enum class CommentEvent : unsigned char { BlankText, Text, SectionStart, SectionEnd, Child, Instruction };
enum class CommentAction : unsigned char { None, Append, Drop };
struct CommentRule {
    CommentState state;
    CommentEvent event;
    CommentState next;
    CommentAction action;
};
constexpr CommentRule kCommentRules[] = {
    {CommentState::NoChild, CommentEvent::BlankText, CommentState::Blanks, CommentAction::Append},
    {CommentState::NoChild, CommentEvent::Text, CommentState::Text, CommentAction::Append},
    {CommentState::NoChild, CommentEvent::SectionStart, CommentState::Section, CommentAction::None},
    {CommentState::NoChild, CommentEvent::Child, CommentState::Kept, CommentAction::None},
    {CommentState::Blanks, CommentEvent::BlankText, CommentState::Blanks, CommentAction::Append},
    {CommentState::Blanks, CommentEvent::Text, CommentState::Text, CommentAction::Append},
    {CommentState::Blanks, CommentEvent::SectionStart, CommentState::Section, CommentAction::Drop},
    {CommentState::Blanks, CommentEvent::Child, CommentState::Kept, CommentAction::Drop},
    {CommentState::Blanks, CommentEvent::Instruction, CommentState::NoChild, CommentAction::Drop},
    {CommentState::Text, CommentEvent::BlankText, CommentState::Text, CommentAction::Append},
    {CommentState::Text, CommentEvent::Text, CommentState::Text, CommentAction::Append},
    {CommentState::Text, CommentEvent::SectionStart, CommentState::Kept, CommentAction::None},
    {CommentState::Text, CommentEvent::Child, CommentState::Kept, CommentAction::None},
    {CommentState::Text, CommentEvent::Instruction, CommentState::Kept, CommentAction::None},
    {CommentState::Section, CommentEvent::BlankText, CommentState::Section, CommentAction::Append},
    {CommentState::Section, CommentEvent::Text, CommentState::Section, CommentAction::Append},
    {CommentState::Section, CommentEvent::SectionEnd, CommentState::Kept, CommentAction::None},
};

// Builds the record as the parser reads the file, holding nothing of the file's document: the
// header's first elements of each name, then the tree WriteQgf writes, node by node. Each open
// "Branch" is a level of an explicit stack, so a record nested however deep is read without
// recursion. A move off the board reads as a pass, as in SGF, and a set-up point off the board
// (or a pass) is left out; an empty "move" is a node without a move.
// Element names in the tree are compared ignoring case, the header's and all attribute names
// exactly. The game element is the document's, whatever its name; its first "Header" and first
// "Tree" are read, the header first: a tree before its header is read in a second pass, once the
// board size is known.
class QgfBuilder {
public:
    QgfBuilder(CQueltoDoc& doc, CRecordTextRoom& room) : m_doc(doc), m_room(room) {}

    // One pass over the file's bytes; releasing gives them back as they are parsed. False for a
    // file that is not well-formed XML in UTF-8, holds a document type, makes the parser hold
    // more than it may, or whose header is missing or unreadable.
    bool Parse(std::string& bytes, bool releasing);
    // Whether the tree came before the header, unread: a second pass reads it.
    bool TreeDeferred() const { return m_header == Stage::Read && m_tree == Stage::Deferred; }
    bool TreeRead() const { return m_tree == Stage::Read; }

private:
    static void XMLCALL OnStart(void* self, const char* name, const char** attributes) {
        static_cast<QgfBuilder*>(self)->Start(name, attributes);
    }
    static void XMLCALL OnEnd(void* self, const char*) { static_cast<QgfBuilder*>(self)->End(); }
    static void XMLCALL OnText(void* self, const char* text, int length) {
        static_cast<QgfBuilder*>(self)->Text(std::string_view(text, static_cast<size_t>(length)));
    }
    static void XMLCALL OnCdataStart(void* self) {
        static_cast<QgfBuilder*>(self)->CommentChild(CommentEvent::SectionStart);
    }
    static void XMLCALL OnCdataEnd(void* self) {
        static_cast<QgfBuilder*>(self)->CommentChild(CommentEvent::SectionEnd);
    }
    static void XMLCALL OnComment(void* self, const char*) {
        static_cast<QgfBuilder*>(self)->CommentChild(CommentEvent::Child);
    }
    static void XMLCALL OnProcessingInstruction(void* self, const char*, const char*) {
        static_cast<QgfBuilder*>(self)->CommentChild(CommentEvent::Instruction);
    }
    static void XMLCALL OnDoctype(void* self, const char*, const char*, const char*, int) {
        static_cast<QgfBuilder*>(self)->Fail();
    }

    void Fail() {
        m_failed = true;
        XML_StopParser(m_parser, XML_FALSE);
    }
    Role RoleOf(const char* name);
    void Start(const char* name, const char** attributes);
    void End();
    void Text(std::string_view text);
    // An event at the level of the Comment being read, if one is: kCommentRules.
    void CommentChild(CommentEvent event, std::string_view text = {});
    void EndComment();
    void HeaderElement(const char* name, const char** attributes);
    void FinishHeader();
    void TreeElement(const char* name, const char** attributes);
    // A header's text cut out of what the parser is given: read, and kept when the header being
    // read takes it. False when it is not what XML may hold there.
    bool TakeCut(std::string_view bytes, const HeaderTextCutter::Cut& cut);
    void ReadPoint(const char* text, int& x, int& y) const {
        TextToMove(text ? text : "", m_doc.m_header.m_boardSize, x, y);
        if (!IsPointOnBoard(x, y, m_doc.m_header.m_boardSize))
            x = y = -1;
    }
    // A text of the file as the record holds it, within the room of the record's texts.
    std::string TakeText(const char* text) { return m_room.Sanitize(text ? text : ""); }
    // Where the text that follows the current event would end at the latest: the next "<", or
    // the end of a section of text.
    size_t TextBound(bool section) const;

    CQueltoDoc& m_doc;
    CRecordTextRoom& m_room;  // of the record's texts
    XML_Parser m_parser = nullptr;
    const std::string* m_bytes = nullptr;
    size_t m_start = 0;     // where the parser's bytes begin in them
    size_t m_cutBytes = 0;  // how many of them, before what the parser reads now, it was not given
    bool m_valuesChecked = false;  // the values cut out were read by an earlier pass
    bool m_failed = false;
    std::vector<Role> m_open;  // the open elements, the game element first

    // The header and the tree: each read once, in the pass that finds it and its header read.
    enum class Stage { Unseen, Reading, Deferred, Read };
    Stage m_header = Stage::Unseen;
    Stage m_tree = Stage::Unseen;

    // The header's elements, the first of each name.
    bool m_seen[kHeaderFieldCount] = {};
    std::string m_boardSize, m_handicap, m_komi, m_maxTime, m_timer[4];
    bool m_hasKomi = false, m_hasMaxTime = false, m_hasTimer = false;
    std::string m_headerTexts[kHeaderTextCount];
    bool m_cut[kHeaderTextCount] = {};  // its text was cut out of the file and read into m_headerTexts

    // The tree: a level for it and each open Branch.
    struct Level {
        CQueltoNode* current;  // the node what follows belongs to
        CQueltoNode* owner;    // the node this branch is a child of; null for the tree
    };
    std::vector<Level> m_levels;

    // The Comment being read (the innermost open element when its role is Comment).
    CommentState m_comment = CommentState::NoChild;
    CQueltoNode* m_commentNode = nullptr;
    std::string m_commentText;
};

size_t QgfBuilder::TextBound(bool section) const {
    const size_t from = m_start + m_cutBytes +
                        static_cast<size_t>(XML_GetCurrentByteIndex(m_parser) + XML_GetCurrentByteCount(m_parser));
    if (from >= m_bytes->size())
        return 0;
    const size_t end = section ? m_bytes->find("]]>", from) : m_bytes->find('<', from);
    return (end == std::string::npos ? m_bytes->size() : end) - from;
}

void QgfBuilder::Start(const char* name, const char** attributes) {
    Role role = Role::Passed;
    if (m_open.empty()) {
        role = Role::Game;
    } else {
        switch (m_open.back()) {
        case Role::Game:
            if (m_header == Stage::Unseen && std::strcmp(name, "Header") == 0) {
                m_header = Stage::Reading;
                role = Role::Header;
            } else if (m_tree == Stage::Unseen && std::strcmp(name, "Tree") == 0) {
                if (m_header == Stage::Read) {
                    m_tree = Stage::Reading;
                    m_levels.push_back({m_doc.m_pRoot, nullptr});
                    role = Role::Tree;
                } else {
                    m_tree = Stage::Deferred;
                }
            }
            break;
        case Role::Header:
            HeaderElement(name, attributes);
            role = Role::HeaderField;
            break;
        case Role::Tree:
        case Role::Branch:
            TreeElement(name, attributes);
            role = NameIs(name, "Branch") ? Role::Branch : NameIs(name, "Comment") ? Role::Comment : Role::Passed;
            break;
        case Role::Comment:
            CommentChild(CommentEvent::Child);
            break;
        case Role::HeaderField:
        case Role::Passed:
            break;
        }
    }
    m_open.push_back(role);
}

void QgfBuilder::End() {
    const Role role = m_open.back();
    m_open.pop_back();
    switch (role) {
    case Role::Header:
        FinishHeader();
        break;
    case Role::Tree:
        m_levels.clear();
        m_tree = Stage::Read;
        break;
    case Role::Branch:
        // The branch's owner keeps its first child selected.
        m_levels.back().owner->m_selectedChild = 0;
        m_levels.pop_back();
        break;
    case Role::Comment:
        EndComment();
        break;
    case Role::Game:
    case Role::HeaderField:
    case Role::Passed:
        break;
    }
}

void QgfBuilder::HeaderElement(const char* name, const char** attributes) {
    const int field = HeaderFieldOf(name);
    if (field < 0 || m_seen[field])
        return;
    m_seen[field] = true;
    auto number = [&](const char* attribute, std::string& target) {
        if (const char* value = Attribute(attributes, attribute))
            target = value;
    };
    // A text the parser was given is taken from it; one cut out of what it was given is read.
    for (int entry = 0; entry < kHeaderTextCount; ++entry)
        if (name == std::string_view(kHeaderTexts[entry].element) && !m_cut[entry])
            m_headerTexts[entry] = TakeText(Attribute(attributes, kHeaderTexts[entry].attribute));
    switch (field) {
    case 0: number("value", m_boardSize); break;
    case 1: number("value", m_handicap); break;
    case 2:
        m_hasKomi = Attribute(attributes, "value") != nullptr;
        number("value", m_komi);
        break;
    case 5:
        m_hasMaxTime = true;
        number("value", m_maxTime);
        break;
    case 6: {
        m_hasTimer = true;
        const char* names[] = {"use", "time", "byo", "num"};
        for (int i = 0; i < 4; ++i)
            number(names[i], m_timer[i]);
        break;
    }
    default: break;  // the texts
    }
}

bool QgfBuilder::TakeCut(std::string_view bytes, const HeaderTextCutter::Cut& cut) {
    if (m_valuesChecked)
        return true;
    const std::string_view raw = bytes.substr(cut.begin, cut.end - cut.begin);
    size_t size = 0;
    if (!ReadAttributeValue(raw, [&](std::string_view piece) { size += piece.size(); }))
        return false;
    // Kept from the first element of its name in the header being read, as HeaderElement reads it.
    const HeaderText& text = kHeaderTexts[cut.text];
    if (m_open.empty() || m_open.back() != Role::Header || m_seen[HeaderFieldOf(text.element)])
        return true;
    if (!m_room.Take(size))
        return false;
    // Made at its size: the value is held once.
    std::string value;
    value.reserve(size);
    ReadAttributeValue(raw, [&](std::string_view piece) { value.append(piece); });
    m_headerTexts[cut.text] = std::move(value);
    m_cut[cut.text] = true;
    return true;
}

// The header as it was read: the fields its elements leave out keep their defaults.
void QgfBuilder::FinishHeader() {
    m_header = Stage::Read;
    CRecordHeader& h = m_doc.m_header;
    h.m_handicap = 0;
    h.m_boardSize = 19;
    if (!m_boardSize.empty())
        ParseLeadingInt(m_boardSize, h.m_boardSize);
    // The per-point boards are 19 wide and the engine takes 2 to 19.
    if (h.m_boardSize < 2 || h.m_boardSize > 19) {
        Fail();
        return;
    }
    if (!m_handicap.empty())
        ParseLeadingInt(m_handicap, h.m_handicap);
    h.m_komi = h.m_handicap < 1 ? 6.5f : 0.0f;
    if (m_hasKomi)
        ParseLeadingFloat(m_komi, h.m_komi);
    for (int entry = 0; entry < kHeaderTextCount; ++entry)
        h.*kHeaderTexts[entry].field = std::move(m_headerTexts[entry]);
    h.m_timeMode = (!h.m_blackRank.empty() && h.m_blackRank[0] == '+') ||
                   (!h.m_whiteRank.empty() && h.m_whiteRank[0] == '+');
    if (m_hasMaxTime) {
        if (!m_maxTime.empty())
            ParseLeadingInt(m_maxTime, h.m_secondsPerMove);
        h.m_secondsPerMove = ClampRecordSeconds(h.m_secondsPerMove);
    }
    // A clock with a negative or absurd value is read as no clock at all: resumed, it would
    // lose the game on time at once.
    if (m_hasTimer) {
        int values[4] = {};
        for (int i = 0; i < 4; ++i)
            if (!m_timer[i].empty())
                ParseLeadingInt(m_timer[i], values[i]);
        if (ClockValuesInRange(values[1], values[2], values[3])) {
            h.m_clockOn = values[0] != 0;
            h.m_mainTime = values[1];
            h.m_byoyomiPeriod = values[2];
            h.m_byoyomiPeriods = values[3];
        }
    }
}

// An element of the tree's current level (the Tree's or a Branch's own): a move, a set-up stone,
// a comment or a branch. Whatever one holds but a Branch is passed over.
void QgfBuilder::TreeElement(const char* name, const char** attributes) {
    Level& level = m_levels.back();
    CQueltoNode* current = level.current;
    if (NameIs(name, "Branch")) {
        m_levels.push_back({current, current});
        return;
    }
    const bool black = NameIs(name, "Black");
    if (black || NameIs(name, "White")) {
        auto* child = new CQueltoNode(current);
        current->m_children.push_back(child);
        current->m_selectedChild = static_cast<int>(current->m_children.size()) - 1;
        const char* move = Attribute(attributes, "move");
        if (move && !*move) {
            child->m_colour = 0;
        } else {
            if (move)
                ReadPoint(move, child->m_moveX, child->m_moveY);
            else
                child->m_moveX = child->m_moveY = -1;
            child->m_colour = black ? 2 : 1;
        }
        child->m_time = 0;
        ReadIntAttribute(attributes, "time", child->m_time);
        child->m_time = ClampRecordSeconds(child->m_time);
        child->m_eval = -1;
        ReadIntAttribute(attributes, "eval", child->m_eval);
        level.current = child;
    } else if (NameIs(name, "AddBlack") || NameIs(name, "AddWhite") || NameIs(name, "AddEmpty")) {
        CQueltoStoneInfo stone;
        ReadPoint(Attribute(attributes, "point"), stone.x, stone.y);
        stone.colour = NameIs(name, "AddBlack") ? 2 : NameIs(name, "AddWhite") ? 1 : 0;
        if (IsPointOnBoard(stone.x, stone.y, m_doc.m_header.m_boardSize))
            current->m_setupStones.push_back(stone);
    } else if (NameIs(name, "Comment")) {
        m_comment = CommentState::NoChild;
        m_commentNode = current;
        m_commentText = std::string();
    }
}

void QgfBuilder::Text(std::string_view text) {
    if (m_open.empty() || m_open.back() != Role::Comment)
        return;
    const bool blanks = std::all_of(text.begin(), text.end(), IsXmlBlank);
    CommentChild(blanks ? CommentEvent::BlankText : CommentEvent::Text, text);
}

void QgfBuilder::CommentChild(CommentEvent event, std::string_view text) {
    if (m_open.empty() || m_open.back() != Role::Comment)
        return;
    const auto rule = std::find_if(std::begin(kCommentRules), std::end(kCommentRules),
                                   [&](const CommentRule& r) { return r.state == m_comment && r.event == event; });
    if (rule == std::end(kCommentRules))
        return;
    if (rule->action == CommentAction::Drop) {
        m_room.Give(m_commentText.size());
        m_commentText = std::string();
    }
    // A text is made at the size the file gives it at most, so that a long one is not held in a
    // string that doubled past it.
    if (m_commentText.empty() && rule->next != m_comment &&
        (rule->next == CommentState::Blanks || rule->next == CommentState::Text || rule->next == CommentState::Section))
        m_commentText.reserve(rule->next == CommentState::Section ? TextBound(true) : text.size() + TextBound(false));
    m_comment = rule->next;
    if (rule->action == CommentAction::Append) {
        if (!m_room.Take(text.size())) {
            Fail();
            return;
        }
        m_commentText.append(text);
    }
}

// The Comment ends: a run of text just before its end tag is its first child, blanks only or not.
void QgfBuilder::EndComment() {
    m_commentNode->m_comment = std::move(m_commentText);
    m_commentText = std::string();
    m_comment = CommentState::NoChild;
}

bool QgfBuilder::Parse(std::string& bytes, bool releasing) {
    ParserMemory memory;
    t_parserMemory = &memory;
    const XML_Memory_Handling_Suite suite{ParserMalloc, ParserRealloc, ParserFree};
    // UTF-8 whatever the file declares: the program's files are.
    m_parser = XML_ParserCreate_MM("UTF-8", &suite, nullptr);
    if (!m_parser) {
        t_parserMemory = nullptr;
        return false;
    }
    m_bytes = &bytes;
    m_open.clear();
    m_levels.clear();
    m_comment = CommentState::NoChild;
    // A second pass reads the tree the first passed over, in a file the first read whole: the
    // values cut out of it were found well-formed then.
    m_valuesChecked = m_tree == Stage::Deferred;
    if (m_tree == Stage::Deferred)
        m_tree = Stage::Unseen;
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(m_parser, OnText);
    XML_SetCdataSectionHandler(m_parser, OnCdataStart, OnCdataEnd);
    XML_SetCommentHandler(m_parser, OnComment);
    XML_SetProcessingInstructionHandler(m_parser, OnProcessingInstruction);
    // No document type: none is written, and its entities could make a small file a large one.
    XML_SetStartDoctypeDeclHandler(m_parser, OnDoctype);
    // The bytes go to the parser a megabyte at a time, but for the header's texts, which are read
    // here, and are given back once it has them. A tag that has not ended within what it was
    // given is parsed again from its start with the next part, so the parts double while one is
    // unfinished: a tag of any length costs the parser its length twice over at most, not its
    // length for every megabyte.
    constexpr size_t kPart = 1 << 20;
    // From the first "<": XML has nothing before its declaration, and the file is taken as qgf
    // after a byte-order mark and blanks.
    size_t at = bytes.find('<'), released = 0, part = kPart;
    m_start = at;
    m_cutBytes = 0;
    HeaderTextCutter cutter(bytes, at);
    HeaderTextCutter::Cut cut;
    bool cutting = cutter.Next(cut);
    bool ok = true;
    while (ok) {
        const size_t end = cutting ? cut.begin : bytes.size();
        const size_t n = std::min(part, end - at);
        const bool last = !cutting && at + n == bytes.size();
        const XML_Index before = XML_GetCurrentByteIndex(m_parser);
        ok = XML_Parse(m_parser, bytes.data() + at, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) ==
                 XML_STATUS_OK &&
             !m_failed;
        at += n;
        if (!ok || last)
            break;
        if (cutting && at == cut.begin) {
            ok = TakeCut(bytes, cut);
            m_cutBytes += cut.end - cut.begin;
            at = cut.end;
            cutting = cutter.Next(cut);
        }
        // Not while a tree may wait for its header: the second pass reads the bytes again.
        if (releasing && m_header == Stage::Read && m_tree != Stage::Deferred) {
            ReleaseRecordBytes(std::string_view(bytes).substr(released, at - released));
            released = at;
        }
        part = XML_GetCurrentByteIndex(m_parser) == before ? std::min<size_t>(part * 2, 1u << 30) : kPart;
    }
    XML_ParserFree(m_parser);
    m_parser = nullptr;
    t_parserMemory = nullptr;
    return ok && !m_failed && m_header == Stage::Read;
}

}  // namespace

// The file is read as it is parsed, without a document of it: what the parser holds is bounded
// (kMaxQgfParserBytes), and the file's bytes are given back as it passes them.
bool CQueltoDoc::ReadQgfRecord(std::string& bytes) {
    if (!StartsAsQgf(bytes))
        return false;
    if (!QgfWithinReadBounds(bytes)) {
        std::string().swap(bytes);
        return false;
    }
    // A failed read leaves the header as it was, and no tree. Texts that would take more room
    // than a record's texts have fail it too.
    CRecordTextRoom room(kMaxRecordTextBytes);
    const CRecordHeader before = m_header;
    QgfBuilder builder(*this, room);
    // A tree before its header is read in a second pass over the bytes the first kept.
    bool read = builder.Parse(bytes, true);
    if (read && builder.TreeDeferred())
        read = builder.Parse(bytes, true);
    std::string().swap(bytes);
    if (!read || !builder.TreeRead() || room.Passed()) {
        m_header = before;
        m_pRoot->DeleteChildren();
        m_pRoot->m_setupStones.clear();
        m_pRoot->m_comment.clear();
        m_pRoot->m_selectedChild = 0;
        return false;
    }
    m_header.m_sgfFormat = false;
    return true;
}
