// The model against the real engine: whatever is done to the record, the engine holds the
// position of the current node.
#include "DocumentHost.h"
#include "EngineBoard.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "QueltoSgfReader.h"
#include "RecordFileDialog.h"
#include "ReplayBoard.h"
#include "SgfNodes.h"
#include "System.h"
#include "TuqEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The nodes of an SGF text that hold both a move (B, W) and set-up (AB, AW, AE).
std::string NodesWithMoveAndSetup(const std::string& sgf)
{
    std::string found;
    for (const CQueltoSgfNode* node : SgfNodes(sgf)) {
        bool move = false, setup = false;
        std::string properties;
        for (const CQueltoSgfProperty* p = node->firstProperty; p; p = p->next) {
            move = move || p->name == "B" || p->name == "W";
            setup = setup || p->name == "AB" || p->name == "AW" || p->name == "AE";
            properties += p->name + "[" + p->value + "]";
        }
        if (move && setup)
            found += ";" + properties + " ";
    }
    return found;
}

// A random record on a size x size board (3 to 9) whose set-up captures as it is read: a root of
// black and white stones on about half the points in turn, then lines of nodes, each with a move the
// replay plays (or a pass) and some with set-up lists of black, white and erased points, with
// variations.
std::string RandomRecordWithCapturingSetup(std::mt19937& rng, int size)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto point = [](int x, int y) { return std::string{static_cast<char>('a' + x), static_cast<char>('a' + y)}; };
    auto setup = [&](int count, const char* const* names, CReplayBoard& board) {
        std::string text;
        std::vector<CQueltoStoneInfo> stones;
        for (int i = 0; i < count; ++i) {
            const int x = pick(size), y = pick(size), kind = pick(names[2] ? 3 : 2);
            text += std::string(names[kind]) + "[" + point(x, y) + "]";
            stones.push_back({x, y, kind == 0 ? 2 : kind == 1 ? 1 : 0});
        }
        board.PlaySetup(stones);
        return text;
    };
    static const char* const stonesOnly[] = {"AB", "AW", nullptr};
    static const char* const anySetup[] = {"AB", "AW", "AE"};
    std::function<std::string(CReplayBoard, int)> nodes = [&](CReplayBoard board, int depth) {
        std::string text;
        for (int i = 1 + pick(4); i > 0; --i) {
            const int x = pick(size), y = pick(size), colour = 1 + pick(2);
            text += std::string(";") + (colour == 2 ? "B" : "W") + "[" +
                    (pick(4) != 0 && board.PlayMove(x, y, colour) ? point(x, y) : "") + "]";
            if (pick(2) == 0)
                text += setup(1 + pick(4), anySetup, board);
        }
        if (depth < 2 && pick(2) == 0)
            text += "(" + nodes(board, depth + 1) + ")(" + nodes(board, depth + 1) + ")";
        return text;
    };
    CReplayBoard board(size);
    std::string root = ";SZ[" + std::to_string(size) + "]" + setup(size * size / 2, stonesOnly, board);
    return "(" + root + nodes(board, 0) + ")";
}

// A board as an FF[4] reader keeps it: a move sets its stone whatever stood on the point, takes
// the chains of the other colour it leaves without a liberty and then its own chain if that has
// none; set-up sets a point and nothing else.
class Ff4Board {
public:
    explicit Ff4Board(int size) : m_size(size), m_cells(static_cast<size_t>(size * size), 0) {}

    void Set(int x, int y, int colour) { m_cells[static_cast<size_t>(y * m_size + x)] = colour; }
    int Colour(int x, int y) const { return m_cells[static_cast<size_t>(y * m_size + x)]; }
    std::string Text() const
    {
        return BoardColoursText(m_size, [this](int x, int y) { return Colour(x, y); });
    }

    void Play(int x, int y, int colour)
    {
        Set(x, y, colour);
        for (const auto& [nx, ny] : Neighbours(x, y))
            if (Colour(nx, ny) == 3 - colour)
                RemoveIfDead(nx, ny);
        RemoveIfDead(x, y);
    }

private:
    std::vector<std::pair<int, int>> Neighbours(int x, int y) const
    {
        std::vector<std::pair<int, int>> points;
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            if (nx >= 0 && ny >= 0 && nx < m_size && ny < m_size)
                points.emplace_back(nx, ny);
        return points;
    }

