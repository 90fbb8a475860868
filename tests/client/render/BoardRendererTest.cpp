/*
 * Tests CBoardRenderer, which turns public view fields and per-point caches into a frame in
 * frontImage. A renderer is set up by writing margin, client size, board size, theme and the
 * caches, then calling LoadTheme when a theme other than 0 is used, and then Layout, which
 * computes the cell geometry and composes the whole frame; RenderPoint afterwards redraws single
 * points. The tests check layout arithmetic, pixel-to-point mapping, labels, star points, the
 * overlay colour ramp and per-point drawing rules, and also save screenshots and an art contact
 * sheet as artifacts. A final group checks that the command, pane and program icons exist at their
 * sizes.
 */
#include "ArtIcons.h"
#include "BoardRenderer.h"
#include "ColumnLabelInk.h"
#include "QueltoArt.h"
#include "RenderTestSupport.h"

#include <QDirIterator>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class BoardRendererTest : public testing::Test {
protected:
    // Every test in the fixture draws with Qt, so the test application is set up first.
    void SetUp() override { EnsureTestApplication(); }

    // Theme 0 needs no LoadTheme; any other theme is loaded before Layout, because the layout
    // depends on the theme (see the marble picture test).
    static std::unique_ptr<CBoardRenderer> Make(int w, int h, int n, int theme = 0, bool reversed = false)
    {
        auto r = std::make_unique<CBoardRenderer>();
        r->margin = 16;
        r->clientWidth = w;
        r->clientHeight = h;
        r->boardSize = n;
        r->theme = theme;
        r->reversed = reversed;
        if (theme != 0)
            r->LoadTheme();
        r->Layout();
        return r;
    }
};

// What the view writes into the renderer; a second renderer given the same state must draw the same frame.
void CopyViewState(const CBoardRenderer& from, CBoardRenderer& to)
{
    // Every field the view sets is copied. A field left out here would let the fresh frame differ
    // for a reason other than incremental drawing.
    to.margin = from.margin;
    to.clientWidth = from.clientWidth;
    to.clientHeight = from.clientHeight;
    to.boardSize = from.boardSize;
    to.theme = from.theme;
    to.coordinateStyle = from.coordinateStyle;
    to.showMoveNumbers = from.showMoveNumbers;
    to.showOverlay = from.showOverlay;
    to.hoverPoint = from.hoverPoint;
    to.lastMovePoint = from.lastMovePoint;
    to.hoverColor = from.hoverColor;
    to.reversed = from.reversed;
    // All five caches are copied in full, over all kPoints entries, not just the board's n×n
    // corner.
    for (int i = 0; i < CBoardRenderer::kPoints; ++i) {
        to.colorCache[i] = from.colorCache[i];
        to.numberCache[i] = from.numberCache[i];
        to.overlayCache[i] = from.overlayCache[i];
        to.territoryCache[i] = from.territoryCache[i];
        to.highlightCache[i] = from.highlightCache[i];
    }
}

std::unique_ptr<CBoardRenderer> FreshComposition(const CBoardRenderer& state)
{
    // LoadTheme is called even for theme 0, then Layout composes the frame from nothing, which
    // gives the reference for the incremental test.
    auto fresh = std::make_unique<CBoardRenderer>();
    CopyViewState(state, *fresh);
    fresh->LoadTheme();
    fresh->Layout();
    return fresh;
}

TEST_F(BoardRendererTest, LayoutArithmetic)
{
    struct Case {
        int w, h, margin, n;
        int cell, border, extent, originX, originY, boardLeft, boardTop, lineWidth, shadow;
    };
    // In every row extent = n·cell + 2·border and boardLeft = originX − border; for the first row,
    // 19·12 + 2·1 = 230 and 35 − 1 = 34.
    const Case cases[] = {
        // The smallest client the view passes on: cells of 13 would leave the row labels' boxes
        // (24 pixels and 4 off the board) 5 pixels short on the left.
        {300, 300, 16, 19, 12, 1, 230, 35, 35, 34, 34, 1, 0},
        {800, 800, 12, 19, 38, 4, 730, 35, 35, 31, 31, 5, 2},
        {1000, 600, 12, 9, 57, 7, 527, 236, 36, 229, 29, 4, 3},  // wide client: centred on the short side
        {301, 640, 16, 13, 18, 2, 238, 31, 201, 29, 199, 1, 1},   // narrow: the labels' room decides
        // Low: cells of 16 would put the column labels' light copy one pixel above the client.
        {1000, 344, 12, 19, 15, 1, 287, 356, 28, 355, 27, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " n=" << c.n);
        CBoardRenderer r;
        r.margin = c.margin;
        r.clientWidth = c.w;
        r.clientHeight = c.h;
        r.boardSize = c.n;
        r.Layout();
        EXPECT_EQ(r.cell, c.cell);
        EXPECT_EQ(r.border, c.border);
        EXPECT_EQ(r.boardExtent, c.extent);
        EXPECT_EQ(r.originX, c.originX);
        EXPECT_EQ(r.originY, c.originY);
        EXPECT_EQ(r.boardLeft, c.boardLeft);
        EXPECT_EQ(r.boardTop, c.boardTop);
        EXPECT_EQ(r.lineWidth, c.lineWidth);
        EXPECT_EQ(r.shadowOffset, c.shadow);
        // The front image always spans the whole client, whatever size the board has.
        EXPECT_EQ(r.frontImage.GetWidth(), c.w);
        EXPECT_EQ(r.frontImage.GetHeight(), c.h);
    }
}

