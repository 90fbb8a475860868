// The document's records in SGF: the root properties and the game tree, both ways.
#include "QueltoDoc.h"

#include "AsciiText.h"
#include "QueltoSgf.h"
#include "QueltoSgfReader.h"
#include "QueltoSgfWriter.h"
#include "RecordFile.h"
#include "RecordWalk.h"
#include "ReplayBoard.h"
#include "SgfRecordBuilder.h"
#include "TextHelpers.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::string IntText(int value) { return std::to_string(value); }

// What replaying plays: a coloured pass or a coloured move on a point.
bool HasMove(const CQueltoNode& node) {
    return (node.m_colour == 1 || node.m_colour == 2) &&
           ((node.m_moveX == -1 && node.m_moveY == -1) || (node.m_moveX >= 0 && node.m_moveY >= 0));
}

// A text as the reader gives it back from the file, so that the record read back writes the same
// file again: valid UTF-8, as the file names its charset, and without the blanks a value begins
// with, which the reader drops. A text that is so already is not copied.
std::string_view SgfTextAsRead(std::string_view text, std::string& sanitized) {
    while (!text.empty() && IsSgfSpace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (!IsAsciiText(text) && !IsValidUtf8(text)) {
        sanitized = SanitizeUtf8(text);
        text = sanitized;
    }
    return text;
}

// Whether a comment is written: a comment of blanks only reads back as none.
inline bool WritesComment(const CQueltoNode& node) {
    const std::string& comment = node.m_comment;
    return !comment.empty() && std::any_of(comment.begin(), comment.end(),
                                           [](char c) { return !IsSgfSpace(static_cast<unsigned char>(c)); });
}

// A property appended at the end of a node's list, wherever it ends.
class PropertyAppender {
public:
    explicit PropertyAppender(CQueltoSgfNode* node) : m_tail(&node->firstProperty) {
        while (*m_tail)
            m_tail = &(*m_tail)->next;
    }
    void Add(const char* name, std::string value) {
        *m_tail = new CQueltoSgfProperty(name, std::move(value));
        m_tail = &(*m_tail)->next;
    }

private:
    CQueltoSgfProperty** m_tail;
};

// A node's set-up as what replaying it did to the board: the points it emptied (AE), set black (AB)
// and set white (AW), each point once, row by row. A reader applies a node's set-up at once and
// without captures, which takes every reader, ours too, from the board before to the board after;
// the node's own list may name a point several times, and its stones capture in turn.
void AddSetupEffect(PropertyAppender& properties, const CReplayBoard& before, const CReplayBoard& after) {
    std::vector<std::string> changed[3];  // by the colour the point took: empty, white, black
    for (int y = 0; y < after.Size(); ++y)
        for (int x = 0; x < after.Size(); ++x)
            if (after.Colour(x, y) != before.Colour(x, y))
                changed[after.Colour(x, y)].push_back(SgfPointText(x, y));
    const std::pair<int, const char*> kinds[] = {{0, "AE"}, {2, "AB"}, {1, "AW"}};
    for (const auto& [colour, name] : kinds)
        for (std::string& point : changed[colour])
            properties.Add(name, std::move(point));
}

// Whether the SGF of node would be an empty node, played after a parent that leaves board.
bool WritesNothing(const CQueltoNode& node, const CReplayBoard& board) {
    if (HasMove(node) || WritesComment(node))
        return false;
    if (node.m_setupStones.empty())
        return true;
    CReplayBoard after = board;
    after.PlaySetup(node.m_setupStones);
    return after == board;
}

// The first values of the root's size, game and charset, which the rest of the file is read by.
class SgfRootScan final : public CSgfBuilderOf<SgfRootScan, SgfRootScan> {
public:
    // The root only, which is the scan itself: there is nothing to make of it.
    SgfRootScan* AddNode(SgfRootScan* parent, SgfRootScan*) { return parent ? nullptr : this; }
    bool AddValue(SgfRootScan*, std::string_view name, std::string& value) {
        for (int i = 0; i < 3; ++i)
            if (name == kNames[i] && !m_found[i]) {
                m_values[i] = std::move(value);
                m_found[i] = true;
            }
        // Read no further once all are found.
        return !std::all_of(std::begin(m_found), std::end(m_found), [](bool found) { return found; });
    }
    bool Takes(std::string_view name) const override { return name == "SZ" || name == "GM" || name == "CA"; }
    const std::string* Value(std::string_view name) const {
        for (int i = 0; i < 3; ++i)
            if (name == kNames[i] && m_found[i])
                return &m_values[i];
        return nullptr;
    }

private:
    static constexpr std::string_view kNames[3] = {"SZ", "GM", "CA"};
    std::string m_values[3];
    bool m_found[3] = {};
};

// The file's bytes as one record: the reader, the root properties, the tree; not the engine.
// The bytes are read in place and given back as the reader passes them, and the reader builds
// the record as it reads, holding only what the record keeps of the file.
bool ReadSgfRecordBytes(CQueltoDoc& doc, std::string bytes, bool markAsSgf) {
    const bool utf8 = IsValidUtf8(bytes);
    const std::string_view text = SgfTextInPlace(bytes);
    if (text.empty())
        return false;
    SgfRootScan scan;
    CQueltoSgfReader(text).Read(scan);
    // The per-point boards are 19 wide and the engine takes 2 to 19: refuse any other size
    // before anything of the document changes.
    int size = 19;
    const std::string* sz = scan.Value("SZ");
    if (sz)
        ParseLeadingInt(*sz, size);
    if (size < 2 || size > 19)
        return false;
    // Nor is a rectangular board ("19:13"; "19:19" is square) or another game than Go kept.
    if (sz && sz->find(':') != std::string::npos) {
        int rows = -1;
        ParseLeadingInt(sz->substr(sz->find(':') + 1), rows);
        if (rows != size)
            return false;
    }
    int game = 1;
    if (const std::string* gm = scan.Value("GM"); gm && (ParseLeadingInt(*gm, game), game != 1))
        return false;

    // A failed read leaves the header as it was, and no tree.
    const CRecordHeader before = doc.m_header;
    auto refuse = [&] {
        doc.m_header = before;
        doc.m_pRoot->DeleteChildren();
        doc.m_pRoot->m_setupStones.clear();
        doc.m_pRoot->m_comment.clear();
        doc.m_pRoot->m_selectedChild = 0;
        return false;
    };
    // The texts are decoded in the charset decided once for the record (RecordTextCharset), so
    // that a short GB18030 text that happens to be valid UTF-8, or valid in a charset the record
    // names wrongly, is not read in it; and within the room they have together.
    CRecordTextRoom room(kMaxRecordTextBytes);
    if (const std::string* ca = scan.Value("CA"))
        doc.m_header.m_charset = room.Decode(*ca, std::string());
    CRecordTextStream texts(utf8, doc.m_header.m_charset);
    CSgfRecordBuilder builder(doc.m_pRoot, size, true, &texts);
    const bool read = CQueltoSgfReader(text, true).Read(builder);
    std::string().swap(bytes);  // spent: assigning an empty string would keep the buffer
    const std::string charset = texts.Charset();
    if (!read || !builder.Finish(room, charset, texts.Carries()))
        return refuse();

    doc.m_header.m_boardSize = size;
    auto number = [&](const char* id, int& field) {
        if (const std::string* value = builder.RootValue(id))
            ParseLeadingInt(*value, field);
    };
    doc.m_header.m_handicap = 0;
    number("HA", doc.m_header.m_handicap);
    doc.m_header.m_komi = doc.m_header.m_handicap < 1 ? 6.5f : 0.0f;
    if (const std::string* km = builder.RootValue("KM"))
        ParseLeadingFloat(*km, doc.m_header.m_komi);
    const std::pair<const char*, std::string*> names[] = {
        {"PB", &doc.m_header.m_blackName},
        {"BR", &doc.m_header.m_blackRank},
        {"PW", &doc.m_header.m_whiteName},
        {"WR", &doc.m_header.m_whiteRank},
        {"DT", &doc.m_header.m_date},
        {"RE", &doc.m_header.m_result}};
    for (const auto& [id, field] : names)
        if (std::string* value = builder.RootValue(id))
            *field = room.Decode(std::move(*value), charset);
    doc.m_header.m_timeMode = (!doc.m_header.m_blackRank.empty() && doc.m_header.m_blackRank[0] == '+') ||
                             (!doc.m_header.m_whiteRank.empty() && doc.m_header.m_whiteRank[0] == '+')
                         ? 1
                         : 0;
    doc.m_header.m_secondsPerMove = 60;
    number("ZT", doc.m_header.m_secondsPerMove);
    doc.m_header.m_secondsPerMove = ClampRecordSeconds(doc.m_header.m_secondsPerMove);
    // Texts that decoding made longer than a record may hold.
    if (room.Passed())
        return refuse();
    if (markAsSgf)
        doc.m_header.m_sgfFormat = true;
    return true;
}

bool LoadSgfBytes(CQueltoDoc& doc, std::string bytes, bool markAsSgf) {
    if (!ReadSgfRecordBytes(doc, std::move(bytes), markAsSgf))
        return false;
    doc.ReplayToEngine();
    return true;
}

// The root holds the record's properties. Each node's SGF node holds its B or W (nothing for a
// node without a move, which other programs would read as a pass), then its set-up as what
// replaying it does to the board (AddSetupEffect), then its comment, in the order of the walk of
// the record (WalkRecord). FF[4] forbids a move and set-up in one node, and readers disagree on
// their order there: a node that holds both becomes the move's node and below it a node with the
// set-up and the comment, which belongs to the board after the set-up, and the children follow
// that node. A board follows the replay along the tree; what the nodes of a variation change is
// logged, and undone when it closes, so that the next variation starts from the same position.
// The nodes are made one at a time and written as they are made, and no more is held than the
// changes along the deepest path; the writing stops as soon as the file would no longer open.
class SgfTreeWriter {
public:
    SgfTreeWriter(CQueltoSgfWriter& writer, const CRecordHeader& header, const CQueltoNode& root)
        : m_writer(writer), m_header(header), m_root(root), m_board(header.m_boardSize) {}

    bool Node(const CQueltoNode& node) {
        CQueltoSgfNode first;
        if (&node == &m_root) {
            std::string scratch;
            auto text = [&scratch](const std::string& t) { return std::string(SgfTextAsRead(t, scratch)); };
            std::pair<const char*, std::string> properties[] = {
                {"GM", "1"},
                {"FF", "4"},
                {"AP", "Quelto:4.0"},
                {"SZ", IntText(m_header.m_boardSize)},
                {"HA", IntText(m_header.m_handicap)},
                {"KM", FormatOneDecimal(m_header.m_komi)},
                {"CA", "UTF-8"},
                {"PB", text(m_header.m_blackName)},
                {"BR", text(m_header.m_blackRank)},
                {"PW", text(m_header.m_whiteName)},
                {"WR", text(m_header.m_whiteRank)},
                {"ZT", IntText(ClampRecordSeconds(m_header.m_secondsPerMove))},
                {"DT", text(m_header.m_date)},
                {"RE", text(m_header.m_result)},
            };
            PropertyAppender appender(&first);
            for (auto& [id, value] : properties)
                appender.Add(id, std::move(value));
        } else if (HasMove(node)) {
            // A move off the board reads as a pass.
            const bool onBoard = IsPointOnBoard(node.m_moveX, node.m_moveY, m_header.m_boardSize);
            first.firstProperty = new CQueltoSgfProperty(
                node.m_colour == 2 ? "B" : "W", onBoard ? SgfPointText(node.m_moveX, node.m_moveY) : std::string());
        }
        WriteNode(first, node);
        return m_writer.WithinReadBounds();
    }
    // An only child that holds nothing at all would be an empty node, which the reader drops: its
    // children are written in its place, so the file reads back as it was written.
    bool PassesOver(const CQueltoNode& child) const { return WritesNothing(child, m_board); }
    void OpenVariation() {
        m_writer.OpenTree();
        m_variations.push_back(m_log.size());
    }
    void CloseVariation() {
        for (; m_log.size() > m_variations.back(); m_log.pop_back())
            m_board.Put(m_log.back().x, m_log.back().y, m_log.back().colour);
        m_variations.pop_back();
        m_writer.CloseTree();
    }

private:
    // Writes the SGF node, or two, of node, whose first holds what first holds already.
    void WriteNode(CQueltoSgfNode& first, const CQueltoNode& node) {
        const CReplayBoard start = m_board;
        // The move is played after the parent's position, as the document replays it; the root's
        // is not, as no replay plays it.
        const bool movePlayed = &node != &m_root && HasMove(node);
        if (&node != &m_root)
            m_board.PlayMove(node.m_moveX, node.m_moveY, node.m_colour);
        CQueltoSgfNode second;
        CQueltoSgfNode* last = &first;
        if (!node.m_setupStones.empty()) {
            const CReplayBoard before = m_board;
            m_board.PlaySetup(node.m_setupStones);
            if (!(m_board == before)) {
                if (movePlayed)
                    last = &second;
                PropertyAppender properties(last);
                AddSetupEffect(properties, before, m_board);
            }
        }
        m_writer.WriteSgfNode(&first);
        if (last == &second)
            m_writer.WriteSgfNode(&second);
        // The comment is the last node's last property, written from the record's own text.
        if (WritesComment(node)) {
            std::string sanitized;
            m_writer.WriteSgfProperty("C", SgfTextAsRead(node.m_comment, sanitized));
        }
        if (!m_variations.empty())
            m_board.ForEachDifference(start, [&](int x, int y) {
                m_log.push_back({static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                                 static_cast<unsigned char>(start.Colour(x, y))});
            });
    }

    struct Change {
        unsigned char x, y, colour;  // the colour before
    };

    CQueltoSgfWriter& m_writer;
    const CRecordHeader& m_header;
    const CQueltoNode& m_root;
    CReplayBoard m_board;
    std::vector<Change> m_log;
    std::vector<size_t> m_variations;  // of each open variation, the length of the log when it opened
};

}  // namespace

