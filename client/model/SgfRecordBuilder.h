// What a record keeps of an SGF file, made as the reader reads it: the file's nodes become the
// record's nodes at once, and of their values only what the record keeps is held (a node's move,
// its set-up stones, its comment, the root's header), so that a file costs what the record makes
// of it and not a tree of every value besides.
#pragma once

#include "QueltoSgfReader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CQueltoNode;
class CRecordTextRoom;
class CRecordTextStream;

class CSgfRecordBuilder final : public CSgfBuilderOf<CSgfRecordBuilder, CQueltoNode> {
public:
    // The file's first node becomes top, a node without children yet, and the others its
    // descendants; points are read on a board of size. fileRoot: the first node is the record's
    // root, whose header values are kept (the first of each name) and whose move, as a file may
    // have one there, becomes a node of its own between it and its children. texts, when given,
    // is passed every value in file order (the record's charset, and what carries from text to
    // text in it).
    CSgfRecordBuilder(CQueltoNode* top, int size, bool fileRoot, CRecordTextStream* texts);
    ~CSgfRecordBuilder() override;
    CSgfRecordBuilder(const CSgfRecordBuilder&) = delete;
    CSgfRecordBuilder& operator=(const CSgfRecordBuilder&) = delete;

    CQueltoNode* AddNode(CQueltoNode* parent, CQueltoNode* previous);
    // False past the set-up stones a record may hold (a compressed list counts every point).
    bool AddValue(CQueltoNode* node, std::string_view name, std::string& value);

    // Once the file is read: takes off what was put in front of the texts when carried is false,
    // drops the empty nodes that stand alone below their parents (";;" in a line), and decodes the
    // comments in charset within texts. False when the record holds more nodes than it may (its
    // root's move counted) or its texts passed their room.
    bool Finish(CRecordTextRoom& texts, const std::string& charset, bool carried);
    // The first value of one of the root's header properties (GM, SZ, HA, KM, CA, PB, BR, PW, WR,
    // ZT, DT, RE), as read, given away; null when the root has none.
    std::string* RootValue(std::string_view name);

private:
    CQueltoNode* NewChild(CQueltoNode* parent);
    void SpliceEmptyNodes();

    CQueltoNode* m_top;
    int m_size;
    bool m_fileRoot;
    CRecordTextStream* m_texts;
    long long m_nodes = 0;
    long long m_setupStones = 0;
    // The root's move, which goes to a node of its own once the root's first child comes.
    bool m_rootMoved = false;
    int m_rootMoveX = -2, m_rootMoveY = -2, m_rootColour = 0;
    CQueltoNode* m_rootMoveNode = nullptr;
    // The header's first values, by the names RootValue takes.
    static constexpr size_t kHeaderNames = 12;
    std::string m_header[kHeaderNames];
    bool m_headerRead[kHeaderNames] = {};
    // Nodes that hold no value yet: a node of the file without properties.
    std::vector<CQueltoNode*> m_empty;
    // The texts something was put in front of, and how much.
    std::vector<std::pair<std::string*, size_t>> m_fronts;
};
