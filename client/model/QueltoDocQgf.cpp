// The document's records in the program's own XML format, qgf.
#include "QueltoDoc.h"

#include "QueltoSgf.h"
#include "RecordFile.h"
#include "TextHelpers.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <utility>
#include <vector>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

// An attribute's text; empty when the element or the attribute is missing.
std::string GetAttributeText(const XMLElement* element, const char* name) {
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? SanitizeUtf8(value) : std::string();
}

std::string IntText(int value) { return std::to_string(value); }

// "%d" of an attribute: a missing or unreadable value leaves target as it was.
void ReadIntAttribute(const XMLElement* element, const char* name, int& target) {
    if (const char* value = element ? element->Attribute(name) : nullptr)
        ParseLeadingInt(value, target);
}

bool NameIs(const XMLElement* element, const char* name) { return strcasecmp(element->Name(), name) == 0; }

// Line breaks of a comment as "\n" only: the file's CR LF reads back as "\n", so a CR kept in
// the text would come back as a second line break.
std::string CommentText(const std::string& comment) {
    std::string text;
    text.reserve(comment.size());
    for (size_t i = 0; i < comment.size(); ++i) {
        if (comment[i] == '\r' && i + 1 < comment.size() && comment[i + 1] == '\n')
            continue;
        text += comment[i];
    }
    return text;
}

// The header fields a failed read must not leave changed.
struct HeaderFields {
    int boardSize, handicap, secondsPerMove, timeMode, mainTime, byoyomiPeriod, byoyomiPeriods;
    float komi;
    bool clockOn;
    std::string blackName, whiteName, blackRank, whiteRank, date, result;

    explicit HeaderFields(const CQueltoDoc& d)
        : boardSize(d.m_boardSize), handicap(d.m_handicap), secondsPerMove(d.m_secondsPerMove),
          timeMode(d.m_timeMode), mainTime(d.m_mainTime), byoyomiPeriod(d.m_byoyomiPeriod),
          byoyomiPeriods(d.m_byoyomiPeriods), komi(d.m_komi), clockOn(d.m_clockOn), blackName(d.m_blackName),
          whiteName(d.m_whiteName), blackRank(d.m_blackRank), whiteRank(d.m_whiteRank), date(d.m_date),
          result(d.m_result) {}

    void Restore(CQueltoDoc& d) const {
        d.m_boardSize = boardSize;
        d.m_handicap = handicap;
        d.m_secondsPerMove = secondsPerMove;
        d.m_timeMode = timeMode;
        d.m_mainTime = mainTime;
        d.m_byoyomiPeriod = byoyomiPeriod;
        d.m_byoyomiPeriods = byoyomiPeriods;
        d.m_komi = komi;
        d.m_clockOn = clockOn;
        d.m_blackName = blackName;
        d.m_whiteName = whiteName;
        d.m_blackRank = blackRank;
        d.m_whiteRank = whiteRank;
        d.m_date = date;
        d.m_result = result;
    }
};

// How many "Branch" elements the tree below node nests at most.
int BranchNesting(const CQueltoNode* node) {
    int deepest = 0;
    std::vector<std::pair<const CQueltoNode*, int>> pending{{node, 0}};
    while (!pending.empty()) {
        auto [n, depth] = pending.back();
        pending.pop_back();
        while (n->m_children.size() == 1)
            n = n->m_children[0];
        if (n->m_children.size() > 1) {
            ++depth;
            for (const CQueltoNode* child : n->m_children)
                pending.emplace_back(child, depth);
        }
        if (depth > deepest)
            deepest = depth;
    }
    return deepest;
}

}  // namespace

// The XML reader refuses elements nested deeper than its limit (Game, Tree and the branches
// inside): a record that could not be read back is not written.
constexpr int kMaxQgfBranchNesting = TINYXML2_MAX_ELEMENT_DEPTH - 4;

bool CQueltoDoc::SaveQgf(const std::string& path) {
    if (BranchNesting(m_pRoot) > kMaxQgfBranchNesting)
        return false;
    XMLDocument xml;
    xml.InsertEndChild(xml.NewDeclaration("xml version=\"1.0\""));
    XMLElement* game = xml.NewElement("Game");
    xml.InsertEndChild(game);
    game->InsertEndChild(WriteQgfHeader(xml));
    game->InsertEndChild(WriteQgfTree(xml));
    tinyxml2::XMLPrinter printer;
    xml.Print(&printer);
    return WriteRecordFile(path, TextModeWrite(std::string_view(printer.CStr(), printer.CStrSize() - 1)));
}