TEST_F(BoardRendererTest, MarbleBoardPictureIsHalfACellLarger)
{
    // The marble picture reaches half a cell past the board on each side: pictureLeft = 34 − 12/2
    // and pictureSide = 230 + 12.
    auto r = Make(300, 300, 19, kThemeMarble);
    // Cells of 12, the board's left edge at 34 and its side 230 (LayoutArithmetic).
    EXPECT_EQ(r->pictureLeft, 34 - 6);
    EXPECT_EQ(r->pictureSide, 230 + 12);
    EXPECT_EQ(r->gridPieceCount, 10);
    EXPECT_EQ(r->whiteCount, 8);
}

TEST_F(BoardRendererTest, NothingIsLaidOutBeforeTheClientHasAWidth)
{
    // A default renderer has no client width, so Layout makes no image, RenderPoint returns
    // without drawing, and every pixel maps to the empty BoardPoint.
    CBoardRenderer r;
    r.Layout();
    EXPECT_TRUE(r.frontImage.IsNull());
    r.RenderPoint(3, 3);  // no images yet: ignored
    EXPECT_EQ(r.PointFromPixel(10, 10), BoardPoint{});
}

TEST_F(BoardRendererTest, DegenerateSizesStayInsideTheImagesAndCaches)
{
    // A client smaller than the margins gives no cells; a board larger than the caches is shown as 19 lines.
    for (auto [w, h, n] : {std::tuple{20, 20, 19}, {40, 10, 9}, {500, 500, 25}, {300, 300, 1}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " n=" << n);
        CBoardRenderer r;
        r.margin = 16;
        r.clientWidth = w;
        r.clientHeight = h;
        r.boardSize = n;
        // A stone at the caches' last point and a hover at (0,0) make RenderPoint take its stone
        // and hover paths.
        r.colorCache[CBoardRenderer::CacheIndex(18, 18)] = 2;
        r.hoverPoint = {0, 0};
        r.Layout();
        EXPECT_GE(r.cell, 0);
        // The loop starts at −1 and ends at 19, so it also covers points off the board and beyond
        // the caches.
        for (int y = -1; y <= 19; ++y)
            for (int x = -1; x <= 19; ++x)
                r.RenderPoint(x, y);
        // The centre of the client maps to a point exactly when the layout produced cells.
        EXPECT_EQ(r.PointFromPixel(w / 2, h / 2) == BoardPoint{}, r.cell == 0);
        // Shrinking to nothing and back still scales the pictures again.
        r.clientWidth = r.clientHeight = 400;
        r.boardSize = 9;
        r.Layout();
        EXPECT_GT(r.cell, 0);
    }
}

TEST_F(BoardRendererTest, StarPoints)
{
    struct Case {
        int n;
        std::set<std::pair<int, int>> points;
    };
    // Per the table: no star points below 7 lines; the third line from each edge (index 2) up to
    // 11 lines and the fourth (index 3) from 12; sides and centre only on 13 and 19, so 12 has
    // just its four corners.
    const Case cases[] = {
        {5, {}},
        {6, {}},
        {7, {{2, 2}, {2, 4}, {4, 2}, {4, 4}}},
        {9, {{2, 2}, {2, 6}, {6, 2}, {6, 6}}},
        {11, {{2, 2}, {2, 8}, {8, 2}, {8, 8}}},
        {12, {{3, 3}, {3, 8}, {8, 3}, {8, 8}}},
        {13, {{3, 3}, {3, 9}, {9, 3}, {9, 9}, {3, 6}, {6, 3}, {6, 6}, {6, 9}, {9, 6}}},
        {19, {{3, 3}, {3, 15}, {15, 3}, {15, 15}, {3, 9}, {9, 3}, {9, 9}, {9, 15}, {15, 9}}},
    };
    CBoardRenderer r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        r.boardSize = c.n;
        std::set<std::pair<int, int>> found;
        for (int y = 0; y < c.n; ++y)
            for (int x = 0; x < c.n; ++x)
                if (r.IsStarPoint(x, y))
                    found.insert({x, y});
        EXPECT_EQ(found, c.points);
    }
}