    void RemoveIfDead(int x, int y)
    {
        const int colour = Colour(x, y);
        std::vector<std::pair<int, int>> chain{{x, y}};
        std::vector<bool> seen(m_cells.size(), false);
        seen[static_cast<size_t>(y * m_size + x)] = true;
        for (size_t i = 0; i < chain.size(); ++i)
            for (const auto& [nx, ny] : Neighbours(chain[i].first, chain[i].second)) {
                if (Colour(nx, ny) == 0)
                    return;
                if (Colour(nx, ny) == colour && !seen[static_cast<size_t>(ny * m_size + nx)]) {
                    seen[static_cast<size_t>(ny * m_size + nx)] = true;
                    chain.emplace_back(nx, ny);
                }
            }
        for (const auto& [cx, cy] : chain)
            Set(cx, cy, 0);
    }

    int m_size;
    std::vector<int> m_cells;
};

class RealEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
    }

    CTuqEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};

    std::string EngineBoard() { return EngineBoardText(engine, doc.m_header.m_boardSize); }

    std::vector<CQueltoNode*> Path() const
    {
        std::vector<CQueltoNode*> path;
        for (CQueltoNode* n = doc.m_pCurrent; n; n = n->m_pParent)
            path.insert(path.begin(), n);
        return path;
    }

    // A node's set-up stones as a record means them: a stone on a point of the other colour, the
    // first the list names there, replaces it before any is placed.
    void PlaySetup(const std::vector<CQueltoStoneInfo>& stones)
    {
        bool named[19][19] = {};
        for (const CQueltoStoneInfo& s : stones) {
            if (!doc.IsOnBoard(s.x, s.y) || named[s.y][s.x])
                continue;
            named[s.y][s.x] = true;
            const int held = engine.GetBoardColor(s.x, s.y);
            if ((s.colour == 1 || s.colour == 2) && (held == 1 || held == 2) && held != s.colour)
                engine.Play(s.x, s.y, 0);
        }
        for (const CQueltoStoneInfo& s : stones)
            engine.Play(s.x, s.y, s.colour);
    }

    // Checks the document against a replay of its path from an empty board, which leaves the
    // engine in the same position the document expects.
    void CheckInvariants(const std::string& after)
    {
        SCOPED_TRACE(after);
        const std::vector<CQueltoNode*> path = Path();
        ASSERT_EQ(path.front(), doc.m_pRoot);
        ASSERT_EQ(doc.m_moveNumber, static_cast<int>(path.size()) - 1);

        int numbers[19][19] = {};
        for (size_t i = 0; i < path.size(); ++i) {
            const CQueltoNode* n = path[i];
            if (doc.IsOnBoard(n->m_moveX, n->m_moveY))
                numbers[n->m_moveY][n->m_moveX] = static_cast<int>(i);
            for (const CQueltoStoneInfo& s : n->m_setupStones)
                if (doc.IsOnBoard(s.x, s.y))
                    numbers[s.y][s.x] = 0;
        }
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 19; ++x)
                ASSERT_EQ(doc.m_pathNumber[y][x], numbers[y][x]) << x << "," << y;

        if (doc.m_moveNumber > 0) {
            ASSERT_EQ(doc.m_lastMoveX, doc.m_pCurrent->m_moveX);
            ASSERT_EQ(doc.m_lastMoveY, doc.m_pCurrent->m_moveY);
            ASSERT_EQ(doc.m_lastMoveColour, doc.m_pCurrent->m_colour);
        }
        const CClockState black = doc.m_blackClock, white = doc.m_whiteClock;
        doc.UpdateClocks();
        ASSERT_EQ(black.usedSeconds, doc.m_blackClock.usedSeconds);
        ASSERT_EQ(white.usedSeconds, doc.m_whiteClock.usedSeconds);
        ASSERT_EQ(black.leftSeconds, doc.m_blackClock.leftSeconds);
        ASSERT_EQ(white.periodsLeft, doc.m_whiteClock.periodsLeft);

        const std::string actual = EngineBoard();
        engine.ClearBoard();
        PlaySetup(doc.m_pRoot->m_setupStones);
        for (size_t i = 1; i < path.size(); ++i) {
            const CQueltoNode* n = path[i];
            const int before = engine.GetHistorySize();
            const bool coloured = n->m_colour == 1 || n->m_colour == 2;
            if (n->IsPass() && coloured)
                engine.Pass(n->m_colour);
            else if (coloured)
                engine.Play(n->m_moveX, n->m_moveY, n->m_colour);
            PlaySetup(n->m_setupStones);
            ASSERT_EQ(engine.GetHistorySize() - before, n->m_engineStones) << "node at depth " << i;
        }
        ASSERT_EQ(EngineBoard(), actual);
    }

    // A node of the record as the program shows it.
    struct Shown {
        int colour, x, y; // the node's move
        size_t children;
        std::string board;     // the board at the node
        std::string moveBoard; // its parent's board with only the node's move played
    };

    // Every node of the record, depth first and the selected child first (the order of an SGF
    // file), as navigating the record shows it.
    std::vector<Shown> EveryNode()
    {
        std::vector<Shown> nodes;
        std::function<void(std::string)> visit = [&](std::string moveBoard) {
            CQueltoNode* node = doc.m_pCurrent;
            nodes.push_back({node->m_colour, node->m_moveX, node->m_moveY, node->m_children.size(), EngineBoard(),
                             std::move(moveBoard)});
            const int count = static_cast<int>(node->m_children.size());
            const int selected = node->m_selectedChild;
            for (int k = 0; k < count; ++k) {
                const CQueltoNode* child = node->m_children[static_cast<size_t>((selected + k) % count)];
                std::string alone = EngineBoard();
                const bool coloured = child->m_colour == 1 || child->m_colour == 2;
                if (coloured && engine.Play(child->m_moveX, child->m_moveY, child->m_colour)) {
                    alone = EngineBoard();
                    engine.Undo(1);
                }
                node->m_selectedChild = (selected + k) % count;
                doc.GoForward();
                visit(std::move(alone));
                doc.GoBack();
            }
            node->m_selectedChild = selected;
        };
        doc.GoToStart();
        visit(EngineBoard());
        return nodes;
    }

    // The reopened record shows the boards of the one saved, node for node. From SGF, a node that
    // held a move and set-up that changed the board comes back as the move's node, showing the
    // move alone, and below it a colourless node of the set-up showing the board the program
    // showed.
    void ExpectSameBoards(const std::vector<Shown>& shown, const std::vector<Shown>& reopened, bool fromSgf)
    {
        size_t r = 0;
        for (size_t i = 0; i < shown.size(); ++i, ++r) {
            SCOPED_TRACE("node " + std::to_string(i) + " of " + std::to_string(shown.size()));
            ASSERT_LT(r, reopened.size());
            const Shown& before = shown[i];
            ASSERT_EQ(reopened[r].colour, before.colour);
            ASSERT_EQ(reopened[r].x, before.x);
            ASSERT_EQ(reopened[r].y, before.y);
            const bool move = (before.colour == 1 || before.colour == 2) &&
                              ((before.x == -1 && before.y == -1) || (before.x >= 0 && before.y >= 0));
            if (fromSgf && i > 0 && move && before.board != before.moveBoard) {
                EXPECT_EQ(reopened[r].board, before.moveBoard) << "the move alone";
                ASSERT_EQ(reopened[r].children, 1u);
                ASSERT_LT(r + 1, reopened.size());
                ASSERT_EQ(reopened[r + 1].colour, 0) << "a node of the set-up";
                ++r;
            }
            ASSERT_EQ(reopened[r].board, before.board);
            ASSERT_EQ(reopened[r].children, before.children);
        }
        EXPECT_EQ(r, reopened.size());
    }

    // The board at every node of an SGF text, depth first, as an FF[4] reader reaches it: a move
    // is played whatever stands on its point, and a node's set-up is applied at once and without
    // captures (the points it names hold what it names, every other point keeps what it held).
    std::vector<std::string> BoardsReadAtOnce(const std::string& sgf)
    {
        const SgfNodes parsed(sgf);
        const CQueltoSgfNode* root = parsed.Root();
        int size = 19;
        for (const CQueltoSgfProperty* p = root->firstProperty; p; p = p->next)
            if (p->name == "SZ")
                size = std::stoi(p->value);
        auto point = [size](const std::string& value, int& x, int& y) {
            x = value.size() == 2 ? value[0] - 'a' : -1;
            y = value.size() == 2 ? value[1] - 'a' : -1;
            return x >= 0 && y >= 0 && x < size && y < size;
        };
        std::vector<std::string> boards;
        std::function<void(const CQueltoSgfNode*, Ff4Board)> visit = [&](const CQueltoSgfNode* node,
                                                                           Ff4Board board) {
            int x, y;
            for (const CQueltoSgfProperty* p = node->firstProperty; p; p = p->next)
                if ((p->name == "B" || p->name == "W") && point(p->value, x, y))
                    board.Play(x, y, p->name == "B" ? 2 : 1);
            for (const CQueltoSgfProperty* p = node->firstProperty; p; p = p->next)
                if ((p->name == "AB" || p->name == "AW" || p->name == "AE") && point(p->value, x, y))
                    board.Set(x, y, p->name == "AB" ? 2 : p->name == "AW" ? 1 : 0);
            boards.push_back(board.Text());
            for (const CQueltoSgfNode* child = node->firstChild; child; child = child->nextSibling)
                visit(child, board);
        };
        visit(root, Ff4Board(size));
        return boards;
    }

    // The record saved in either format and opened again shows the boards it showed at every node,
    // and saved again in that format writes the same file; the SGF file has no node with both a
    // move and set-up, and an FF[4] reader reaches those boards too unless the record holds a move
    // the replay refuses (asFf4Reads false).
    void ExpectReopenedAsShown(const std::filesystem::path& folder, bool asFf4Reads = true)
    {
        const std::vector<Shown> shown = EveryNode();
        const std::string sgf = (folder / "reopened.sgf").string(), qgf = (folder / "reopened.qgf").string();
        ASSERT_TRUE(doc.SaveSgf(sgf));
        ASSERT_TRUE(doc.SaveQgf(qgf));
        auto read = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        const std::string text = read(sgf);
        EXPECT_EQ(NodesWithMoveAndSetup(text), "") << text;
        const std::vector<std::string> atOnce = BoardsReadAtOnce(text);
        for (const std::string& path : {sgf, qgf}) {
            SCOPED_TRACE(path);
            ASSERT_TRUE(doc.OnOpenDocument(path));
            const std::vector<Shown> reopened = EveryNode();
            CheckInvariants("reopened");
            ExpectSameBoards(shown, reopened, path == sgf);
            if (HasFatalFailure())
                return;
            const std::string again = (folder / (path == sgf ? "again.sgf" : "again.qgf")).string();
            ASSERT_TRUE(path == sgf ? doc.SaveSgf(again) : doc.SaveQgf(again));
            EXPECT_EQ(read(again), read(path));
            if (path == sgf && asFf4Reads) {
                std::vector<std::string> boards;
                for (const Shown& node : reopened)
                    boards.push_back(node.board);
                EXPECT_EQ(boards, atOnce) << "the file read as FF[4] reads it";
            }
        }
    }

    // Whether each move and set-up stone of the record stands where the replay plays it, node by
    // node: the node's move played (a pass or no move counts as played), then for each entry of its
    // set-up list whether its point holds what the entry names once the whole list is played (a
    // later stone of the list may capture it).
    std::map<const CQueltoNode*, std::vector<bool>> Standing() const
    {
        std::map<const CQueltoNode*, std::vector<bool>> standing;
        std::function<void(const CQueltoNode*, CReplayBoard)> visit = [&](const CQueltoNode* n, CReplayBoard board) {
            std::vector<bool>& flags = standing[n];
            flags.push_back(n == doc.m_pRoot || board.PlayMove(n->m_moveX, n->m_moveY, n->m_colour));
            board.PlaySetup(n->m_setupStones);
            for (const CQueltoStoneInfo& s : n->m_setupStones)
                flags.push_back(board.Holds(s));
            for (const CQueltoNode* child : n->m_children)
                visit(child, board);
        };
        visit(doc.m_pRoot, CReplayBoard(doc.m_header.m_boardSize));
        return standing;
    }

    void RandomWalk(unsigned seed, int size, int handicap, PlayerKind white, int steps)
    {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        doc.OnNewDocument();
        doc.NewGame(size, 6.5f, handicap);
        doc.m_whiteKind = white;
        doc.m_header.m_clockOn = true;
        doc.m_header.m_mainTime = 20;
        doc.m_header.m_byoyomiPeriod = 5;
        doc.m_header.m_byoyomiPeriods = 3;
        doc.UpdateClocks(); // as starting a game does
        CheckInvariants("NewGame");
        for (int step = 0; step < steps && !HasFatalFailure(); ++step) {
            const int op = pick(100);
            std::string name;
            doc.m_turnElapsed = static_cast<uint32_t>(pick(9000));
            if (op < 40) {
                int colour = pick(5) == 0 ? 3 - engine.GetNextColor() : engine.GetNextColor();
                int x = pick(size), y = pick(size);
                name = "PlayMove " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour);
                doc.PlayMove(x, y, colour, pick(100));
            } else if (op < 45) {
                name = "PlayPass";
                doc.PlayPass(engine.GetNextColor());
            } else if (op < 53) {
                int x = pick(size), y = pick(size), colour = pick(3);
                name = "AddSetupStone " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour);
                doc.AddSetupStone(x, y, colour);
            } else if (op < 61) {
                name = "TakeBack";
                doc.TakeBack();
            } else if (op < 65) {
                name = "DeleteCurrentNode";
                doc.DeleteCurrentNode();
            } else if (op < 68) {
                name = "DeleteChildren";
                doc.DeleteChildren();
            } else if (op < 78) {
                name = "GoBack";
                doc.GoBack();
            } else if (op < 86) {
                name = "GoForward";
                doc.GoForward();
            } else if (op < 89) {
                name = "GoToStart";
                doc.GoToStart();
            } else if (op < 94) {
                int n = pick(doc.m_moveNumber + 4);
                name = "GoToMove " + std::to_string(n);
                doc.GoToMove(n);
            } else if (op < 97) {
                name = "NextVariation";
                doc.NextVariation();
            } else {
                name = "PrevVariation";
                doc.PrevVariation();
            }
            CheckInvariants("step " + std::to_string(step) + ": " + name);
        }
    }
};