XMLElement* CQueltoDoc::WriteQgfHeader(XMLDocument& xml) {
    XMLElement* header = xml.NewElement("Header");
    auto add = [&](const char* name, std::initializer_list<std::pair<const char*, std::string>> attributes) {
        XMLElement* e = xml.NewElement(name);
        for (const auto& [key, value] : attributes)
            e->SetAttribute(key, value.c_str());
        header->InsertEndChild(e);
    };
    char komi[64];
    std::snprintf(komi, sizeof komi, "%.1f", m_komi);
    add("Application", {{"name", "Quelto"}, {"version", "4.0"}});
    add("BoardSize", {{"value", IntText(m_boardSize)}});
    add("Handicap", {{"value", IntText(m_handicap)}});
    add("Komi", {{"value", komi}});
    add("WhitePlayer", {{"name", m_whiteName}, {"rank", m_whiteRank}});
    add("BlackPlayer", {{"name", m_blackName}, {"rank", m_blackRank}});
    add("MaxTime", {{"value", IntText(m_secondsPerMove)}});
    add("Timer", {{"use", IntText(m_clockOn ? 1 : 0)},
                  {"time", IntText(m_mainTime)},
                  {"byo", IntText(m_byoyomiPeriod)},
                  {"num", IntText(m_byoyomiPeriods)}});
    add("Date", {{"value", m_date}});
    add("Result", {{"value", m_result}});
    return header;
}

XMLElement* CQueltoDoc::WriteQgfTree(XMLDocument& xml) {
    XMLElement* tree = xml.NewElement("Tree");
    WriteQgfNode(tree, m_pRoot);
    return tree;
}

// A line without variations stays flat in its container; each child of a node with several
// gets a "Branch". The branches are made in order here and filled from a list of pending
// containers, so the length of a record never reaches the call stack.
void CQueltoDoc::WriteQgfNode(XMLElement* container, CQueltoNode* node) {
    XMLDocument& xml = *container->GetDocument();
    auto moveElement = [&](const CQueltoNode* child) {
        XMLElement* e = xml.NewElement(child->m_colour == 2 ? "Black" : "White");
        e->SetAttribute("move", MoveToText(m_boardSize, child->m_moveX, child->m_moveY).c_str());
        if (child->m_time > 0)
            e->SetAttribute("time", IntText(child->m_time).c_str());
        if (child->m_eval >= 0)
            e->SetAttribute("eval", IntText(child->m_eval).c_str());
        return e;
    };
    std::vector<std::pair<XMLElement*, CQueltoNode*>> pending{{container, node}};
    while (!pending.empty()) {
        auto [into, n] = pending.back();
        pending.pop_back();
        for (;;) {
            for (const CQueltoStoneInfo& stone : n->m_setupStones) {
                XMLElement* e = xml.NewElement(stone.colour == 2 ? "AddBlack" : stone.colour == 1 ? "AddWhite" : "AddEmpty");
                e->SetAttribute("point", MoveToText(m_boardSize, stone.x, stone.y).c_str());
                into->InsertEndChild(e);
            }
            if (!n->m_comment.empty()) {
                XMLElement* e = xml.NewElement("Comment");
                e->InsertEndChild(xml.NewText(CommentText(n->m_comment).c_str()));
                into->InsertEndChild(e);
            }
            const int count = static_cast<int>(n->m_children.size());
            if (count == 0)
                break;
            if (count == 1) {
                n = n->m_children[0];
                into->InsertEndChild(moveElement(n));
                continue;
            }
            const int selected = ((n->m_selectedChild % count) + count) % count;
            for (int k = 0; k < count; ++k) {
                CQueltoNode* child = n->m_children[(selected + k) % count];
                XMLElement* branch = xml.NewElement("Branch");
                into->InsertEndChild(branch);
                branch->InsertEndChild(moveElement(child));
                pending.emplace_back(branch, child);
            }
            break;
        }
    }
}

