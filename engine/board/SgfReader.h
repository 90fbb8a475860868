// Reads one SGF game tree from a stream into an SgfNode tree. The reader never
// reports errors: text that does not fit ends a node or tree where it stands.
#pragma once

#include <iosfwd>

#include "board/SgfTree.h"

class SgfReader {
public:
    // Variations nested deeper than this refuse the whole record, so a hostile
    // file cannot exhaust the stack.
    static constexpr int kMaxDepth = 1000;

    explicit SgfReader(std::istream* in) : m_in(in) {}

    // The root of one game tree (owned by the caller, free it with
    // DeleteSgfNode or an SgfTree), or null: stream already bad, no "(" after
    // white space, no node before the first variation, or nesting too deep.
    SgfNode* Parse();

    // Next character that is not white space; 0 at the end, on a failed read,
    // on a NUL character, or once the record has been refused.
    char SkipSpace();
    // One character, 0 when the stream has failed.
    char ReadChar();

    SgfNode* ReadTree(SgfNode* parent);
    SgfNode* ReadNode(SgfNode* parent);

private:
    std::istream* m_in;
    char m_current = 0;
    int m_depth = 0;          // game trees open at the moment
    bool m_refused = false;   // nesting cap hit: the whole record is dropped
};