TEST_F(RealEngine, RandomEditsKeepTheEngineOnTheCurrentNode)
{
    struct Case {
        unsigned seed;
        int size, handicap;
        PlayerKind white;
    } cases[] = {
        {1, 9, 0, PLAYER_HUMAN},    {2, 9, 0, PLAYER_COMPUTER}, {3, 5, 0, PLAYER_HUMAN},
        {4, 19, 4, PLAYER_HUMAN},   {5, 13, 2, PLAYER_COMPUTER}, {6, 7, 0, PLAYER_HUMAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        RandomWalk(c.seed, c.size, c.handicap, c.white, 400);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(RealEngine, HandicapStonesAreCountedOnceReplayedFromTheStart)
{
    doc.NewGame(19, 0.5f, 4);
    EXPECT_EQ(doc.m_pRoot->m_engineStones, 0);
    const int history = engine.GetHistorySize();
    ASSERT_EQ(doc.m_pRoot->m_setupStones.size(), 4u);
    for (const CQueltoStoneInfo& s : doc.m_pRoot->m_setupStones)
        EXPECT_EQ(engine.GetBoardColor(s.x, s.y), 2);
    doc.GoToStart();
    EXPECT_EQ(doc.m_pRoot->m_engineStones, 4);
    EXPECT_EQ(engine.GetHistorySize(), history + 4);
    for (const CQueltoStoneInfo& s : doc.m_pRoot->m_setupStones)
        EXPECT_EQ(engine.GetBoardColor(s.x, s.y), 2);
    ASSERT_TRUE(doc.PlayMove(0, 0, 1, -1));
    EXPECT_EQ(doc.m_pCurrent->m_engineStones, 1);
}

TEST_F(RealEngine, CapturesAreUndoneByGoingBack)
{
    doc.NewGame(9, 6.5f, 0);
    // Black surrounds the white stone at (1, 0) and takes it.
    ASSERT_TRUE(doc.PlayMove(0, 0, 2, -1));
    ASSERT_TRUE(doc.PlayMove(1, 0, 1, -1));
    ASSERT_TRUE(doc.PlayMove(1, 1, 2, -1));
    ASSERT_TRUE(doc.PlayPass(1));
    ASSERT_TRUE(doc.PlayMove(2, 0, 2, -1));
    EXPECT_EQ(engine.GetBoardColor(1, 0), 0);
    EXPECT_EQ(doc.m_pathNumber[0][1], 2); // the path board keeps the captured stone's number
    doc.GoBack();
    EXPECT_EQ(engine.GetBoardColor(1, 0), 1);
    CheckInvariants("after going back over a capture");
}

TEST_F(RealEngine, HundredThousandMoveLineLoadsNavigatesAndIsFreed)
{
    doc.DeleteContents();
    doc.m_header.m_boardSize = 19;
    CQueltoNode* n = doc.m_pRoot;
    const int length = 100000;
    for (int i = 0; i < length; ++i) {
        n = n->FindOrAddChild(-1, -1, i % 2 ? 1 : 2);
        n->m_time = 1;
    }
    doc.ReplayToEngine();
    EXPECT_EQ(doc.m_moveNumber, length);
    EXPECT_EQ(doc.m_blackClock.usedSeconds, length / 2);
    EXPECT_TRUE(doc.GoToMove(length / 2));
    EXPECT_EQ(doc.m_moveNumber, length / 2);
    EXPECT_TRUE(doc.GoBack());
    EXPECT_TRUE(doc.GoToStart());
    EXPECT_TRUE(doc.GoToMove(length));
    EXPECT_EQ(doc.m_moveNumber, length);
    EXPECT_TRUE(doc.IsTwoPasses());
    doc.DeleteContents(); // frees the line
    EXPECT_EQ(doc.m_pRoot->m_children.size(), 0u);
}

// The board the SGF writer follows plays as the engine: stones placed, capturing, refused on an
// occupied point, off the board or as suicide, and taken away, on boards of every size.
TEST_F(RealEngine, ReplayBoardPlaysAsTheEngine)
{
    for (const int size : {2, 3, 4, 5, 7, 9, 13, 19}) {
        SCOPED_TRACE("size " + std::to_string(size));
        std::mt19937 rng(static_cast<unsigned>(size));
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        engine.SetBoardSize(size);
        engine.ClearBoard();
        CReplayBoard board(size);
        for (int step = 0; step < 4000; ++step) {
            const int x = pick(size + 2) - 1, y = pick(size + 2) - 1;
            const int colour = pick(50) == 0 ? 3 : pick(6) == 0 ? 0 : 1 + pick(2);
            ASSERT_EQ(board.Play(x, y, colour), engine.Play(x, y, colour)) << x << "," << y << " " << colour;
            ASSERT_EQ(BoardColoursText(size, [&board](int px, int py) { return board.Colour(px, py); }),
                      EngineBoardText(engine, size))
                << "step " << step;
        }
    }
}

// Moves and set-up edits at random on small boards, at the end of the line or at earlier nodes too
// (an edit there changes what later set-up and moves capture on replay, and may stand where a later
// move is played), in new records and in records whose set-up captures as it is read: each edit
// leaves the board the record replays to, keeps every later move and set-up stone that stood, and
// the record reopens from either format with the board the program showed at every node, which an
// FF[4] reader of the SGF file reaches too.
TEST_F(RealEngine, RandomEditsReopenWithTheBoardOfEveryNode)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quelto-real-engine-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* what;
        int navigation; // of a hundred steps, those that move through the record
        bool read;      // the record is read from a random file, else a new game
    } cases[] = {{"edits at the end of the line", 0, false},
                 {"edits anywhere", 35, false},
                 {"edits anywhere in a record whose set-up captures as it is read", 35, true}};
    for (const auto& c : cases) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
            const int size = 3 + static_cast<int>(seed % 7);
            doc.OnNewDocument();
            const std::string record = c.read ? RandomRecordWithCapturingSetup(rng, size) : "";
            SCOPED_TRACE(record);
            if (c.read) {
                ASSERT_TRUE(doc.LoadSgfText(record));
                doc.GoToStart();
            } else {
                doc.NewGame(size, 0.5f, 0);
            }
            doc.UpdateClocks(); // as starting a game does, for CheckInvariants
            for (int step = 0; step < 300 && !HasFatalFailure(); ++step) {
                const int op = pick(100), x = pick(size), y = pick(size);
                if (op < c.navigation) {
                    switch (pick(5)) {
                    case 0: doc.GoBack(); break;
                    case 1: doc.GoForward(); break;
                    case 2: doc.GoToMove(pick(doc.m_moveNumber + 2)); break;
                    case 3: doc.NextVariation(); break;
                    default: doc.GoToStart(); break;
                    }
                } else if (op % 6 == 0) {
                    if (pick(10) == 0)
                        doc.PlayPass(engine.GetNextColor());
                    else
                        doc.PlayMove(x, y, engine.GetNextColor(), -1);
                } else {
                    const int colour = pick(3);
                    SCOPED_TRACE("step " + std::to_string(step) + ": set-up " + std::to_string(x) + "," +
                                 std::to_string(y) + ", colour " + std::to_string(colour));
                    const auto before = Standing();
                    doc.AddSetupStone(x, y, colour);
                    const auto after = Standing();
                    // The edited node's own stones are the edit's to capture.
                    for (const auto& [node, stood] : before)
                        for (size_t i = 0; i < stood.size() && node != doc.m_pCurrent; ++i)
                            ASSERT_TRUE(!stood[i] || after.at(node)[i])
                                << (i == 0 ? "a later move" : "set-up entry " + std::to_string(i - 1)) << " dropped";
                    CheckInvariants("the edit");
                }
            }
            if (HasFatalFailure())
                break;
            ExpectReopenedAsShown(folder);
            if (HasFatalFailure())
                break;
        }
    }
    std::filesystem::remove_all(folder);
}