bool CQueltoDoc::LoadQgf(const std::string& path) {
    std::string bytes;
    if (!ReadRecordFile(path, bytes))
        return false;
    XMLDocument xml;
    if (xml.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        return false;
    XMLElement* game = xml.FirstChildElement();
    if (!game)
        return false;
    HeaderFields before(*this);
    if (!ReadQgfHeader(game) || !ReadQgfTree(game)) {
        before.Restore(*this);
        return false;
    }
    m_sgfFormat = false;
    ReplayToEngine();
    return true;
}

bool CQueltoDoc::ReadQgfHeader(XMLElement* game) {
    XMLElement* header = game->FirstChildElement("Header");
    if (!header)
        return false;
    m_handicap = 0;
    m_boardSize = 19;
    ReadIntAttribute(header->FirstChildElement("BoardSize"), "value", m_boardSize);
    // The per-point boards are 19 wide and the engine takes 2 to 19.
    if (m_boardSize < 2 || m_boardSize > 19)
        return false;
    ReadIntAttribute(header->FirstChildElement("Handicap"), "value", m_handicap);
    m_komi = m_handicap < 1 ? 6.5f : 0.0f;
    if (const XMLElement* komi = header->FirstChildElement("Komi"))
        if (const char* value = komi->Attribute("value"))
            ParseLeadingFloat(value, m_komi);
    const XMLElement* white = header->FirstChildElement("WhitePlayer");
    const XMLElement* black = header->FirstChildElement("BlackPlayer");
    m_whiteName = GetAttributeText(white, "name");
    m_whiteRank = GetAttributeText(white, "rank");
    m_blackName = GetAttributeText(black, "name");
    m_blackRank = GetAttributeText(black, "rank");
    m_timeMode = (!m_blackRank.empty() && m_blackRank[0] == '+') || (!m_whiteRank.empty() && m_whiteRank[0] == '+');
    if (const XMLElement* maxTime = header->FirstChildElement("MaxTime")) {
        ReadIntAttribute(maxTime, "value", m_secondsPerMove);
        m_secondsPerMove = ClampRecordSeconds(m_secondsPerMove);
    }
    if (const XMLElement* timer = header->FirstChildElement("Timer")) {
        int use = 0, time = 0, byo = 0, num = 0;
        ReadIntAttribute(timer, "use", use);
        ReadIntAttribute(timer, "time", time);
        ReadIntAttribute(timer, "byo", byo);
        ReadIntAttribute(timer, "num", num);
        m_clockOn = use != 0;
        m_mainTime = ClampRecordSeconds(time);
        m_byoyomiPeriod = ClampRecordSeconds(byo);
        m_byoyomiPeriods = ClampRecordPeriods(num);
    }
    m_date = GetAttributeText(header->FirstChildElement("Date"), "value");
    m_result = GetAttributeText(header->FirstChildElement("Result"), "value");
    return true;
}

bool CQueltoDoc::ReadQgfTree(XMLElement* game) {
    XMLElement* tree = game->FirstChildElement("Tree");
    if (!tree)
        return false;
    ReadQgfNodes(tree, m_pRoot);
    return true;
}

// The XML reader bounds the nesting of branches, so the recursion here is bounded too.
void CQueltoDoc::ReadQgfNodes(XMLElement* container, CQueltoNode* node) {
    CQueltoNode* current = node;
    for (XMLElement* e = container->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const bool black = NameIs(e, "Black");
        if (black || NameIs(e, "White")) {
            auto* child = new CQueltoNode(current);
            current->m_children.push_back(child);
            current->m_selectedChild = static_cast<int>(current->m_children.size()) - 1;
            const char* move = e->Attribute("move");
            if (move)
                TextToMove(move, m_boardSize, child->m_moveX, child->m_moveY);
            else
                child->m_moveX = child->m_moveY = -1;
            child->m_colour = black ? 2 : 1;
            child->m_time = 0;
            ReadIntAttribute(e, "time", child->m_time);
            child->m_time = ClampRecordSeconds(child->m_time);
            child->m_eval = -1;
            ReadIntAttribute(e, "eval", child->m_eval);
            current = child;
        } else if (NameIs(e, "AddBlack") || NameIs(e, "AddWhite") || NameIs(e, "AddEmpty")) {
            const int colour = NameIs(e, "AddBlack") ? 2 : NameIs(e, "AddWhite") ? 1 : 0;
            CQueltoStoneInfo stone;
            const char* point = e->Attribute("point");
            TextToMove(point ? point : "", m_boardSize, stone.x, stone.y);
            stone.colour = colour;
            current->m_setupStones.push_back(stone);
        } else if (NameIs(e, "Comment")) {
            const XMLNode* first = e->FirstChild();
            current->m_comment = first && first->ToText() ? SanitizeUtf8(first->Value()) : std::string();
        } else if (NameIs(e, "Branch")) {
            ReadQgfNodes(e, current);
            current->m_selectedChild = 0;
        }
    }
}
