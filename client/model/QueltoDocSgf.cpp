// The document's records in SGF: the root properties and the game tree, both ways.
#include "QueltoDoc.h"

#include "QueltoSgf.h"
#include "QueltoSgfReader.h"
#include "QueltoSgfWriter.h"
#include "RecordFile.h"
#include "TextHelpers.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

struct SgfTreeDeleter {
    void operator()(CQueltoSgfNode* node) const { delete node; }
};
using SgfTree = std::unique_ptr<CQueltoSgfNode, SgfTreeDeleter>;

std::string IntText(int value) { return std::to_string(value); }

// What replaying plays: a coloured pass or a coloured move on a point.
bool HasMove(const CQueltoNode& node) {
    return (node.m_colour == 1 || node.m_colour == 2) &&
           ((node.m_moveX == -1 && node.m_moveY == -1) || (node.m_moveX >= 0 && node.m_moveY >= 0));
}

bool IsEmptyNode(const CQueltoNode& node) {
    return !HasMove(node) && node.m_setupStones.empty() && node.m_comment.empty();
}

bool IsUtf8Name(const std::string& charset) {
    static const char name[] = "UTF-8";
    if (charset.size() != 5)
        return false;
    for (size_t i = 0; i < 5; ++i) {
        char c = charset[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i])
            return false;
    }
    return true;
}

// The charset the texts of the record being read are decoded with. A record that does not
// name UTF-8 is in the users' code page, which is UTF-8 itself when the whole record is valid
// UTF-8; deciding once for the record keeps a short GB18030 text that happens to be valid
// UTF-8 from being read as UTF-8.
std::string g_textCharset;

class TextCharsetScope {
public:
    explicit TextCharsetScope(std::string charset) { g_textCharset = std::move(charset); }
    ~TextCharsetScope() { g_textCharset.clear(); }
};

std::string Decode(const std::string& text) { return DecodeRecordText(text, g_textCharset); }

// Compressed point lists ("aa:cc") of set-up stones expand to every point of their rectangle; a
// record whose lists would add more than this many stones is refused instead of filling memory
// (a thousand full boards of set-up stones pass).
constexpr long long kMaxExpandedPoints = 1000000;

bool IsSetupProperty(const std::string& name) { return name == "AB" || name == "AW" || name == "AE"; }

long long ExpandedPointCount(const CQueltoSgfNode* root, int size) {
    long long count = 0;
    std::vector<const CQueltoSgfNode*> pending{root};
    while (!pending.empty()) {
        const CQueltoSgfNode* node = pending.back();
        pending.pop_back();
        for (const CQueltoSgfProperty* p = node->firstProperty; p; p = p->next) {
            int left, top, right, bottom;
            if (IsSetupProperty(p->name) && SgfTextToRectangle(p->value, size, left, top, right, bottom))
                count += static_cast<long long>(right - left + 1) * (bottom - top + 1);
        }
        if (count > kMaxExpandedPoints)
            return count;
        if (node->firstChild)
            pending.push_back(node->firstChild);
        if (node->nextSibling)
            pending.push_back(node->nextSibling);
    }
    return count;
}

// A move in the root node is the game's first move, played after the root's set-up stones: it
// moves into a node of its own between the root and the root's children.
void MoveRootMoveToFirstChild(CQueltoSgfNode* root) {
    CQueltoSgfProperty* moves = nullptr;
    CQueltoSgfProperty** movesTail = &moves;
    for (CQueltoSgfProperty** link = &root->firstProperty; *link;) {
        CQueltoSgfProperty* p = *link;
        if (p->name == "B" || p->name == "W") {
            *link = p->next;
            p->next = nullptr;
            *movesTail = p;
            movesTail = &p->next;
        } else {
            link = &p->next;
        }
    }
    if (!moves)
        return;
    auto* first = new CQueltoSgfNode(root);
    first->firstProperty = moves;
    first->firstChild = root->firstChild;
    for (CQueltoSgfNode* c = first->firstChild; c; c = c->nextSibling)
        c->parent = first;
    root->firstChild = first;
}