TEST_F(BoardRendererTest, PixelsAndPointsRoundTripOnEverySize)
{
    // Both orientations and every size from 2 to 19 lines, at the smallest client.
    for (bool reversed : {false, true}) {
        for (int n = 2; n <= 19; ++n) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " reversed=" << reversed);
            auto r = Make(300, 300, n, 0, reversed);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    // Each point's rect is one cell wide, and its top-left pixel, its last pixel
                    // and its centre all map back to that point.
                    const PixelRect rect = r->GetPointRect(x, y);
                    ASSERT_EQ(rect.Width(), r->cell);
                    for (auto [px, py] : {std::pair{rect.left, rect.top}, {rect.right - 1, rect.bottom - 1},
                                          {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}})
                        ASSERT_EQ(r->PointFromPixel(px, py), (BoardPoint{x, y}));
                }
            // end is the first pixel column past the grid; it and the pixels just before or below
            // the grid map to no point.
            const int end = r->originX + n * r->cell;
            EXPECT_EQ(r->PointFromPixel(r->originX - 1, r->originY), BoardPoint{});
            EXPECT_EQ(r->PointFromPixel(end, r->originY), BoardPoint{});
            EXPECT_EQ(r->PointFromPixel(r->originX, r->originY + n * r->cell), BoardPoint{});
            // A point off the board has an empty rect.
            EXPECT_EQ(r->GetPointRect(-1, 0), PixelRect{});
            EXPECT_EQ(r->GetPointRect(0, n), PixelRect{});
        }
    }
}

TEST_F(BoardRendererTest, ReversalTurnsTheBoard)
{
    auto r = Make(300, 300, 19, 0, true);
    // When reversed, the top-left cell holds point (18,18) and point (0,0) is drawn in the far
    // corner.
    EXPECT_EQ(r->PointFromPixel(r->originX, r->originY), (BoardPoint{18, 18}));
    const PixelRect corner = r->GetPointRect(0, 0);
    EXPECT_EQ(corner.left, r->originX + 18 * r->cell);
    EXPECT_EQ(corner.top, r->originY + 18 * r->cell);
    r->coordinateStyle = 0;
    // Labels follow the turned board: column 0 reads "T" rather than "A", and row 0 reads "1"
    // rather than "19".
    EXPECT_EQ(r->ColumnLabel(0), "T");
    EXPECT_EQ(r->ColumnLabel(18), "A");
    EXPECT_EQ(r->RowLabel(0), "1");
}

TEST_F(BoardRendererTest, CoordinateLabels)
{
    auto r = Make(300, 300, 19);  // cell 13 < margin 16 + 2
    // Style 1 gives numbers. At this cell size columns show only their last digit, so column 9
    // reads "0", while rows keep whole numbers.
    r->coordinateStyle = 1;
    QStringList columns, rows;
    for (int i = 0; i < 12; ++i) {
        columns << r->ColumnLabel(i);
        rows << r->RowLabel(i);
    }
    EXPECT_EQ(columns.join(' '), "1 2 3 4 5 6 7 8 9 0 1 2");
    EXPECT_EQ(rows.join(' '), "1 2 3 4 5 6 7 8 9 10 11 12");

    r->coordinateStyle = 0;
    EXPECT_EQ(r->ColumnLabel(7), "H");
    // Letters skip "I", so column 8 is "J".
    EXPECT_EQ(r->ColumnLabel(8), "J");  // no I
    EXPECT_EQ(r->RowLabel(0), "19");    // rows counted from the bottom
    EXPECT_EQ(r->RowLabel(18), "1");

    // With cells large enough, columns keep whole numbers: column 9 reads "10".
    auto wide = Make(800, 800, 19);
    wide->coordinateStyle = 1;
    EXPECT_EQ(wide->ColumnLabel(9), "10");
}

