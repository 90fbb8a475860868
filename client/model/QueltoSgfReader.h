// Reads the first SGF game tree of a record into a CQueltoSgfNode tree.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "QueltoSgf.h"
#include "RecordFile.h"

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
    // (ReleaseRecordBytes) once the reader has passed it, so that a file is not held beside the
    // tree made of it.
    explicit CQueltoSgfReader(std::string_view text, bool releasePassed = false)
        : m_text(text), m_releasePassed(releasePassed) {}

    // The first node of the record's first game tree (owned by the caller), or
    // null: no "(" after white space, a game tree without a node ("((", "()"),
    // or more nodes, values or set-up values (AB, AW, AE) than a record may
    // hold (kMaxRecordNodes, kMaxSgfValues, kMaxRecordSetupStones).
    CQueltoSgfNode* Read();

    // One game tree under parent: its first node, or null when the current
    // character is not "(" or the tree was refused (check Refused()).
    CQueltoSgfNode* ReadSgfTree(CQueltoSgfNode* parent);
    // One node: reads properties up to the first character that cannot start one.
    CQueltoSgfNode* ReadSgfNode(CQueltoSgfNode* parent);

    bool Refused() const { return m_refused; }

private:
    int Get() { return m_pos < m_text.size() ? static_cast<unsigned char>(m_text[m_pos++]) : -1; }
    void NextNonSpace();
    // A node sequence under parent; null when there is none.
    CQueltoSgfNode* ReadSequence(CQueltoSgfNode* parent, CQueltoSgfNode*& last);
    bool ReadValue(std::string& value);
    void ReleasePassed();

    std::string_view m_text;
    bool m_releasePassed;
    size_t m_released = 0;  // what of the text has been given back
    size_t m_pos = 0;
    int m_current = -1;
    bool m_refused = false;
    long long m_nodes = 0;
    long long m_values = 0;
    long long m_setupValues = 0;
};

bool IsSgfSpace(int c);

// Whether bytes start as an SGF record: a game tree's "(" where the readers below look for it.
bool StartsAsSgf(std::string_view bytes);
// The whole record from raw file bytes: a UTF-8 byte-order mark and the
// escape sequences of a charset before the game tree are skipped, the rest
// read in text mode. Null when there is no game tree.
CQueltoSgfNode* ReadSgfBytes(std::string_view bytes);
// The same, turning the bytes into the text in place rather than copying a
// whole file (CR LF becomes LF; what comes before the tree stays), and
// spending them: what the reader has passed reads as zeros afterwards.
CQueltoSgfNode* ReadSgfBytesInPlace(std::string& bytes);
// Whether the reader takes a tree as large as this one: its nodes, its values
// and its set-up values, one a property, within the bounds past which Read()
// refuses a record.
bool SgfTreeWithinReadBounds(const CQueltoSgfNode* root);
// Reads the whole open file and closes it.
CQueltoSgfNode* ReadSgfFile(FILE* file);