// The file's bytes as one record: the reader, the root properties, the tree; not the engine.
bool ReadSgfRecordBytes(CQueltoDoc& doc, const std::string& bytes, bool markAsSgf) {
    SgfTree root(ReadSgfBytes(bytes));
    if (!root)
        return false;
    // The per-point boards are 19 wide and the engine takes 2 to 19: refuse any other size
    // before anything of the document changes.
    int size = 19;
    GetSgfInt(root.get(), "SZ", size);
    if (size < 2 || size > 19)
        return false;
    // Nor is a rectangular board ("19:13"; "19:19" is square) or another game than Go kept.
    if (const std::string* sz = GetSgfText(root.get(), "SZ"); sz && sz->find(':') != std::string::npos) {
        int rows = -1;
        ParseLeadingInt(sz->substr(sz->find(':') + 1), rows);
        if (rows != size)
            return false;
    }
    int game = 1;
    if (GetSgfInt(root.get(), "GM", game) && game != 1)
        return false;
    if (ExpandedPointCount(root.get(), size) > kMaxExpandedPoints)
        return false;
    MoveRootMoveToFirstChild(root.get());

    doc.m_boardSize = size;
    doc.m_handicap = 0;
    GetSgfInt(root.get(), "HA", doc.m_handicap);
    doc.m_komi = doc.m_handicap < 1 ? 6.5f : 0.0f;
    GetSgfKomi(root.get(), doc.m_komi);
    if (const std::string* ca = GetSgfText(root.get(), "CA"))
        doc.m_charset = DecodeSystemCodePage(*ca);
    TextCharsetScope charset(IsUtf8Name(doc.m_charset) || IsValidUtf8(bytes) ? "UTF-8" : doc.m_charset);
    const std::pair<const char*, std::string*> names[] = {
        {"PB", &doc.m_blackName}, {"BR", &doc.m_blackRank}, {"PW", &doc.m_whiteName}, {"WR", &doc.m_whiteRank}};
    for (const auto& [id, field] : names)
        if (const std::string* text = GetSgfText(root.get(), id))
            *field = Decode(*text);
    doc.m_timeMode = (!doc.m_blackRank.empty() && doc.m_blackRank[0] == '+') ||
                             (!doc.m_whiteRank.empty() && doc.m_whiteRank[0] == '+')
                         ? 1
                         : 0;
    doc.m_secondsPerMove = 60;
    GetSgfInt(root.get(), "ZT", doc.m_secondsPerMove);
    doc.m_secondsPerMove = ClampRecordSeconds(doc.m_secondsPerMove);
    if (const std::string* text = GetSgfText(root.get(), "DT"))
        doc.m_date = Decode(*text);
    if (const std::string* text = GetSgfText(root.get(), "RE"))
        doc.m_result = Decode(*text);

    doc.SgfToNode(root.get(), doc.m_pRoot);
    root.reset();
    if (markAsSgf)
        doc.m_sgfFormat = true;
    return true;
}

bool LoadSgfBytes(CQueltoDoc& doc, const std::string& bytes, bool markAsSgf) {
    if (!ReadSgfRecordBytes(doc, bytes, markAsSgf))
        return false;
    doc.ReplayToEngine();
    return true;
}

}  // namespace

bool CQueltoDoc::SaveSgf(const std::string& path) {
    CQueltoSgfNode root;
    const std::pair<const char*, std::string> properties[] = {
        {"GM", "1"},
        {"FF", "4"},
        {"AP", "Quelto:4.0"},
        {"SZ", IntText(m_boardSize)},
        {"HA", IntText(m_handicap)},
        {"KM", FormatOneDecimal(m_komi)},
        {"CA", "UTF-8"},
        {"PB", m_blackName},
        {"BR", m_blackRank},
        {"PW", m_whiteName},
        {"WR", m_whiteRank},
        {"ZT", IntText(m_secondsPerMove)},
        {"DT", m_date},
        {"RE", m_result},
    };
    for (const auto& [id, value] : properties)
        AddSgfProperty(value, id, &root);
    NodeToSgf(&root, m_pRoot);
    return WriteRecordFile(path, TextModeWrite(SgfTreeText(&root)));
}

bool CQueltoDoc::LoadSgf(const std::string& path, bool markAsSgf) {
    std::string bytes;
    if (!ReadRecordFile(path, bytes))
        return false;
    return LoadSgfBytes(*this, bytes, markAsSgf);
}

bool CQueltoDoc::ReadSgfRecord(const std::string& path, bool markAsSgf) {
    std::string bytes;
    if (!ReadRecordFile(path, bytes))
        return false;
    return ReadSgfRecordBytes(*this, bytes, markAsSgf);
}

// Parsed as the text of a file opened in text mode, without the file: what one string write
// puts into such a file (up to a NUL, LF as CR LF) and what reading it gives back.
bool CQueltoDoc::LoadSgfText(const std::string& text) {
    OnNewDocument();
    return LoadSgfBytes(*this, TextModeRead(TextModeWrite(text.c_str())), false);
}