// The column labels of a layout with whole numbers, drawn on the board as the renderer draws labels.
std::pair<QImage, std::vector<CoordinateLabel>> WholeColumnNumbers(const CBoardRenderer& r, const QImage& bare)
{
    // Keeps only the labels above or below the board; a label whose box overlaps the board's rows
    // is a row label.
    std::vector<CoordinateLabel> labels;
    for (CoordinateLabel label : r.CoordinateLabels()) {
        if (label.box.bottom > r.boardTop && label.box.top < r.boardTop + r.boardExtent)
            continue;  // a row's
        // The text is renumbered from the box position: a box starting at originX + 9·cell reads
        // "10".
        label.text = QString::number((label.box.left - r.originX) / r.cell + 1);
        labels.push_back(label);
    }
    // The bare board is copied, so the caller's image stays without labels.
    QImage image = bare.copy();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(r.CoordinateFont());
    for (const CoordinateLabel& label : labels) {
        const QRect box(label.box.left, label.box.top, label.box.Width(), label.box.Height());
        // Each label is drawn twice, black in its box and then white one pixel up and left, each
        // clipped to its own box.
        for (const auto& [copy, colour] : {std::pair{box, Qt::black}, std::pair{box.translated(-1, -1), Qt::white}}) {
            painter.setClipRect(copy);
            painter.setPen(colour);
            painter.drawText(copy, Qt::AlignCenter | Qt::TextSingleLine, label.text);
        }
    }
    return {image, labels};
}

// Column labels read apart at every cell size, in the coordinate font the program draws them in,
// measured in the ink against the same board drawn without coordinates; and numbered columns show
// only their last digit exactly where whole numbers would not read apart. One renderer is laid out
// at each board size in turn, as the view's is when the record changes: 9 lines (no number of two
// digits) first, so that each size after it finds its own cell for whole numbers.
TEST_F(BoardRendererTest, ColumnLabelsReadApartAtEveryCellSize)
{
    struct Case {
        int n;
        int style;
    };
    const Case cases[] = {{9, 1}, {19, 1}, {12, 1}, {19, 0}};
    // The strip keeps the band of twelve cell sizes, each 28 pixels high.
    const int stripCells = 12;
    QImage strip(500, stripCells * 28, QImage::Format_RGB32);
    strip.fill(Qt::white);
    int stripRows = 0;
    CBoardRenderer shown;
    CBoardRenderer bare;
    for (const Case& c : cases) {
        // From the cells of the smallest client the view passes on.
        shown.clientWidth = shown.clientHeight = 300;
        shown.boardSize = c.n;
        shown.Layout();
        // Every cell size from the smallest the 300-pixel client gives, up to 32.
        for (int cell = shown.cell; cell <= 32; ++cell) {
            SCOPED_TRACE(testing::Message() << c.n << " lines, style " << c.style << ", cells of " << cell);
            // A client as wide as the row labels need and as high as gives the cell with the
            // column labels' room.
            shown.clientHeight = (c.n + 1) * cell + 2 * shown.margin + c.n;
            shown.clientWidth = shown.clientHeight + 4 * shown.margin;
            shown.boardSize = c.n;
            shown.coordinateStyle = c.style;
            shown.Layout();
            ASSERT_EQ(shown.cell, cell);
            bare.clientWidth = shown.clientWidth;
            bare.clientHeight = shown.clientHeight;
            bare.boardSize = c.n;
            // Style −1 draws no coordinates, so any difference between the two frames is label
            // ink.
            bare.coordinateStyle = -1;
            bare.Layout();
            const QImage& frame = shown.frontImage.Image();
            EXPECT_TRUE(ColumnLabelsReadApart(frame, bare.frontImage.Image(), shown));
            // Only numbered boards with two-digit columns: the renderer must show "10" exactly
            // when whole numbers read apart, and "0" otherwise.
            if (c.style == 1 && c.n >= 10) {
                const auto [whole, labels] = WholeColumnNumbers(shown, bare.frontImage.Image());
                const bool wholeReadApart = ColumnLabelsReadApart(whole, bare.frontImage.Image(), shown, labels);
                EXPECT_EQ(shown.ColumnLabel(9), wholeReadApart ? "10" : "0");
            }
            // The numbers above the 19-line board, from the smallest cells up, for the eye.
            if (c.n == 19 && c.style == 1 && stripRows < stripCells) {
                // The band runs from margin + 8 pixels above the board's top edge down to that
                // edge, across the board's width.
                const QRect band(shown.boardLeft, shown.boardTop - shown.margin - 8, shown.boardExtent, shown.margin + 8);
                QPainter painter(&strip);
                painter.drawImage(QPoint(2, stripRows++ * 28 + 2), frame.copy(band));
            }
        }
    }
    EXPECT_TRUE(SaveArtifact(strip, "board_column_numbers_by_cell.png"));
}

TEST_F(BoardRendererTest, OverlayRamp)
{
    struct Case {
        int value;
        int r, g, b;
    };
    // Per the table: below 0 is black; blue rises from 144 to 255 by 125; green rises to 255 by
    // 250; then red rises while blue falls, giving yellow at 375; then green falls to pure red at
    // 500, which holds for larger values. For example, 300 lies 50/125 of the way from 250 to 375:
    // red is 0.4·255 = 102 and blue 153.
    const Case cases[] = {
        {-1, 0, 0, 0},    {0, 0, 0, 144},     {124, 0, 0, 254},   {125, 0, 0, 255},
        {250, 0, 255, 255}, {300, 102, 255, 153}, {375, 255, 255, 0}, {499, 255, 3, 0},
        {500, 255, 0, 0},  {100000, 255, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ValueToColor(c.value), MakeColorRef(c.r, c.g, c.b));
    }
}

