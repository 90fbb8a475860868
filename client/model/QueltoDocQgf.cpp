// The document's records in the program's own XML format, qgf.
#include "QueltoDoc.h"

#include "AsciiText.h"
#include "QueltoSgf.h"
#include "RecordFile.h"
#include "RecordWalk.h"
#include "TextHelpers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// Only elements make up the format: text and comments between them are passed over.
pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

pugi::xml_node FirstElement(pugi::xml_node parent) { return NextElement(parent.first_child()); }

// The first child element of that exact name.
pugi::xml_node FirstElement(pugi::xml_node parent, const char* name) {
    for (pugi::xml_node e = FirstElement(parent); e; e = NextElement(e.next_sibling()))
        if (std::strcmp(e.name(), name) == 0)
            return e;
    return pugi::xml_node();
}

// Takes node out of its document with everything in it, the innermost first, so that no nesting
// reaches the call stack: what has been read gives its memory to what the record builds of it.
void RemoveNode(pugi::xml_node node) {
    pugi::xml_node n = node;
    for (;;) {
        while (n.first_child())
            n = n.first_child();
        if (n == node)
            break;
        pugi::xml_node parent = n.parent();
        parent.remove_child(n);
        n = parent;
    }
    node.parent().remove_child(node);
}

// Takes everything out of the document but keep and what holds it.
void KeepOnly(pugi::xml_node keep) {
    for (pugi::xml_node n = keep; n.parent(); n = n.parent()) {
        pugi::xml_node parent = n.parent();
        for (pugi::xml_node other = parent.first_child(); other;) {
            const pugi::xml_node next = other.next_sibling();
            if (other != n)
                RemoveNode(other);
            other = next;
        }
    }
}

// A text of the file, parsed in place, as the record holds it: valid UTF-8, within the room of
// the record's texts. The file's bytes that held it are given back as it is taken, so that a
// long text is not held twice.
std::string TakeText(const char* text, CRecordTextRoom& texts) { return texts.Sanitize(text, ReleaseRecordBytes); }

// An attribute's text (TakeText); empty when the element or the attribute is missing.
std::string GetAttributeText(pugi::xml_node element, const char* name, CRecordTextRoom& texts) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? TakeText(attribute.value(), texts) : std::string();
}

std::string IntText(int value) { return std::to_string(value); }

// "%d" of an attribute: a missing or unreadable value leaves target as it was.
void ReadIntAttribute(pugi::xml_node element, const char* name, int& target) {
    if (const pugi::xml_attribute attribute = element.attribute(name))
        ParseLeadingInt(attribute.value(), target);
}

bool NameIs(pugi::xml_node element, const char* name) { return strcasecmp(element.name(), name) == 0; }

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