// Each node's SGF node holds its B or W (as AddSgfMove makes it; nothing for a node without a
// move, which other programs would read as a pass), then its set-up stones (AB, AW or AE as
// AddSgfSetup and AddSgfEmpty name them), then its comment; the selected child is written first.
// Iterative, and appending at remembered ends, so neither a long line nor a node with very many
// stones or children costs more than its size.
void CQueltoDoc::NodeToSgf(CQueltoSgfNode* sgfNode, CQueltoNode* node) {
    std::vector<std::pair<CQueltoSgfNode*, CQueltoNode*>> pending{{sgfNode, node}};
    while (!pending.empty()) {
        auto [sgf, doc] = pending.back();
        pending.pop_back();
        CQueltoSgfProperty** tail = &sgf->firstProperty;
        while (*tail)
            tail = &(*tail)->next;
        auto add = [&](const char* name, std::string value) {
            *tail = new CQueltoSgfProperty(name, std::move(value));
            tail = &(*tail)->next;
        };
        for (const CQueltoStoneInfo& stone : doc->m_setupStones)
            add(stone.colour == 0 ? "AE" : stone.colour == 2 ? "AB" : "AW", SgfPointText(stone.x, stone.y));
        if (!doc->m_comment.empty())
            add("C", doc->m_comment);
        CQueltoSgfNode** childLink = &sgf->firstChild;
        while (*childLink)
            childLink = &(*childLink)->nextSibling;
        // An only child that holds nothing at all would be an empty node, which the reader drops:
        // its children are written in its place, so the file reads back as it was written.
        const CQueltoNode* parent = doc;
        while (parent->m_children.size() == 1 && IsEmptyNode(*parent->m_children[0]))
            parent = parent->m_children[0];
        const int n = static_cast<int>(parent->m_children.size());
        const int selected = n > 0 ? ((parent->m_selectedChild % n) + n) % n : 0;
        for (int k = 0; k < n; ++k) {
            CQueltoNode* child = parent->m_children[(selected + k) % n];
            auto* sgfChild = new CQueltoSgfNode(sgf);
            *childLink = sgfChild;
            childLink = &sgfChild->nextSibling;
            if (HasMove(*child))
                sgfChild->firstProperty = new CQueltoSgfProperty(child->m_colour == 2 ? "B" : "W",
                                                                 SgfPointText(child->m_moveX, child->m_moveY));
            pending.emplace_back(sgfChild, child);
        }
    }
}

// Children first, then the node's own properties. An empty node standing alone below its
// parent (";;" in a line) is dropped by itself; the nodes below it take its place.
void CQueltoDoc::SgfToNode(CQueltoSgfNode* sgfNode, CQueltoNode* node) {
    std::vector<std::pair<CQueltoSgfNode*, CQueltoNode*>> pending{{sgfNode, node}};
    while (!pending.empty()) {
        auto [sgf, doc] = pending.back();
        pending.pop_back();
        CQueltoSgfNode* first = sgf->firstChild;
        while (first && !first->firstProperty && !first->nextSibling)
            first = first->firstChild;
        for (CQueltoSgfNode* c = first; c; c = c->nextSibling) {
            auto* child = new CQueltoNode(doc);
            doc->m_children.push_back(child);
            pending.emplace_back(c, child);
        }
        doc->m_selectedChild = 0;
        for (const CQueltoSgfProperty* p = sgf->firstProperty; p; p = p->next) {
            const std::string& id = p->name;
            int x, y;
            if (id == "B" || id == "W") {
                SgfTextToPoint(p->value, m_boardSize, x, y);
                doc->m_moveX = x;
                doc->m_moveY = y;
                doc->m_colour = id == "B" ? 2 : 1;
            } else if (IsSetupProperty(id)) {
                const int colour = id == "AB" ? 2 : id == "AW" ? 1 : 0;
                int left, top, right, bottom;
                if (SgfTextToRectangle(p->value, m_boardSize, left, top, right, bottom)) {
                    for (y = top; y <= bottom; ++y)
                        for (x = left; x <= right; ++x)
                            doc->m_setupStones.push_back({x, y, colour});
                } else {
                    SgfTextToPoint(p->value, m_boardSize, x, y);
                    doc->m_setupStones.push_back({x, y, colour});
                }
            } else if (id == "C") {
                doc->m_comment = Decode(p->value);
            }
        }
    }
}