// The frame after any sequence of single-point changes equals a fresh full composition.
TEST_F(BoardRendererTest, IncrementalCompositionEqualsFullComposition)
{
    struct Case {
        int theme;
        int n;
        bool reversed;
        int showOverlay;
        int showNumbers;
        int w, h;
    };
    const Case cases[] = {
        {0, 19, false, 0, 1, 420, 400}, {1, 13, true, 1, 0, 360, 380}, {2, 19, false, 0, 0, 430, 430},
        {3, 9, true, 0, 1, 330, 300},   {0, 19, true, 1, 1, 700, 700}, {2, 7, false, 1, 1, 320, 340},
    };
    // A fixed seed makes every run take the same 400 steps.
    std::mt19937 random(20261213);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << " n " << c.n << " reversed " << c.reversed);
        auto r = std::make_unique<CBoardRenderer>();
        r->margin = 14;
        r->clientWidth = c.w;
        r->clientHeight = c.h;
        r->boardSize = c.n;
        r->theme = c.theme;
        r->reversed = c.reversed;
        r->showOverlay = c.showOverlay;
        r->showMoveNumbers = c.showNumbers;
        r->LoadTheme();
        r->Layout();
        const int n = c.n;
        auto pick = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
        // The hover and the last move are display points. When reversed they are turned back into
        // board points before RenderPoint, which takes board coordinates.
        auto boardOf = [&](BoardPoint d) { return c.reversed ? BoardPoint{n - 1 - d.x, n - 1 - d.y} : d; };
        auto redraw = [&](BoardPoint display) {
            // A cleared hover (BoardPoint{}) is not redrawn.
            if (display.x >= 0) {
                const BoardPoint b = boardOf(display);
                r->RenderPoint(b.x, b.y);
            }
        };
        for (int step = 0; step < 400; ++step) {
            const int x = pick(n), y = pick(n);
            const int i = CBoardRenderer::CacheIndex(x, y);
            // Cases 0–4 change one cache entry and fall through to RenderPoint(x, y) below. Cases
            // 5–7 move the hover or the last move, or change the hover colour, redraw the old and
            // new points themselves and skip that call.
            switch (pick(8)) {
            case 0: r->colorCache[i] = pick(3); break;
            // A number only comes with a stone of colour 1 or 2; one time in four the number is
            // cleared.
            case 1: r->numberCache[i] = pick(4) == 0 ? 0 : 1 + pick(320); r->colorCache[i] = 1 + pick(2); break;
            // Values from −100 to 599 reach the negative overlay, the ramp and the clamp above
            // 500.
            case 2: r->overlayCache[i] = pick(700) - 100; break;
            case 3: r->territoryCache[i] = pick(3); break;
            case 4: r->highlightCache[i] = pick(256); break;
            case 5: {
                const BoardPoint old = r->hoverPoint;
                r->hoverPoint = pick(5) == 0 ? BoardPoint{} : BoardPoint{pick(n), pick(n)};
                redraw(old);
                redraw(r->hoverPoint);
                continue;
            }
            case 6: {
                const BoardPoint old = r->lastMovePoint;
                r->lastMovePoint = BoardPoint{pick(n), pick(n)};
                redraw(old);
                redraw(r->lastMovePoint);
                continue;
            }
            case 7: r->hoverColor = pick(3); redraw(r->hoverPoint); continue;
            }
            r->RenderPoint(x, y);
            // Four checks a case, after steps 99, 199, 299 and 399; −1 from FirstDifference means
            // the two frames match pixel for pixel.
            if (step % 100 == 99) {
                auto fresh = FreshComposition(*r);
                ASSERT_EQ(FirstDifference(r->frontImage, fresh->frontImage), -1) << "after step " << step;
            }
        }
    }
}

// A board with one point set, composed fresh.
struct PointState {
    // Default fields give an empty point at (4,4), numbers shown, no hover and no last move.
    int color = 0, number = 0, territory = 0;
    bool hovered = false;
    int hoverColor = 2;
    bool lastMove = false;
    int showNumbers = 1;
};

