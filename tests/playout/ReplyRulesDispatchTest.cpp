// Edge-shape dispatch: which blocks the last move's place selects, and which handler each
// colouring of a block runs, with which frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplyRulesTestUtil.h"

namespace {

constexpr int B = COLOR_BLACK;
constexpr int W = COLOR_WHITE;

// One recorded call: the name and the frame's X, D and N points. Equality compares all four
// fields, so EXPECT_EQ on vectors of calls checks order and frames as well as names.
struct Call {
    std::string name;
    int x;
    int d;
    int n;
    bool operator==(const Call& o) const { return name == o.name && x == o.x && d == o.d && n == o.n; }
};

// Prints points as moves, so gtest failure messages show board coordinates rather than raw
// indices.
std::ostream& operator<<(std::ostream& os, const Call& c)
{
    return os << c.name << "(X " << TuqMove(c.x) << ", D " << TuqMove(c.d) << ", N " << TuqMove(c.n) << ")";
}

// Looked up by the ReplyBlock value in OnBlock, so entry k must be the name of block value k.
const char* BLOCK_NAMES[REPLY_BLOCK_COUNT] = {"MatchBlockOO", "MatchBlockMO", "MatchBlockEO", "MatchBlockOM", "MatchBlockOE"};

// Installed as rules.trace, it appends every block and handler call in the order the rules make
// them. The first test clears only the handler list per colouring, while the second uses a fresh
// Recorder per case.
struct Recorder : ReplyTrace {
    std::vector<Call> blocks;
    std::vector<Call> handlers;
    void OnBlock(ReplyBlock block, int x, int d, int n) override { blocks.push_back({BLOCK_NAMES[block], x, d, n}); }
    void OnHandler(ReplyHandler h, int x, int d, int n) override { handlers.push_back({ReplyHandlerName(h), x, d, n}); }
};

// ---- Block dispatch over every colouring ----

// The dispatcher tables, cell by cell: D = O with N = O, M, E; then D = M; then D = E. A name
// followed by "'" runs with the block seen from the other end: its X is N, its D is S, its N is X.
struct Dispatcher {
    ReplyBlock block;
    // The colour letter the block requires at X.
    char x;
    // The colour letter the block requires at S.
    char s;
    // Indexed by ColorIndex(D) * 3 + ColorIndex(N). Each cell holds zero, one or two
    // space-separated handler names. For example, BLOCK_MO with D = O and N = M reads cell 1,
    // "ShapeMMOO' ShapeMMOO", so both the flipped and the plain frame run.
    const char* cells[9];
};

// An empty cell means that colouring of a side must run no handler at all.
const Dispatcher DISPATCHERS[] = {
    {BLOCK_OO, 'O', 'O',
     {"", "ShapeOMOO", "ShapeOEOO", "ShapeOOMO", "ShapeOMMO", "ShapeOEMO", "ShapeOOEO", "ShapeOMEO", "ShapeOEEO"}},
    {BLOCK_MO, 'M', 'O',
     {"ShapeOMOO'", "ShapeMMOO' ShapeMMOO", "ShapeEMOO'", "ShapeMOMO", "", "ShapeMEMO", "ShapeMOEO", "", "ShapeMEEO"}},
    {BLOCK_EO, 'E', 'O',
     {"ShapeOEOO'", "ShapeEMOO", "ShapeEEOO ShapeEEOO'", "ShapeEOMO", "ShapeEMMO", "ShapeEEMO", "ShapeEOEO", "ShapeEMEO",
      "ShapeEEEO"}},
    {BLOCK_OM, 'O', 'M',
     {"ShapeOOMO'", "ShapeMOMO'", "ShapeEOMO'", "ShapeOOMM ShapeOOMM'", "", "ShapeOEMM", "ShapeOOEM", "ShapeOMEM",
      "ShapeOEEM"}},
    {BLOCK_OE, 'O', 'E',
     {"ShapeOOEO'", "ShapeMOEO'", "ShapeEOEO'", "ShapeOOEM'", "ShapeOMME", "ShapeOEME", "", "ShapeOMEE", "ShapeOEEE"}},
};

// The order O, M, E matches ColorIndex and the base-3 digits of the colouring counter below.
const char COLORS[3] = {'O', 'M', 'E'};

int ColorIndex(char c)
{
    // Any letter other than 'O' or 'M' maps to 2, the same as 'E'.
    return c == 'O' ? 0 : c == 'M' ? 1 : 2;
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // The appended space flushes the last word. Runs of spaces yield no empty words, and an empty
    // cell gives an empty vector.
    for (char ch : text + ' ') {
        if (ch == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    return words;
}

void Place(TuqBoard& board, int p, char c)
{
    // 'O' is always White and 'M' always Black, matching Black as the mover. Nothing here checks
    // for captures, so the test asserts that none happened.
    if (c != 'E')
        board.AddStone(p, c == 'O' ? W : B);
}

char ColorLetter(const TuqBoard& board, int p)
{
    const int cell = board.Cell(p);
    // '#' marks cells that are neither a stone nor empty, so a frame point off the board makes the
    // name comparison below fail.
    return cell == W ? 'O' : cell == B ? 'M' : cell == COLOR_EMPTY ? 'E' : '#';
}

TEST(ReplyRulesDispatch, EveryColoringOfBothSidesRunsTheTablesHandlers)
{
    // A block away from the edges, so that every stone keeps a liberty whatever the colours:
    // X E5, N F5, S E6, D F6 and the mirrored N' D5, D' D6. Black is the mover.
    const int x = PointOf("E5");
    const int s = PointOf("E6");
    // Index 0 is the side MatchBlock is called with. Index 1 mirrors it across the X–S line.
    const int sideN[2] = {PointOf("F5"), PointOf("D5")};
    const int sideD[2] = {PointOf("F6"), PointOf("D6")};
    auto bench = MakeReplyBench();
    Recorder recorder;
    bench->rules.trace = &recorder;
    int totalCalls = 0;

    for (const Dispatcher& dispatcher : DISPATCHERS) {
        // 81 = 3^4 colourings, read as base-3 digits for N, D, N' and D'. For example, colouring 5
        // = 2 + 1 * 3 gives N E, D M, N' O and D' O.
        for (int coloring = 0; coloring < 81; ++coloring) {
            const char n1 = COLORS[coloring % 3];
            const char d1 = COLORS[coloring / 3 % 3];
            const char n2 = COLORS[coloring / 9 % 3];
            const char d2 = COLORS[coloring / 27];
            const char nColor[2] = {n1, n2};
            const char dColor[2] = {d1, d2};
            SCOPED_TRACE(testing::Message() << BLOCK_NAMES[dispatcher.block] << " N " << n1 << " D " << d1 << " N' " << n2
                                            << " D' " << d2);
            // A fresh board for each colouring, so stones from the previous colouring cannot
            // remain.
            bench->board = EmptyBoard(9);
            Place(bench->board, x, dispatcher.x);
            Place(bench->board, s, dispatcher.s);
            for (int side = 0; side < 2; ++side) {
                Place(bench->board, sideN[side], nColor[side]);
                Place(bench->board, sideD[side], dColor[side]);
            }
            // A capture would remove stones, and the colours read back would then differ from
            // those the table is keyed on.
            ASSERT_EQ(bench->board.position.capturedStones, 0);
            bench->SetMover(B);
            recorder.handlers.clear();
            bench->list.Clear();
            // Called with only side 0. The expectation still lists handlers for the mirrored side,
            // so the dispatcher must visit both sides itself.
            bench->rules.MatchBlock(dispatcher.block, x, sideD[0], sideN[0]);

            // D = O on both sides, then D = M, then D = E.
            std::vector<Call> expected;
            // The expected order is D = O, then M, then E. Within one D colour, side 0 comes
            // before side 1, so when both D points share a colour, side 0's handlers are listed
            // first.
            for (char dc : COLORS)
                for (int side = 0; side < 2; ++side) {
                    if (dColor[side] != dc)
                        continue;
                    const char* cell = dispatcher.cells[ColorIndex(dc) * 3 + ColorIndex(nColor[side])];
                    for (const std::string& word : Split(cell)) {
                        // A primed name runs in the frame seen from the other end: X becomes N, D
                        // becomes S, and N becomes X.
                        if (word.back() == '\'')
                            expected.push_back({word.substr(0, word.size() - 1), sideN[side], s, x});
                        else
                            expected.push_back({word, x, sideD[side], sideN[side]});
                    }
                }
            EXPECT_EQ(recorder.handlers, expected);
            totalCalls += static_cast<int>(recorder.handlers.size());

            // Every handler sees, in its own frame, the colours its name gives X, N, D and S.
            for (const Call& c : recorder.handlers) {
                // S is the fourth corner of the square, X + (D − N). For the plain frame X E5, D
                // F6, N F5 this gives E5 + (F6 − F5) = E6.
                const int frameS = c.x + (c.d - c.n);
                const std::string seen = {ColorLetter(bench->board, c.x), ColorLetter(bench->board, c.n),
                                          ColorLetter(bench->board, c.d), ColorLetter(bench->board, frameS)};
                // The letters after "Shape" are read as X, N, D and S, in that order.
                EXPECT_EQ("Shape" + seen, c.name);
            }
        }
    }
    // Keeps the test from passing vacuously if the tables or the dispatcher ran almost no
    // handlers.
    EXPECT_GT(totalCalls, 400);
}

// ---- Geometry: the blocks around the last move ----

struct GeometryCase {
    const char* name;
    std::vector<std::string> rows;   // 'a' is White's last move
    std::vector<Call> blocks;        // the dispatcher's name and its X, D, N
};

Call BlockCall(const char* name, const char* x, const char* d, const char* n)
{
    // Converts the point names, so the cases can be written as board coordinates.
    return {name, PointOf(x), PointOf(d), PointOf(n)};
}

std::vector<std::string> Bottom(std::initializer_list<const char*> bottom)
{
    // Pads the top with empty rows to nine, so the given rows are the bottom of a 9x9 diagram and
    // the last one is row 1.
    std::vector<std::string> rows(9 - bottom.size(), ". . . . . . . . .");
    for (const char* row : bottom)
        rows.push_back(row);
    return rows;
}

TEST(ReplyRulesDispatch, TheLastMovesPlaceSelectsTheBlocks)
{
    const GeometryCase cases[] = {
        {"corner: both edges, S first inward of the nearest edge",
         Bottom({". . . . . . . . .", "a X . . . . . . ."}),
         {BlockCall("MatchBlockOE", "A1", "B2", "B1"), BlockCall("MatchBlockOM", "A1", "B2", "A2")}},
        {"first line: N toward the nearer corner",
         Bottom({". . O . . . . . .", ". . a . . . . . ."}),
         {BlockCall("MatchBlockOO", "C1", "B2", "B1")}},
        {"first line beside a corner: also the block along the other edge, L as its S",
         Bottom({". X . . . . . . .", ". a . . . . . . ."}),
         {BlockCall("MatchBlockOM", "B1", "A2", "A1"), BlockCall("MatchBlockEO", "A1", "B2", "A2")}},
        {"2-2 point: both first-line points below, the corner as N",
         Bottom({". a . . . . . . .", ". X . . . . . . ."}),
         {BlockCall("MatchBlockMO", "B1", "A2", "A1"), BlockCall("MatchBlockEO", "A2", "B1", "A1")}},
        {"second line: the block below L, toward the nearer corner",
         Bottom({". . . a . . . . .", ". . . O . . . . ."}),
         {BlockCall("MatchBlockOO", "D1", "C2", "C1")}},
        {"3-3 point over an opponent stone beside an own one: the second line below L",
         Bottom({". . a O . . . . .", ". . O X . . . . .", ". . . . . . . . ."}),
         {BlockCall("MatchBlockEO", "C1", "B2", "B1")}},
        {"third line over an own stone: second-line opponent stones on both sides",
         Bottom({". . O a O . . . .", ". . O X O . . . .", ". . . . . . . . ."}),
         {BlockCall("MatchBlockEO", "C1", "B2", "B1"), BlockCall("MatchBlockEO", "E1", "D2", "D1")}},
        {"fourth line: no edge shape", Bottom({". . . a . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."}),
         {}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto bench = MakeReplyBench();
        const Diagram d = MakeDiagram(c.rows);
        // Black moves, answering White's last move at 'a'.
        bench->SetUp(d, B, d.At('a'));
        Recorder recorder;
        bench->rules.trace = &recorder;
        bench->rules.Generate(B, 0);
        // Both the order and the frames of the block calls must match.
        EXPECT_EQ(recorder.blocks, c.blocks);
    }
}

}  // namespace