// Only a file that is XML from its first character on (after an optional byte-order mark and
// blanks) is tried as qgf: the parser passes over text before the first element, so an SGF
// record quoting qgf in a comment would otherwise read as an empty game.
bool StartsAsXml(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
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
    add("MaxTime", {{"value", IntText(m_header.m_secondsPerMove)}});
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

// The parser keeps a comment of blanks only (the single text of its element) and reads
// attributes as written, line breaks included. It parses without recursion, however deep the
// branches nest, and within the file's own bytes, which its texts point into.
bool CQueltoDoc::ReadQgfRecord(std::string& bytes) {
    if (!StartsAsXml(bytes))
        return false;
    if (!QgfWithinReadBounds(bytes))
        return false;
    pugi::xml_document xml;
    constexpr unsigned kParse = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_comments |
                                pugi::parse_ws_pcdata_single;
    if (!xml.load_buffer_inplace(bytes.data(), bytes.size(), kParse, pugi::encoding_utf8))
        return false;
    const pugi::xml_node game = FirstElement(xml);
    if (!game)
        return false;
    // A failed read leaves the header as it was. Texts that would take more room than a record's
    // texts have fail it too.
    CRecordTextRoom texts(kMaxRecordTextBytes);
    const CRecordHeader before = m_header;
    if (!ReadQgfHeader(game, texts) || !ReadQgfTree(game, texts) || texts.Passed()) {
        m_header = before;
        return false;
    }
    m_header.m_sgfFormat = false;
    return true;
}

bool CQueltoDoc::ReadQgfHeader(pugi::xml_node game, CRecordTextRoom& texts) {
    const pugi::xml_node header = FirstElement(game, "Header");
    if (!header)
        return false;
    m_header.m_handicap = 0;
    m_header.m_boardSize = 19;
    ReadIntAttribute(FirstElement(header, "BoardSize"), "value", m_header.m_boardSize);
    // The per-point boards are 19 wide and the engine takes 2 to 19.
    if (m_header.m_boardSize < 2 || m_header.m_boardSize > 19)
        return false;
    ReadIntAttribute(FirstElement(header, "Handicap"), "value", m_header.m_handicap);
    m_header.m_komi = m_header.m_handicap < 1 ? 6.5f : 0.0f;
    if (const pugi::xml_attribute komi = FirstElement(header, "Komi").attribute("value"))
        ParseLeadingFloat(komi.value(), m_header.m_komi);
    const pugi::xml_node white = FirstElement(header, "WhitePlayer");
    const pugi::xml_node black = FirstElement(header, "BlackPlayer");
    m_header.m_whiteName = GetAttributeText(white, "name", texts);
    m_header.m_whiteRank = GetAttributeText(white, "rank", texts);
    m_header.m_blackName = GetAttributeText(black, "name", texts);
    m_header.m_blackRank = GetAttributeText(black, "rank", texts);
    m_header.m_timeMode = (!m_header.m_blackRank.empty() && m_header.m_blackRank[0] == '+') ||
                          (!m_header.m_whiteRank.empty() && m_header.m_whiteRank[0] == '+');
    if (const pugi::xml_node maxTime = FirstElement(header, "MaxTime")) {
        ReadIntAttribute(maxTime, "value", m_header.m_secondsPerMove);
        m_header.m_secondsPerMove = ClampRecordSeconds(m_header.m_secondsPerMove);
    }
    // A clock with a negative or absurd value is read as no clock at all: resumed, it would
    // lose the game on time at once.
    if (const pugi::xml_node timer = FirstElement(header, "Timer")) {
        int use = 0, time = 0, byo = 0, num = 0;
        ReadIntAttribute(timer, "use", use);
        ReadIntAttribute(timer, "time", time);
        ReadIntAttribute(timer, "byo", byo);
        ReadIntAttribute(timer, "num", num);
        if (ClockValuesInRange(time, byo, num)) {
            m_header.m_clockOn = use != 0;
            m_header.m_mainTime = time;
            m_header.m_byoyomiPeriod = byo;
            m_header.m_byoyomiPeriods = num;
        }
    }
    m_header.m_date = GetAttributeText(FirstElement(header, "Date"), "value", texts);
    m_header.m_result = GetAttributeText(FirstElement(header, "Result"), "value", texts);
    return true;
}

bool CQueltoDoc::ReadQgfTree(pugi::xml_node game, CRecordTextRoom& texts) {
    const pugi::xml_node tree = FirstElement(game, "Tree");
    if (!tree)
        return false;
    KeepOnly(tree);
    ReadQgfNodes(tree, m_pRoot, texts);
    return true;
}

// Rebuilds the tree WriteQgf writes. Each open "Branch" is a level of an explicit stack, so a
// record nested however deep is read without recursion. A move off the board reads as a pass,
// as in SGF, and a set-up point off the board (or a pass) is left out; an empty "move" is a node
// without a move. What the container holds is taken out of the document as it is read.
void CQueltoDoc::ReadQgfNodes(pugi::xml_node container, CQueltoNode* node, CRecordTextRoom& texts) {
    struct Level {
        pugi::xml_node next;   // what this container holds next
        CQueltoNode* current;  // the node what follows belongs to
        CQueltoNode* owner;    // the node this branch is a child of; null for the outer container
        pugi::xml_node branch; // the branch; null for the outer container
    };
    auto readPoint = [&](const char* text, int& x, int& y) {
        TextToMove(text, m_header.m_boardSize, x, y);
        if (!IsOnBoard(x, y))
            x = y = -1;
    };
    std::vector<Level> levels{{container.first_child(), node, nullptr, pugi::xml_node()}};
    while (!levels.empty()) {
        Level& level = levels.back();
        const pugi::xml_node e = level.next;
        if (!e) {
            if (level.owner)
                level.owner->m_selectedChild = 0;
            if (level.branch)
                RemoveNode(level.branch);
            levels.pop_back();
            continue;
        }
        level.next = e.next_sibling();
        if (e.type() != pugi::node_element || NameIs(e, "Branch")) {
            if (e.type() != pugi::node_element)
                RemoveNode(e);
            else
                levels.push_back({e.first_child(), level.current, level.current, e});
            continue;
        }
        CQueltoNode* current = level.current;
        const bool black = NameIs(e, "Black");
        if (black || NameIs(e, "White")) {
            auto* child = new CQueltoNode(current);
            current->m_children.push_back(child);
            current->m_selectedChild = static_cast<int>(current->m_children.size()) - 1;
            const pugi::xml_attribute move = e.attribute("move");
            if (move && !*move.value()) {
                child->m_colour = 0;
            } else {
                if (move)
                    readPoint(move.value(), child->m_moveX, child->m_moveY);
                else
                    child->m_moveX = child->m_moveY = -1;
                child->m_colour = black ? 2 : 1;
            }
            child->m_time = 0;
            ReadIntAttribute(e, "time", child->m_time);
            child->m_time = ClampRecordSeconds(child->m_time);
            child->m_eval = -1;
            ReadIntAttribute(e, "eval", child->m_eval);
            level.current = child;
        } else if (NameIs(e, "AddBlack") || NameIs(e, "AddWhite") || NameIs(e, "AddEmpty")) {
            CQueltoStoneInfo stone;
            readPoint(e.attribute("point").value(), stone.x, stone.y);
            stone.colour = NameIs(e, "AddBlack") ? 2 : NameIs(e, "AddWhite") ? 1 : 0;
            if (IsOnBoard(stone.x, stone.y))
                current->m_setupStones.push_back(stone);
        } else if (NameIs(e, "Comment")) {
            const pugi::xml_node first = e.first_child();
            const bool text = first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
            current->m_comment = text ? TakeText(first.value(), texts) : std::string();
        }
        RemoveNode(e);
    }
}
