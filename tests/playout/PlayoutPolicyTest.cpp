// The move policy's cascade on crafted positions: which stage answers, and with what.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayoutTestUtil.h"
#include "board/TuqHandicap.h"
#include "playout/LastGoodReply.h"
#include "playout/PatternTables.h"
#include "playout/Playout.h"

namespace {

int P(const char* text)
{
    return TuqMove(text).point;
}

// Black's chain C3-C2 next to White's last move B4, and White's chain D3-D2 in atari at D1.
const std::vector<std::string> FIGHT_ROWS = {
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . X . . . . .",
    ". . X O X . . . .",
    ". . X O X . . . .",
    ". . . . X . . . .",
};

bool HasCandidate(const CandidateList& list, int point, int weight)
{
    for (int i = 0; i < list.count; ++i)
        if (list.moves[i] == point && list.weights[i] == weight)
            return true;
    return false;
}

TEST(PlayoutPolicy, WithoutALastMoveOnTheBoardOnlyTheRandomMoveRuns)
{
    TuqBoard board = EmptyBoard(9);
    Playout playout(&board, 1);
    int move = playout.ChooseMove();
    EXPECT_EQ(playout.moveType, MOVE_TYPE_RANDOM);
    EXPECT_TRUE(board.IsLegal(move, COLOR_BLACK));
    board.Play(P("E5"), COLOR_BLACK);
    board.Play(POINT_PASS, COLOR_WHITE);
    playout.mirrorColor = COLOR_BLACK;
    move = playout.ChooseMove();
    EXPECT_EQ(playout.moveType, MOVE_TYPE_RANDOM);
}

TEST(PlayoutPolicy, MirrorColorAnswersByTheReflection)
{
    TuqBoard board = EmptyBoard(9);
    board.Play(P("C3"), COLOR_BLACK);
    Playout playout(&board, 1);
    EXPECT_NE(playout.ChooseMove(), P("G7"));   // nobody mirrors: a random move
    playout.mirrorColor = COLOR_WHITE;
    EXPECT_EQ(playout.ChooseMove(), P("G7"));
    EXPECT_EQ(playout.moveType, MOVE_TYPE_MIRROR);
}

// Ten records in which White answered every Black move by its reflection: White keeps doing so.
TEST(PlayoutPolicy, RunDetectsTheMirrorPlayer)
{
    TuqBoard board = EmptyBoard(9);
    for (const char* m : {"C3", "G7", "D3", "F7", "C4", "G6", "D4", "F6", "C5", "G5"})
        board.Play(P(m), board.position.colorToMove);
    ASSERT_TRUE(IsOpponentMirroring(board));
    Playout playout(&board, 7);
    playout.Run();
    EXPECT_EQ(playout.mirrorColor, COLOR_WHITE);
    const int black = board.position.history[10].point;
    ASSERT_NE(black, POINT_PASS);
    if (black != P("E5")) {
        EXPECT_EQ(board.position.history[11].point, MirrorPoint(board, black));
    }
}

TEST(PlayoutPolicy, LastGoodReplyIsOfferedOnlyWhileItStillFits)
{
    ClearLastGoodReply();
    TuqBoard board = EmptyBoard(9);
    board.Play(P("C3"), COLOR_BLACK);
    board.Play(P("D5"), COLOR_WHITE);
    const int reply = P("D4");
    LastGoodReply& record = LastGoodReplyTable(COLOR_BLACK)[P("D5")];
    Playout playout(&board, 1);

    record.Store(board.position.lastMoveCode3x3, reply, board.position.code3x3[reply]);
    EXPECT_EQ(playout.ChooseMove(), reply);
    EXPECT_EQ(playout.moveType, MOVE_TYPE_LAST_GOOD_REPLY);

    record.Store(board.position.lastMoveCode3x3 ^ 1, reply, board.position.code3x3[reply]);
    playout.ChooseMove();
    EXPECT_NE(playout.moveType, MOVE_TYPE_LAST_GOOD_REPLY);   // the answered move's shape changed

    record.Store(board.position.lastMoveCode3x3, reply, board.position.code3x3[reply] ^ 4);
    playout.ChooseMove();
    EXPECT_NE(playout.moveType, MOVE_TYPE_LAST_GOOD_REPLY);   // the reply's shape changed

    record.Store(board.position.lastMoveCode3x3, P("C3"), board.position.code3x3[P("C3")]);
    playout.ChooseMove();
    EXPECT_NE(playout.moveType, MOVE_TYPE_LAST_GOOD_REPLY);   // the reply point is occupied
    ClearLastGoodReply();
}

// Makes one 3x3 code strong for Black while it lives (the playouts built meanwhile see it).
class StrongBlackPattern {
public:
    explicit StrongBlackPattern(int code, int weight)
        : m_weights(PatternTables::Instance()->blackWeights.get()), m_code(code), m_saved(m_weights[code])
    {
        m_weights[code] = weight;
    }
    ~StrongBlackPattern() { m_weights[m_code] = m_saved; }

private:
    int* m_weights;
    int m_code;
    int m_saved;
};

TEST(PlayoutPolicy, StrongPatternNextToTheLastMoveIsPlayedWhenSafe)
{
    NeutralLightWeights neutral;   // no other strong pattern
    ClearLastGoodReply();
    TuqBoard board = EmptyBoard(9);
    board.Play(P("E5"), COLOR_BLACK);
    board.Play(P("D5"), COLOR_WHITE);
    {
        StrongBlackPattern strong(board.position.code3x3[P("D6")], 6000);
        Playout playout(&board, 1);
        EXPECT_EQ(playout.ChooseMove(), P("D6"));
        EXPECT_EQ(playout.moveType, MOVE_TYPE_PATTERN);
    }
    {
        StrongBlackPattern weak(board.position.code3x3[P("D6")], 4999);
        Playout playout(&board, 1);
        playout.ChooseMove();
        EXPECT_NE(playout.moveType, MOVE_TYPE_PATTERN);
    }
    // The same kind of point where Black's stone would have no liberty: rejected, the stage is empty.
    TuqBoard closed = BoardFromRows({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . O . . . . .",
        ". . O . O . . . .",
        ". . . . X . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
    });
    closed.Play(P("D5"), COLOR_WHITE);
    StrongBlackPattern strong(closed.position.code3x3[P("D6")], 6000);
    Playout playout(&closed, 1);
    EXPECT_NE(playout.ChooseMove(), P("D6"));
    EXPECT_NE(playout.moveType, MOVE_TYPE_PATTERN);
}

TEST(PlayoutPolicy, OwnChainWithFourLibertiesStartsNoAttack)
{
    TuqBoard board = BoardFromRows(FIGHT_ROWS);
    board.Play(P("B4"), COLOR_WHITE);
    ASSERT_EQ(board.ChainAt(P("C3")).libertyCount, 4);
    Playout playout(&board, 1);
    playout.candidates.Clear();
    playout.FightMoves();
    EXPECT_EQ(playout.candidates.count, 0);
}

TEST(PlayoutPolicy, OwnChainWithThreeLibertiesCapturesANeighbourInAtari)
{
    NeutralLightWeights neutral;   // no strong pattern answers first
    std::vector<std::string> rows = FIGHT_ROWS;
    rows[8] = ". . O . X . . . .";   // White C1 takes a liberty of Black's chain
    rows[7] = "O . X O X . . . .";   // White A2 leaves the edge replies to B4 nothing to answer
    TuqBoard board = BoardFromRows(rows);
    board.Play(P("B4"), COLOR_WHITE);
    ASSERT_EQ(board.ChainAt(P("C3")).libertyCount, 3);
    Playout playout(&board, 1);
    playout.candidates.Clear();
    playout.FightMoves();
    EXPECT_TRUE(HasCandidate(playout.candidates, P("D1"), 100));
    ClearLastGoodReply();
    playout.ChooseMove();
    EXPECT_EQ(playout.moveType, MOVE_TYPE_FIGHT);
}

TEST(PlayoutPolicy, RacePartnerIsAttackedFirst)
{
    TuqBoard board = BoardFromRows(FIGHT_ROWS);
    board.Play(P("B4"), COLOR_WHITE);
    board.ChainAt(P("C3")).partner = P("D3");
    Playout playout(&board, 1);
    playout.candidates.Clear();
    playout.FightMoves();
    ASSERT_EQ(playout.candidates.count, 1);
    EXPECT_TRUE(HasCandidate(playout.candidates, P("D1"), 10));
}

// Black's two eyes and White's lone self-ataris in Black's corner: with one empty neighbour
// and no White neighbour, such a stone is a fine random move.
TEST(PlayoutPolicy, LoneSelfAtariIsPlayedAndEyesAreNot)
{
    const TuqBoard root = BoardFromRows({
        "X X X X X",
        "X . X X X",
        "X X X . X",
        "O O O O O",
        ". . O . O",
    });
    for (unsigned seed = 0; seed < 20; ++seed) {
        TuqBoard board(root);
        Playout playout(&board, seed);
        board.position.colorToMove = COLOR_BLACK;
        const int move = playout.RandomMove();
        EXPECT_TRUE(move == P("A1") || move == P("B1")) << TuqMove(move).ToString();
        ASSERT_TRUE(CheckBoard(board));
    }
    TuqBoard board = BoardFromRows({
        "X X X X X",
        "X . X X X",
        "X X X . X",
        "X X X X X",
        "X X X X X",
    });
    Playout playout(&board, 1);
    EXPECT_EQ(playout.RandomMove(), POINT_PASS);   // Black's own eyes only
    board.position.colorToMove = COLOR_WHITE;
    EXPECT_EQ(playout.RandomMove(), POINT_PASS);   // suicide for White
}

// Whatever the shape finder proposes, the random move hands the run a legal point or a pass,
// and its pool handling leaves the board's empty list exact.
TEST(PlayoutPolicy, RandomMoveIsAlwaysLegal)
{
    for (int position = 0; position < 60 / RUN_SCALE + 2; ++position) {
        TuqBoard board = RandomPosition(position % 2 ? 9 : 13, 20 + position * 2, 500 + position);
        Playout playout(&board, position);
        for (int c : {COLOR_BLACK, COLOR_WHITE}) {
            board.position.colorToMove = c;
            for (int k = 0; k < 10; ++k) {
                const int move = playout.RandomMove();
                ASSERT_TRUE(move == POINT_PASS || board.IsLegal(move, c)) << TuqMove(move).ToString();
            }
        }
        ASSERT_TRUE(CheckBoard(board));
    }
}

}  // namespace

// The test-only switch for strength comparisons: without local rules no move comes from the
// reply rules or the shape stage, while the same games with them do use those stages.
TEST(PlayoutPolicy, LocalRulesSwitchLeavesOutTheReplyAndShapeStages)
{
    for (bool localRules : {true, false}) {
        long byType[8] = {};
        for (unsigned g = 0; g < 12; ++g) {
            TuqBoard board = RandomPosition(9, 20, 100 + g);
            Playout playout(&board, 7 + g);
            playout.localRules = localRules;
            int passes = 0;
            for (int step = 0; step < 200 && passes < 2; ++step) {
                const int c = board.ColorToMove();
                const int move = playout.LegalOrPass(playout.ChooseMove(), c);
                ++byType[playout.moveType];
                board.Play(move, c);
                passes = move == POINT_PASS ? passes + 1 : 0;
            }
        }
        if (localRules) {
            EXPECT_GT(byType[MOVE_TYPE_REPLY_RULES], 0);
        } else {
            EXPECT_EQ(byType[MOVE_TYPE_REPLY_RULES], 0);
            EXPECT_EQ(byType[MOVE_TYPE_SHAPE], 0);
        }
        EXPECT_GT(byType[MOVE_TYPE_RANDOM], 0);
    }
}