// Only point (4,4) is set on a 400×400 client; Layout composes the whole frame, so two such boards
// differ only through that point.
std::unique_ptr<CBoardRenderer> OnePoint(const PointState& s)
{
    auto r = std::make_unique<CBoardRenderer>();
    r->margin = 16;
    r->clientWidth = r->clientHeight = 400;
    const int i = CBoardRenderer::CacheIndex(4, 4);
    r->colorCache[i] = s.color;
    r->numberCache[i] = s.number;
    r->territoryCache[i] = s.territory;
    r->hoverColor = s.hoverColor;
    r->showMoveNumbers = s.showNumbers;
    if (s.hovered)
        r->hoverPoint = {4, 4};
    if (s.lastMove)
        r->lastMovePoint = {4, 4};
    r->Layout();
    return r;
}

TEST_F(BoardRendererTest, PointLayerRules)
{
    struct Case {
        const char* name;
        PointState a, b;
        bool same;
    };
    // Each pair differs in one setting; same says whether the two frames must match pixel for
    // pixel.
    const Case cases[] = {
        {"erase preview on an empty point shows nothing", {.hovered = true, .hoverColor = 0}, {}, true},
        {"hover on an empty point shows a ghost stone", {.hovered = true, .hoverColor = 2}, {}, false},
        {"erase preview over a stone fades it", {.color = 2, .hovered = true, .hoverColor = 0}, {.color = 2}, false},
        {"hover over a stone with a colour changes nothing", {.color = 2, .hovered = true}, {.color = 2}, true},
        {"territory of the stone's own colour draws no square", {.color = 1, .territory = 1}, {.color = 1}, true},
        {"territory of the other side draws a square", {.color = 1, .territory = 2}, {.color = 1}, false},
        {"number hidden under the erase preview", {.color = 2, .number = 7, .hovered = true, .hoverColor = 0},
         {.color = 2, .hovered = true, .hoverColor = 0}, true},
        {"numbers need a stone", {.number = 7}, {}, true},
        {"last move with numbers shown: no ring", {.color = 2, .lastMove = true}, {.color = 2}, true},
        {"last move with numbers hidden: a ring", {.color = 2, .lastMove = true, .showNumbers = 0},
         {.color = 2, .showNumbers = 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = OnePoint(c.a);
        auto b = OnePoint(c.b);
        EXPECT_EQ(FirstDifference(a->frontImage, b->frontImage) == -1, c.same);
    }

    // The last move's number is red, others white on black.
    auto red = OnePoint({.color = 2, .number = 8, .lastMove = true});
    auto plain = OnePoint({.color = 2, .number = 8});
    const PixelRect cell = red->GetPointRect(4, 4);
    int reddish = 0, whitish = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) {
            // Bgra is read blue, green, red, so p[2] is red: the last move's number shows as
            // strongly red pixels and the plain one as near white.
            const Bgra p = PixelAt(red->frontImage, x, y);
            reddish += p[2] > 200 && p[1] < 110 && p[0] < 110;
            const Bgra q = PixelAt(plain->frontImage, x, y);
            whitish += q[0] > 200 && q[1] > 200 && q[2] > 200;
        }
    EXPECT_GT(reddish, 5);
    EXPECT_GT(whitish, 5);
}

TEST_F(BoardRendererTest, NegativeOverlayDarkensWithBlackAtHalfOpacity)
{
    auto plain = OnePoint({});
    auto dark = OnePoint({});
    dark->showOverlay = 1;
    // Setting the overlay after OnePoint's Layout needs a second Layout to recompose the frame.
    dark->overlayCache[CBoardRenderer::CacheIndex(4, 4)] = -5;
    dark->Layout();
    const PixelRect cell = plain->GetPointRect(4, 4);
    const int x = cell.left + 1, y = cell.top + 1;
    const Bgra before = PixelAt(plain->frontImage, x, y);
    const Bgra after = PixelAt(dark->frontImage, x, y);
    // A pixel just inside the cell's corner: each channel becomes before·127/255, black at half
    // opacity over the plain board.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(after[c], before[c] * 127 / 255);
}

// A game-like position used for the screenshots.
void SetUpShowcase(CBoardRenderer& r)
{
    static const char* const moves = "pdddpqdpqfncfqcnqnjdpjcfjjdjnqmpjpdhqcecqkfcplolnoomfpqolp";
    // Two letters a move; each letter minus 'a' is a coordinate.
    const int count = static_cast<int>(std::strlen(moves)) / 2;
    for (int k = 0; k < count; ++k) {
        const int x = moves[2 * k] - 'a', y = moves[2 * k + 1] - 'a';
        const int i = CBoardRenderer::CacheIndex(x, y);
        // Even moves get colour 2 and odd moves colour 1, alternating sides.
        r.colorCache[i] = k % 2 == 0 ? 2 : 1;
        // The first twelve moves are numbered k + 1; later ones 8k + 1, for example k = 12 gives
        // 97 and larger k give three digits.
        r.numberCache[i] = k < 12 ? k + 1 : 8 * k + 1;  // one, two and three digits
    }
    const int lastX = moves[2 * (count - 1)] - 'a', lastY = moves[2 * (count - 1) + 1] - 'a';
    // The last move and the hover are display points.
    r.lastMovePoint = r.reversed ? BoardPoint{18 - lastX, 18 - lastY} : BoardPoint{lastX, lastY};
    r.hoverPoint = {10, 10};
    r.hoverColor = count % 2 == 0 ? 2 : 1;
    // Territory in two corners, one dead stone inside the other side's area.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            r.territoryCache[CBoardRenderer::CacheIndex(16 + x, 16 + y)] = 2;
            r.territoryCache[CBoardRenderer::CacheIndex(x, 16 + y)] = 1;
        }
    r.territoryCache[CBoardRenderer::CacheIndex(2, 16)] = 1;
    r.colorCache[CBoardRenderer::CacheIndex(17, 17)] = 1;
    r.highlightCache[CBoardRenderer::CacheIndex(9, 9)] = 255;
    r.highlightCache[CBoardRenderer::CacheIndex(14, 4)] = 160;
    // (x·37 + y·23) mod 560 − 30 spans −30 to 529, covering the negative overlay, the ramp and the
    // clamp.
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            r.overlayCache[CBoardRenderer::CacheIndex(x, y)] = (x * 37 + y * 23) % 560 - 30;
}

