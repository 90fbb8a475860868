/*
 * Checks the handicap and symmetry helpers against small tables of expected results. It covers
 * fixed handicap points by board size and stone count, and table placement into the board's set-up
 * stones. It also covers the board symmetries and their inverses, the centre reflection behind
 * mirror-go replies and detection of a side that copies, and the nearest-stone search with its
 * distance and tie rule. Every test builds its own boards with EmptyBoard or MakeDiagram, so no
 * state passes between tests. Points are compared as coordinate text, so a failure prints readable
 * moves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BoardChecker.h"
#include "PositionDiagram.h"
#include "TestPositions.h"
#include "board/TuqHandicap.h"

namespace {

// Turns a point list into coordinate strings in list order, so FixedHandicapPoints is checked for
// its exact order, not only for its points.
std::vector<std::string> Texts(const PointList& list)
{
    std::vector<std::string> texts;
    for (int p : list)
        texts.push_back(TuqMove(p).ToString());
    return texts;
}

// ---- Fixed handicap points ----

TEST(FixedHandicapPoints, TableOfSizesAndCounts)
{
    struct Case {
        int size;
        int stones;
        std::vector<std::string> points;
    };
    // Rows give the points in the order FixedHandicapPoints returns them. On 19 x 19, five stones
    // put tengen K10 after the four corners, while six stones use D10 and Q10 and leave tengen
    // out. A refused request must give an empty list.
    const Case cases[] = {
        {19, 2, {"D4", "Q16"}},
        {19, 3, {"D4", "Q16", "D16"}},
        {19, 4, {"D4", "Q16", "D16", "Q4"}},
        {19, 5, {"D4", "Q16", "D16", "Q4", "K10"}},
        {19, 6, {"D4", "Q16", "D16", "Q4", "D10", "Q10"}},
        {19, 7, {"D4", "Q16", "D16", "Q4", "K10", "D10", "Q10"}},
        {19, 8, {"D4", "Q16", "D16", "Q4", "D10", "Q10", "K4", "K16"}},
        {19, 9, {"D4", "Q16", "D16", "Q4", "K10", "D10", "Q10", "K4", "K16"}},
        {13, 5, {"D4", "K10", "D10", "K4", "G7"}},          // fourth lines
        {12, 4, {"C3", "K10", "C10", "K3"}},               // third lines
        {9, 5, {"C3", "G7", "C7", "G3", "E5"}},
        {8, 4, {"C3", "F6", "C6", "F3"}},
        {7, 4, {"C3", "E5", "C5", "E3"}},
        // Refused: one stone, ten stones, more than four without a middle line, small boards.
        {19, 1, {}},
        {19, 10, {}},
        {19, 0, {}},
        {8, 6, {}},
        {12, 5, {}},
        {7, 5, {}},
        {6, 2, {}},
        {6, 4, {}},
        {2, 2, {}},
    };
    // The size and count are streamed into the message so a failing row names itself.
    for (const Case& c : cases) {
        TuqBoard board = EmptyBoard(c.size);
        EXPECT_EQ(Texts(FixedHandicapPoints(board, c.stones)), c.points) << c.size << " x " << c.size << ", "
                                                                         << c.stones << " stones";
    }
}

TEST(PlaceHandicapByTable, TengenFirstThenItsOwnTable)
{
    TuqBoard board = EmptyBoard(19);
    board.PlaceHandicapByTable(5);
    EXPECT_EQ(board.handicap, 5);
    // The set-up vector holds the same five points as the fixed table, but in another order, and
    // no record is added to the history.
    EXPECT_EQ(board.blackSetup, (std::vector<int>{PointOf("D4"), PointOf("Q4"), PointOf("K10"), PointOf("D16"),
                                                  PointOf("Q16")}));
    EXPECT_EQ(board.StoneCount(COLOR_BLACK), 5);
    EXPECT_EQ(board.HistorySize(), 0);
    EXPECT_TRUE(CheckBoard(board));

    // Limited to 9 on odd sizes, to 4 on the others, nothing below 7; 12 x 12 uses the fourth lines.
    struct Case {
        int size;
        int asked;
        int placed;
        std::vector<std::string> first;
    };
    // Nine is the most placed on 19 x 19, even when 12 are asked. A 10 x 10 board takes four
    // stones on its third lines. 6 x 6 takes none. One stone sets handicap 1 but places nothing.
    const Case cases[] = {
        {19, 12, 9, {}},
        {10, 6, 4, {"C3", "H3", "C8", "H8"}},
        {12, 4, 4, {"D4", "J4", "D9", "J9"}},
        {6, 3, 0, {}},
        {19, 1, 1, {}},
        {19, 0, 0, {}},
    };
    for (const Case& c : cases) {
        TuqBoard b = EmptyBoard(c.size);
        b.PlaceHandicapByTable(c.asked);
        EXPECT_EQ(b.handicap, c.placed) << c.size << "/" << c.asked;
        // A handicap of one is recorded without a stone, hence the expected Black count of 0 for
        // that row.
        EXPECT_EQ(b.StoneCount(COLOR_BLACK), c.placed == 1 ? 0 : c.placed) << c.size << "/" << c.asked;
        if (!c.first.empty()) {
            // The lambda, called at once, copies the set-up vector into a PointList so that Texts
            // can be reused.
            std::vector<std::string> got = Texts([&] {
                PointList list;
                for (int p : b.blackSetup)
                    list.Add(p);
                return list;
            }());
            // Compared as sets, since these rows fix which points are placed but not their order.
            std::set<std::string> gotSet(got.begin(), got.end());
            EXPECT_EQ(gotSet, std::set<std::string>(c.first.begin(), c.first.end())) << c.size;
        }
    }
}

// ---- Symmetries ----

TEST(TransformPoint, EveryTransformIsUndoneByItsNegative)
{
    // Size 2 is the smallest board tried. Codes -7 to 7 pair each transform with its negative.
    for (int size : {2, 9, 13, 19}) {
        TuqBoard board = EmptyBoard(size);
        for (int s = -7; s <= 7; ++s) {
            std::set<int> images;
            for (int r = 0; r < size; ++r) {
                for (int c = 0; c < size; ++c) {
                    int p = TuqMove::FromColumnRow(c, r);
                    int image = TransformPoint(board, p, s);
                    ASSERT_TRUE(board.IsOnBoard(image)) << size << " s=" << s << " " << TuqMove(p).ToString();
                    EXPECT_EQ(TransformPoint(board, image, -s), p) << size << " s=" << s;
                    images.insert(image);
                }
            }
            // As many distinct images as points shows each transform maps the board onto itself
            // with no two points sharing an image.
            EXPECT_EQ(static_cast<int>(images.size()), size * size) << size << " s=" << s;
        }
    }
}

TEST(TransformPoint, SpecialCodesAndKnownImages)
{
    TuqBoard board = EmptyBoard(19);
    for (int s = -9; s <= 9; ++s) {
        EXPECT_EQ(TransformPoint(board, POINT_PASS, s), POINT_PASS) << s;
        EXPECT_EQ(TransformPoint(board, POINT_NONE, s), POINT_NONE) << s;
    }
    int a1 = PointOf("A1");
    EXPECT_EQ(TransformPoint(board, a1, 0), a1);
    // Codes 8 and -8 send an on-board point to 0, while pass and none keep their codes for every
    // code from -9 to 9.
    EXPECT_EQ(TransformPoint(board, a1, 8), 0);
    EXPECT_EQ(TransformPoint(board, a1, -8), 0);
    EXPECT_EQ(TransformPoint(board, a1, 1), PointOf("A19"));   // quarter turn clockwise
    EXPECT_EQ(TransformPoint(board, a1, -3), PointOf("A19"));
    // T is the nineteenth column because the lettering skips I, so codes 1, 3 and 2 send A1 to the
    // other three corners.
    EXPECT_EQ(TransformPoint(board, a1, 3), PointOf("T1"));
    EXPECT_EQ(TransformPoint(board, a1, 2), PointOf("T19"));
    // Codes 4 to 7 are reflections. C2 (column 2, row 1 from zero) goes to R2 across the vertical
    // axis, to S17 across the anti-diagonal, to C18 across the horizontal axis and to B3 across
    // the main diagonal.
    EXPECT_EQ(TransformPoint(board, PointOf("C2"), 4), PointOf("R2"));
    EXPECT_EQ(TransformPoint(board, PointOf("C2"), 5), PointOf("S17"));
    EXPECT_EQ(TransformPoint(board, PointOf("C2"), 6), PointOf("C18"));
    EXPECT_EQ(TransformPoint(board, PointOf("C2"), 7), PointOf("B3"));

    // A box point beyond a smaller board has no image and stays as it is.
    TuqBoard small = EmptyBoard(9);
    // LAST_POINT lies off a 9 x 9 board, so both functions hand it back unchanged.
    EXPECT_EQ(TransformPoint(small, LAST_POINT, 2), LAST_POINT);
    EXPECT_EQ(MirrorPoint(small, LAST_POINT), LAST_POINT);
}

TEST(MirrorPoint, CentreReflection)
{
    TuqBoard board = EmptyBoard(19);
    EXPECT_EQ(MirrorPoint(board, PointOf("D4")), PointOf("Q16"));
    EXPECT_EQ(MirrorPoint(board, PointOf("K10")), PointOf("K10"));
    EXPECT_EQ(MirrorPoint(board, POINT_PASS), POINT_PASS);
    TuqBoard nine = EmptyBoard(9);
    EXPECT_EQ(MirrorPoint(nine, PointOf("E5")), PointOf("E5"));
    EXPECT_EQ(MirrorPoint(nine, PointOf("C3")), PointOf("G7"));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            int p = TuqMove::FromColumnRow(c, r);
            // Over all 81 points, the centre reflection equals the half turn, code 2.
            EXPECT_EQ(MirrorPoint(nine, p), TransformPoint(nine, p, 2));
        }
}

// ---- Mirror go ----

TEST(MirrorGo, ReplyToTheLastMove)
{
    TuqBoard board = EmptyBoard(19);
    // With no last move, the reply on an empty board is tengen.
    EXPECT_EQ(MirrorReply(board), PointOf("K10"));
    board.Play(PointOf("D4"), COLOR_BLACK);
    EXPECT_EQ(MirrorReply(board), PointOf("Q16"));
    // A single move has nothing before it to mirror.
    EXPECT_FALSE(IsMirrorOfPrevious(board));
    board.Play(PointOf("Q16"), COLOR_WHITE);
    EXPECT_TRUE(IsMirrorOfPrevious(board));
    board.Play(POINT_PASS, COLOR_BLACK);
    EXPECT_EQ(MirrorReply(board), POINT_PASS);
    board.Play(POINT_PASS, COLOR_WHITE);
    EXPECT_TRUE(IsMirrorOfPrevious(board));   // a pass answered by a pass
    board.Play(PointOf("K10"), COLOR_BLACK);
    // A reply of 0 means none: the reflection of K10 is K10 itself, which is now occupied.
    EXPECT_EQ(MirrorReply(board), 0);         // tengen reflects onto itself, occupied

    // Tengen taken before any move: no reply.
    TuqBoard taken = EmptyBoard(9);
    taken.AddStone(PointOf("E5"), COLOR_WHITE);
    // AddStone fills tengen without a history record, so the opening reply is also refused.
    EXPECT_EQ(MirrorReply(taken), 0);
}

TEST(MirrorGo, OpponentMirroringNeedsMoreThanNineRecords)
{
    // Black passes, then answers every White move with its reflection.
    const char* whiteMoves[] = {"D4", "C17", "E3", "F15", "G4"};
    TuqBoard board = EmptyBoard(19);
    board.Play(POINT_PASS, COLOR_BLACK);
    for (int i = 0; i < 4; ++i) {
        int p = PointOf(whiteMoves[i]);
        board.Play(p, COLOR_WHITE);
        board.Play(MirrorPoint(board, p), COLOR_BLACK);
    }
    // One pass plus four White/Black pairs make nine records.
    ASSERT_EQ(board.HistorySize(), 9);
    EXPECT_TRUE(IsMirrorOfPrevious(board));
    // Even though every pair so far reflects, nine records are not enough to name a copier, and
    // FindMirrorPlayer leaves the record's colour at 0.
    EXPECT_FALSE(IsOpponentMirroring(board));
    MirrorPlayerRecord record{&board, 7};
    EXPECT_EQ(FindMirrorPlayer(record), 0);
    EXPECT_EQ(record.color, 0);

    // Ten records, White to be answered: Black is the side that copies.
    board.Play(PointOf(whiteMoves[4]), COLOR_WHITE);
    // White's fifth move is not the reflection of Black's last move, yet with ten records Black is
    // found to be copying. The reply is the reflection of that move.
    EXPECT_FALSE(IsMirrorOfPrevious(board));
    EXPECT_TRUE(IsOpponentMirroring(board));
    EXPECT_EQ(FindMirrorPlayer(record), COLOR_BLACK);
    EXPECT_EQ(MirrorReply(board), MirrorPoint(board, PointOf(whiteMoves[4])));

    // Eleven: Black has just copied again.
    board.Play(MirrorPoint(board, PointOf(whiteMoves[4])), COLOR_BLACK);
    EXPECT_TRUE(IsOpponentMirroring(board));
    EXPECT_EQ(FindMirrorPlayer(record), COLOR_BLACK);
    // The search stores the copier's colour in the record it is given.
    EXPECT_EQ(record.color, COLOR_BLACK);

    // A pair in the middle that does not reflect ends it.
    TuqBoard broken = EmptyBoard(19);
    broken.Play(POINT_PASS, COLOR_BLACK);
    for (int i = 0; i < 5; ++i) {
        int p = PointOf(whiteMoves[i]);
        broken.Play(p, COLOR_WHITE);
        // At i == 2, Black answers E3 with A1 instead of its reflection, so only the last pair
        // still mirrors.
        broken.Play(i == 2 ? PointOf("A1") : MirrorPoint(broken, p), COLOR_BLACK);
    }
    EXPECT_TRUE(IsMirrorOfPrevious(broken));
    EXPECT_FALSE(IsOpponentMirroring(broken));
}

// ---- Nearest stone ----

TEST(NearestStone, DistanceAndTieRule)
{
    TuqBoard empty = EmptyBoard(9);
    EXPECT_EQ(NearestStone(empty, PointOf("E5"), COLOR_BLACK), 0);
    // No stone of either colour gives point 0 and distance 999.
    EXPECT_EQ(NearestStoneDistance(empty, PointOf("E5"), COLOR_BLACK), 999);

    struct Case {
        std::vector<std::string> rows;
        int color;
        const char* nearest;
        int distance;
    };
    // Around E5 (the point itself never counts); E4 comes before E6 in point order.
    const std::vector<std::string> mixed = {
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . X . . . .",
        ". . . . X . . . .", ". . . . O . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .",
    };
    const std::vector<std::string> black = {
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . X . . . .",
        ". . . . . . . . .", ". . . . X . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .",
    };
    const std::vector<std::string> closer = {
        ". . . . . . . . .", ". . . . . . . . .", ". . . . X . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . O . . . . .", ". . . . . . . . .",
        ". . . . . . . . .",
    };
    // The rows put E6 and E4 next to E5 at distance 2, and E7 two rows up at 4. The distances fit
    // the sum of both offsets plus the larger one, as with D3 at 5.
    const Case cases[] = {
        {mixed, COLOR_BLACK, "E6", 2},   // equal distance: the given colour wins
        {mixed, COLOR_WHITE, "E4", 2},
        {black, COLOR_BLACK, "E6", 2},   // the last of the given colour
        {black, COLOR_WHITE, "E4", 2},   // none of it: the first in point order
        {closer, COLOR_WHITE, "E7", 4},  // nearer than White D3 at 1 + 2 + 2
    };
    for (const Case& c : cases) {
        Diagram d = MakeDiagram(c.rows);
        // The point is compared as text, so a wrong pick prints its coordinate.
        EXPECT_EQ(TuqMove(NearestStone(d.board, PointOf("E5"), c.color)).ToString(), c.nearest);
        EXPECT_EQ(NearestStoneDistance(d.board, PointOf("E5"), c.color), c.distance);
    }
}

}  // namespace
