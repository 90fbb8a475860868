// Reads the first SGF game tree of a record, handing its nodes and values to a builder: the
// program's small SGF tree (CQueltoSgfNode), or whatever else a caller makes of them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "QueltoSgf.h"
#include "RecordFile.h"

// What the reader makes of the nodes and values it reads, in file order: each node, then each of
// its values, then the nodes after it. A builder derives from CSgfBuilderOf, which gives it its
// own nodes and takes only those back.
class CSgfBuilder {
public:
    // A node as the reader holds it: made by one builder, and handed back only to that builder.
    // Only CSgfBuilderOf turns a builder's own nodes into these and back, so that a builder
    // cannot give the reader a node of another kind than its own. A number rather than a class:
    // the compiler passes a builder's node on to the reader by a jump, where a class returned
    // would cost a call of its own for every node.
    enum class Node : std::uintptr_t { kNone = 0 };

    virtual ~CSgfBuilder() = default;
    // Whether the builder is given the values of a property of that name at all: those of any other
    // are passed over unread (and counted).
    virtual bool Takes(std::string_view) const { return true; }

private:
    friend class CQueltoSgfReader;
    template <class, class>
    friend class CSgfBuilderOf;
    CSgfBuilder() = default;
    // The reader's calls, which CSgfBuilderOf passes on to its builder's own nodes.
    virtual Node NodeRead(Node parent, Node previous) = 0;
    virtual bool ValueRead(Node node, std::string_view name, std::string& value) = 0;
};

// The base of a builder whose nodes are Made: Builder (the class deriving from it) defines
//   Made* AddNode(Made* parent, Made* previous);
// a node below parent (null for the record's first node), after previous, the child of parent
// made before it (null for its first child); null refuses the record; and
//   bool AddValue(Made* node, std::string_view name, std::string& value);
// one value of node's property name, as read: the builder may take it (the reader then starts
// the next value afresh); false refuses the record. The reader hands back only nodes Builder made.
template <class Builder, class Made>
class CSgfBuilderOf : public CSgfBuilder {
private:
    friend Builder;
    CSgfBuilderOf() = default;
    static Made* Opened(Node node) { return reinterpret_cast<Made*>(node); }
    Node NodeRead(Node parent, Node previous) final {
        Made* made = static_cast<Builder*>(this)->AddNode(Opened(parent), Opened(previous));
        return static_cast<Node>(reinterpret_cast<std::uintptr_t>(made));
    }
    bool ValueRead(Node node, std::string_view name, std::string& value) final {
        return static_cast<Builder*>(this)->AddValue(Opened(node), name, value);
    }
};

class CQueltoSgfReader {
public:
    // Longest identifier kept; the rest of a longer one is read and dropped.
    // Every property the program reads is named by one or two letters, and
    // the long names of old files ("AddBlack") fit. A name this short is held
    // within its property, so a value costs the same however long its
    // identifier, and one identifier may have a great many values.
    // Values are kept whole and variations nest to any depth: what the writer
    // writes reads back, within the size of a record file.
    static constexpr size_t kMaxIdentifier = 15;
    static_assert(std::string().capacity() >= kMaxIdentifier);

    // text: the record as a file opened in text mode reads it (CR LF already a
    // line break), after any byte-order mark.
    // releasePassed: the text is spent as it is read, its memory given back to the system
    // (ReleaseRecordBytes) once the reader has passed it, so that a file is not held beside
    // what is made of it.
    explicit CQueltoSgfReader(std::string_view text, bool releasePassed = false)
        : m_text(text), m_releasePassed(releasePassed) {}

    // The first node of the record's first game tree (owned by the caller), or
    // null: no "(" after white space, a game tree without a node ("((", "()"),
    // or more nodes, values or set-up values (AB, AW, AE) than a record may
    // hold (kMaxRecordNodes, kMaxSgfValues, kMaxRecordSetupStones).
    CQueltoSgfNode* Read();
    // The same into builder; false where Read() answers null, or the builder refused the record.
    // Every value is counted for the bounds, whatever the builder keeps of it.
    bool Read(CSgfBuilder& builder);

    bool Refused() const { return m_refused; }

private:
    using Node = CSgfBuilder::Node;

    int Get() { return m_pos < m_text.size() ? static_cast<unsigned char>(m_text[m_pos++]) : -1; }
    void NextNonSpace();
    // One game tree under parent: whether one was read (the current character was "(" and the
    // tree was not refused).
    bool ReadSgfTree(Node parent);
    // One node: reads properties up to the first character that cannot start one. Null when
    // the node was refused.
    Node ReadSgfNode(Node parent, Node previous);
    // A node sequence under parent, after previous; false when there is none. first and last:
    // its first and last node.
    bool ReadSequence(Node parent, Node previous, Node& first, Node& last);
    // One value, after its "[": into value, or passed over when value is null. False at the end
    // of the text.
    bool ReadValue(std::string* value);
    void ReleasePassed();

    // What is passed at a time, as a run of a value's text and as what is given back.
    static constexpr size_t kPassStep = 4 << 20;

    std::string_view m_text;
    bool m_releasePassed;
    CSgfBuilder* m_builder = nullptr;
    size_t m_released = 0;  // what of the text has been given back
    size_t m_pos = 0;
    // Where the next "]" and backslash are, once looked for: a value is taken in runs between them.
    size_t m_bracket = 0;
    size_t m_backslash = 0;
    int m_current = -1;
    bool m_refused = false;
    long long m_nodes = 0;
    long long m_values = 0;
    long long m_setupValues = 0;
};

bool IsSgfSpace(int c);

// Whether bytes start as an SGF record: a game tree's "(" where the readers below look for it.
bool StartsAsSgf(std::string_view bytes);
// Whether bytes are all of them what may come before an SGF game tree (the last perhaps cut
// short), so that what follows them decides whether the file starts as a record.
bool SgfStartUndecided(std::string_view bytes);
// The whole record from raw file bytes: a UTF-8 byte-order mark and the
// escape sequences of a charset before the game tree are skipped, the rest
// read in text mode. Null when there is no game tree.
CQueltoSgfNode* ReadSgfBytes(std::string_view bytes);
// The same, turning the bytes into the text in place rather than copying a
// whole file (CR LF becomes LF; what comes before the tree stays), and
// spending them: what the reader has passed reads as zeros afterwards.
CQueltoSgfNode* ReadSgfBytesInPlace(std::string& bytes);
// The record's text within raw file bytes, which are turned into text in place (CR LF becomes
// LF): from the game tree's "(" on; empty when there is no game tree.
std::string_view SgfTextInPlace(std::string& bytes);
// Reads the whole open file and closes it.
CQueltoSgfNode* ReadSgfFile(FILE* file);