// A set-up edit that would leave a later move of the record, in any variation, on an occupied point or
// without a liberty, or a later set-up stone off the board once its list is played, is refused and
// changes nothing; one that only changes what later moves capture, or that a move the replay refused
// already does not concern, is made. Either way the board shown after the edit is the one a step back and forward
// shows, and the record saved and reopened shows the same board at every node.
TEST_F(RealEngine, SetupEditsThatWouldDropALaterMoveAreRefused)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quelto-real-engine-edits-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Edit {
        int x, y, colour;
        bool made;
    };
    const struct {
        const char* what;
        std::string sgf;
        int depth; // the node edited on the main line
        std::vector<Edit> edits;
        bool everyMovePlayed = true; // the replay plays every move of the record
    } cases[] = {
        {"a stone where a later move stands", "(;SZ[9];B[ee];W[cc])", 0,
         {{4, 4, 1, false}, {2, 2, 2, false}, {3, 3, 2, true}}},
        {"a later move left without a liberty", "(;SZ[9];B[aa];W[ii])", 0, {{1, 0, 1, true}, {0, 1, 1, false}}},
        {"a later move in another variation", "(;SZ[9](;B[ee])(;B[cc]))", 0, {{2, 2, 1, false}, {4, 4, 2, false}}},
        {"an erased stone that no longer lets a later move capture, so that a move lands on a stone",
         "(;SZ[9];W[aa];B[ba];W[ee];B[ab];W[ff];B[aa])", 2, {{1, 0, 0, false}, {8, 8, 2, true}}},
        {"a stone that a later move captures", "(;SZ[9];B[ba];W[ee];B[ab];W[ff])", 0, {{0, 0, 1, true}}},
        {"a move the replay refused already", "(;SZ[9];B[ee];W[ee])", 0, {{0, 0, 2, true}}, false},
        {"a stone where the node's set-up captured one of the other colour as it was read",
         "(;SZ[4]AW[aa][da][ab][db][ac][ad][bd][cd]AB[ba][ca][bb][bc][dd];AB[db][cc]AW[dc];B[ab])", 1,
         {{0, 0, 2, true}}},
        {"a stone where the node's set-up captured one of the other colour, taking a later move's last liberty",
         "(;SZ[3]AW[aa][ba]AB[ca][cb][bc];AB[ba]AW[bb][cc];B[ba])", 1, {{2, 0, 1, false}}},
        {"a later set-up stone left without a liberty", "(;SZ[9]AW[ba];B[ee];AB[aa])", 0,
         {{0, 1, 1, false}, {1, 1, 1, true}}},
        {"a later set-up stone in another variation", "(;SZ[9]AW[ba](;B[ee])(;AB[aa]))", 0, {{0, 1, 1, false}}},
        {"a stone where a later set-up stone of its colour stands", "(;SZ[9];B[ee];W[cc]AB[aa])", 0,
         {{0, 0, 2, true}}},
        // Black C5 has a liberty at C6 when it is set, and the white stones after it in the list
        // take it only once C6 is white.
        {"a later set-up stone that the stones after it in its list capture",
         "(;GM[1]FF[4]SZ[9]AW[cf];AB[ce]AW[be][de])", 0, {{2, 3, 1, false}, {2, 3, 2, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc.LoadSgfText(c.sgf));
        doc.GoToMove(c.depth);
        for (const Edit& e : c.edits) {
            SCOPED_TRACE("edit " + std::to_string(e.x) + "," + std::to_string(e.y) + ", colour " +
                         std::to_string(e.colour));
            const std::string board = EngineBoard();
            const std::vector<CQueltoStoneInfo> setup = doc.m_pCurrent->m_setupStones;
            doc.SetModifiedFlag(false);
            ASSERT_EQ(doc.AddSetupStone(e.x, e.y, e.colour), e.made);
            if (!e.made) {
                EXPECT_EQ(EngineBoard(), board);
                EXPECT_EQ(doc.m_pCurrent->m_setupStones.size(), setup.size());
                EXPECT_FALSE(doc.IsModified());
            }
            CheckInvariants("after the edit");
            const std::string shown = EngineBoard();
            if (doc.m_pCurrent == doc.m_pRoot) {
                doc.GoToStart();
            } else {
                doc.GoBack();
                doc.GoForward();
            }
            EXPECT_EQ(EngineBoard(), shown) << "after a step back and forward";
        }
        ExpectReopenedAsShown(folder, c.everyMovePlayed);
        if (HasFatalFailure())
            break;
    }
    std::filesystem::remove_all(folder);
}

// Records of other programs whose set-up the old writer wrote as a list: one point set to both
// colours in one node (black stays: a stone is not set on an occupied point), set-up stones that
// capture in turn, a later node's set-up capturing a stone of the root's, and moves and set-up in
// one node.
TEST_F(RealEngine, SetupOfOtherRecordsReopensWithTheBoardOfEveryNode)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quelto-real-engine-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"SGF, black and white on one point", "(;SZ[9]AB[ee]AW[ee];B[cg])"},
        {"qgf, black and white on one point",
         "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"9\"/></Header><Tree><AddBlack point=\"E5\"/>"
         "<AddWhite point=\"E5\"/><Black move=\"C3\"/></Tree></Game>"},
        {"set-up capturing in turn", "(;SZ[5]AW[aa]AB[ab][ba];W[cc])"},
        {"a later set-up capturing", "(;SZ[5]AW[aa];B[cc];AB[ab][ba];W[dd])"},
        {"moves and set-up in one node", "(;SZ[9];B[ee]AE[ee];W[cc]AB[cc]C[replaced](;B[dd]AW[de])(;B[aa]AB[bb]))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = folder / "record";
        std::ofstream(path, std::ios::binary) << c.bytes;
        ASSERT_TRUE(doc.OnOpenDocument(path.string()));
        ExpectReopenedAsShown(folder);
        if (HasFatalFailure())
            break;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