bool CQueltoDoc::SaveSgf(const std::string& path) {
    const std::string bytes = SgfFileBytes();
    return !bytes.empty() && WriteRecordFile(path, bytes);
}

std::string CQueltoDoc::SgfFileBytes() const {
    std::string bytes;
    CRecordSink sink(bytes);
    if (!WriteSgf(sink) || !sink.Finish())
        return std::string();
    return bytes;
}

bool CQueltoDoc::LoadSgf(const std::string& path, bool markAsSgf) {
    std::string bytes;
    if (!ReadRecordFile(path, bytes))
        return false;
    return LoadSgfBytes(*this, std::move(bytes), markAsSgf);
}

bool CQueltoDoc::ReadSgfRecord(std::string bytes, bool markAsSgf) {
    return ReadSgfRecordBytes(*this, std::move(bytes), markAsSgf);
}

// Parsed as the text of a file opened in text mode, without the file: what one string write
// puts into such a file (up to a NUL, LF as CR LF) and what reading it gives back.
bool CQueltoDoc::LoadSgfText(const std::string& text) {
    OnNewDocument();
    return LoadSgfBytes(*this, TextModeRead(TextModeWrite(text.c_str())), false);
}

bool CQueltoDoc::WriteSgf(CRecordSink& out) const {
    CQueltoSgfWriter writer(out);
    SgfTreeWriter tree(writer, m_header, *m_pRoot);
    writer.OpenTree();
    if (!WalkRecord(*m_pRoot, tree))
        return false;
    writer.CloseTree();
    return writer.WithinReadBounds();
}