TEST_F(BoardRendererTest, ThemeScreenshots)
{
    const char* names[4] = {"standard", "wood", "marble", "crystal"};
    // Four themes, each with the overlay off and on; numbered or lettered coordinates alternate by
    // theme.
    for (int theme = 0; theme < 4; ++theme) {
        for (int overlay : {0, 1}) {
            CBoardRenderer r;
            r.theme = theme;
            r.LoadTheme();
            r.clientWidth = 760;
            r.clientHeight = 720;
            r.coordinateStyle = theme % 2;
            r.showOverlay = overlay;
            // The caches are set before Layout, so the first composition already shows the
            // position.
            SetUpShowcase(r);
            r.Layout();
            ASSERT_FALSE(r.frontImage.IsNull());
            const QString name = QStringLiteral("board_%1_%2%3.png")
                                     .arg(theme)
                                     .arg(QLatin1String(names[theme]))
                                     .arg(overlay ? QStringLiteral("_overlay") : QString());
            EXPECT_TRUE(SaveArtifact(r.frontImage.Image(), name));
        }
    }
    // The last-move ring, numbers hidden, reversed, at the smallest client.
    CBoardRenderer small;
    small.margin = 16;
    small.clientWidth = small.clientHeight = 300;
    small.showMoveNumbers = 0;
    small.reversed = true;
    small.coordinateStyle = 0;
    small.boardSize = 19;
    SetUpShowcase(small);
    small.Layout();
    EXPECT_TRUE(SaveArtifact(small.frontImage.Image(), "board_small_reversed_rings.png"));
    // A 60-pixel square around board point (11,15), enlarged six times with no smoothing, so
    // single pixels can be seen.
    const PixelRect last = small.GetPointRect(11, 15);
    EXPECT_TRUE(SaveArtifact(small.frontImage.Image()
                                 .copy(last.left - 20, last.top - 20, 60, 60)
                                 .scaled(360, 360, Qt::KeepAspectRatio, Qt::FastTransformation),
                             "board_small_last_move_zoom.png"));
}

