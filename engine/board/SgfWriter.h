// Prints an SgfNode tree as SGF text, breaking lines before column 76.
#pragma once

#include <iosfwd>
#include <string_view>

#include "board/SgfTree.h"

class SgfWriter {
public:
    static constexpr int kLineWidth = 76;

    explicit SgfWriter(std::ostream* out) : m_out(out) {}

    // False when the stream is not good (or there is no root); otherwise the
    // whole tree from column 0, true.
    bool Write(SgfNode* root);

    // A line of play stays inside one pair of parentheses; every branch opens
    // its own. Walks the tree without recursion.
    void WriteTree(SgfNode* node);
    // One node; properties with the same identifier are merged into one.
    void WriteNode(SgfNode* node);
    // "[", "\" and "]" get a backslash.
    void WriteEscaped(std::string_view text);

    void PutChar(char c);
    // A line break when column + length reaches the line width.
    void BreakLineIfNeeded(int length);

private:
    void NewLine();

    std::ostream* m_out;
    int m_column = 0;  // characters since the last line break
};