// The SGF tree's nodes and values handed to the record's builder as the reader hands them, in
// file order, each node's values taken out of the tree as they go, so that the record is not held
// twice; the texts decoded in charset within the room of the record's texts.
void CQueltoDoc::SgfToNode(CQueltoSgfNode* sgfNode, CQueltoNode* node, CRecordTextRoom& texts,
                           const std::string& charset) {
    CSgfRecordBuilder builder(node, m_header.m_boardSize, false, nullptr);
    struct Item {
        CQueltoSgfNode* sgf;
        CQueltoNode* parent;
        CQueltoNode* previous;
    };
    std::vector<Item> pending{{sgfNode, nullptr, nullptr}};
    while (!pending.empty()) {
        const Item item = pending.back();
        pending.pop_back();
        CQueltoNode* made = builder.AddNode(item.parent, item.previous);
        for (CQueltoSgfProperty* p = item.sgf->firstProperty; p; p = p->next)
            builder.AddValue(made, p->name, p->value);
        delete item.sgf->firstProperty;
        item.sgf->firstProperty = nullptr;
        // The node's next sibling after what lies below it.
        if (item.sgf != sgfNode && item.sgf->nextSibling)
            pending.push_back({item.sgf->nextSibling, item.parent, made});
        if (item.sgf->firstChild)
            pending.push_back({item.sgf->firstChild, made, nullptr});
    }
    builder.Finish(texts, charset, true);
}