TEST_F(BoardRendererTest, ArtContactSheet)
{
    // The art is set up before the resource directories are walked.
    QueltoInitArt();
    QStringList files;
    for (const char* root : {":/art", ":/icons", ":/toolbar"}) {
        QDirIterator it(QLatin1String(root), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    // Sorting gives the sheet a fixed order from run to run.
    ASSERT_GE(files.size(), 45);

    // Every picture the renderer asks for exists at the size it expects.
    struct Expect {
        int id;
        int w, h;
        bool alpha;
    };
    const Expect expected[] = {
        {401, 113, 113, false}, {421, 113, 113, false}, {431, 256, 256, false}, {451, 226, 226, false},
        {402, 640, 640, false}, {422, 640, 640, false}, {432, 633, 632, true},  {452, 600, 600, true},
        {403, 200, 200, true},  {405, 200, 200, true},  {412, 200, 200, true},  {423, 200, 200, true},
        {424, 200, 200, true},  {453, 200, 200, true},  {454, 200, 200, true},  {440, 100, 100, true},
        {449, 100, 100, true},  {460, 100, 100, true},  {469, 100, 100, true},  {491, 16, 16, false},
        {492, 16, 16, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        CQueltoImage image;
        ASSERT_TRUE(image.LoadPng(e.id));
        EXPECT_EQ(image.GetWidth(), e.w);
        EXPECT_EQ(image.GetHeight(), e.h);
        // Pictures drawn over the board must carry alpha, so they are checked for 32 bits a pixel.
        if (e.alpha) {
            EXPECT_EQ(image.GetBPP(), 32);
        }
    }
    CQueltoImage glow;
    ASSERT_TRUE(glow.LoadBitmap(505));
    EXPECT_EQ(glow.GetBPP(), 24);
    // Checks only that the centre pixel matches its neighbour in the blue channel and is bright in
    // red, and that the corner has no blue.
    EXPECT_EQ(PixelAt(glow, 100, 100)[0], PixelAt(glow, 99, 99)[0]);
    EXPECT_GT(PixelAt(glow, 100, 100)[2], 240);
    EXPECT_EQ(PixelAt(glow, 0, 0)[0], 0);

    // The sheet: every picture on a checkerboard (so transparency shows), labelled.
    const int cellW = 150, cellH = 168, columns = 8;
    // Rows round up, so 45 files in 8 columns need 6 rows.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_ARGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter p(&sheet);
    for (int i = 0; i < files.size(); ++i) {
        // Each picture gets a 128-pixel box, shaded as 16×16 squares of 8 pixels.
        const QRect box((i % columns) * cellW + 11, (i / columns) * cellH + 6, 128, 128);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                p.fillRect(box.left() + x * 8, box.top() + y * 8, 8, 8, (x + y) % 2 ? QColor(200, 200, 200) : Qt::white);
        QImage picture(files[i]);
        // Pictures up to 48 pixels are enlarged by a whole factor without smoothing: 16 pixels
        // become 128, 48 become 96. Larger pictures are scaled to fit 128 with their aspect kept.
        const bool small = picture.width() <= 48;
        p.setRenderHint(QPainter::SmoothPixmapTransform, !small);
        const QSize fit = small ? picture.size() * (128 / std::max(picture.width(), picture.height()))
                                : picture.size().scaled(128, 128, Qt::KeepAspectRatio);
        p.drawImage(QRect(box.left() + (128 - fit.width()) / 2, box.top() + (128 - fit.height()) / 2,
                          fit.width(), fit.height()),
                    picture);
        p.setPen(Qt::black);
        // mid(2) drops the ":/" resource prefix from the label.
        p.drawText(QRect(box.left() - 8, box.bottom() + 4, 144, 24), Qt::AlignCenter,
                   files[i].mid(2) + QStringLiteral(" %1x%2").arg(picture.width()).arg(picture.height()));
    }
    p.end();
    EXPECT_TRUE(SaveArtifact(sheet, "art_contact_sheet.png"));
}

}  // namespace

namespace {

TEST(ArtIcons, EveryToolbarCommandAndPaneIconExists)
{
    EnsureTestApplication();
    // Each command icon must give a 16×16 pixmap and carry two sizes.
    const int commands[] = {201, 57601, 57603, 57607, 211, 212, 213, 214, 215, 221, 241, 251, 252, 253,
                            254, 255, 256, 261, 262, 281, 282, 283, 284, 285, 301, 202, 376, 57667};
    for (int id : commands) {
        SCOPED_TRACE(id);
        const QIcon icon = CommandIcon(id);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixmap(16, 16).size(), QSize(16, 16));
        EXPECT_EQ(icon.availableSizes().size(), 2);
    }
    // An unknown command and a pane id past the range give null icons.
    EXPECT_TRUE(CommandIcon(999).isNull());
    for (int id = 130; id <= 140; ++id)
        EXPECT_FALSE(PaneIcon(id).isNull()) << id;
    EXPECT_TRUE(PaneIcon(141).isNull());
    EXPECT_EQ(ProgramIcon().availableSizes().size(), 4);

    const QPixmap strip = TaskIconStrip();
    ASSERT_EQ(strip.size(), QSize(48, 16));
    const QImage image = strip.toImage();
    // The strip's key colour becomes transparent, while its pictures stay opaque.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);   // the key colour is transparent
    EXPECT_EQ(qAlpha(image.pixel(8, 8)), 255); // the clock face is not
    // Strips of the three toolbars and the menu images: one 16-pixel picture a button.
    for (auto [bar, count] : {std::pair{151, 10}, {152, 9}, {153, 6}, {158, 3}})
        EXPECT_EQ(QImage(QStringLiteral(":/toolbar/%1.png").arg(bar)).size(), QSize(16 * count, 16)) << bar;
}

}  // namespace
